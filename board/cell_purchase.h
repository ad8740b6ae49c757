// A purchase that buys cells (a hint's line, a bomb's block, the grid reveal's frame): the
// coins, the cells it owes and the kept board that notes them go into one store transaction,
// so a kill leaves either nothing bought or the cells owed and paid for.
#pragma once
#include <cstdint>
#include <functional>

namespace tess {

struct CellPurchase {
  // Runs `buy` (which starts the solving and notes the cells owed) and pays `price` coins;
  // false, with the wallet as before, when the booking did not commit.
  static bool Book(int32_t price, const std::function<void()>& buy);
};

}  // namespace tess
