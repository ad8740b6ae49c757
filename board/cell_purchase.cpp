/*
 * Gives the wallet a callback that runs `buy` first and keeps the board second, so the kept board
 * includes what `buy` noted.
 */
#include "board/cell_purchase.h"

#include "board/board_keeper.h"
#include "progress/model/coin_manager.h"

namespace tess {

bool CellPurchase::Book(int32_t price, const std::function<void()>& buy) {
  CoinManager* wallet = CoinManager::instance.Get();
  if (!wallet) return false;
  return wallet->BuyWithCoins(price, [&] {
    if (buy) buy();
    if (BoardKeeper* keeper = BoardKeeper::Live()) keeper->KeepNow();
  });
}

}  // namespace tess
