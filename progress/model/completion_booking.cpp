#include "progress/model/completion_booking.h"

#include "engine/log.h"
#include "engine/store_transaction.h"
#include "progress/keys/progress_keys.h"
#include "progress/model/coin_manager.h"
#include "progress/model/picture_store.h"
#include "progress/model/txt_operations.h"

namespace tess {

namespace {
// The wallet's fields follow the store whatever undoes the transaction: unless `done` is set
// after a commit, they are read back from the store when this goes.
struct WalletFollowsStore {
  bool done = false;
  ~WalletFollowsStore() {
    if (!done)
      if (CoinManager* wallet = CoinManager::instance.Get()) wallet->ShowStoredBalances();
  }
};
}  // namespace

void CompletionBooking::Pay(const Reward& reward) {
  CoinManager* wallet = CoinManager::instance.Get();
  if (!wallet) return;
  if (reward.kind == "coin")
    wallet->UpdateCoins(reward.amount);
  else
    wallet->UpdateGems(reward.amount, false);
}

CompletionBooking::Outcome CompletionBooking::Book(eng::KeyValueStore& store) const {
  Outcome out;
  WalletFollowsStore reload;
  eng::StoreTransaction booking(store);
  if (tutorial == 1 || tutorial == 2)
    store.SetInt(tutorial == 1 ? ProgressKeys::tutorial_1_solved : ProgressKeys::tutorial_2_solved, 1);

  out.repeat = store.GetInt(ProgressKeys::IsComplete(set, puzzle), 0) != 0;
  out.paid = out.repeat ? second : first;
  Pay(out.paid);

  if (firstOfSet) {
    const std::string name = mode + "_" + PictureStore::PictureName(set, puzzle);
    const std::string savedKey = ProgressKeys::IsSavedInFile(mode, set, puzzle);
    if (store.GetInt(savedKey, 0) == 0) {
      TXT_Operations* record = TXT_Operations::instance.Get();
      // A line already there was appended by a booking that was cut off before it committed.
      bool inFile = record && record->Contains(name);
      if (record && !inFile) inFile = record->WriteToFile(name);
      // The key says the line is on disk, so it is set only once it is.
      if (inFile) store.SetInt(savedKey, 1);
    }
  }

  store.SetInt(ProgressKeys::IsComplete(set, puzzle), 1);
  out.stars = stars;
  if (CoinManager* wallet = CoinManager::instance.Get()) wallet->UpdateStars(stars);

  bool allComplete = true;
  for (const std::string& p : setPuzzles)
    allComplete = allComplete && store.GetInt(ProgressKeys::IsComplete(set, p), 0) != 0;
  if (allComplete && store.GetInt(ProgressKeys::IsSetSolved(set), 0) == 0) {
    store.SetInt(ProgressKeys::IsSetSolved(set), 1);
    out.setSolved = true;
  }

  // The solved board was kept until now so that a kill before this point books it later.
  store.SetString(ProgressKeys::KeptBoard(set, puzzle), "");
  store.SetString(ProgressKeys::KeptBoardHistory(set, puzzle), "");

  out.committed = reload.done = booking.Commit();
  if (!out.committed) {
    eng::Log::Error("PuzzleComplete_UI: the completion could not be stored; nothing was booked");
    return Outcome{};
  }
  return out;
}

bool CompletionBooking::BookBonus(eng::KeyValueStore& store) const {
  WalletFollowsStore reload;
  eng::StoreTransaction bonus(store);
  Pay(second);
  reload.done = bonus.Commit();
  return reload.done;
}

}  // namespace tess
