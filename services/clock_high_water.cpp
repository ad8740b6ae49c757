/*
 * Keeps one in-memory mark per engine that only rises, and returns it as the current time. Both a
 * clock reading and a witnessed anchor pass through Raise, which saves the mark to the store in
 * coarser steps than it holds in memory.
 */
#include "services/clock_high_water.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <string>

#include "engine/key_value_store.h"
#include "engine/store_transaction.h"
#include "progress/keys/progress_keys.h"

namespace tess {

ClockHighWater& ClockHighWater::Of(eng::Engine& engine) {
  if (auto* mark = engine.GetService<ClockHighWater>()) return *mark;
  ClockHighWater& mark = engine.AddService(std::make_unique<ClockHighWater>());
  const std::string stored = engine.store().GetString(ProgressKeys::WallClockSeen, "");
  int64_t ms = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), ms);
  // The whole text must parse as a positive number, small enough that the conversion to
  // nanoseconds cannot overflow. Otherwise the mark stays at INT64_MIN and the first time seen
  // replaces it.
  if (!stored.empty() && error == std::errc() && end == stored.data() + stored.size() && ms > 0 &&
      ms < INT64_MAX / 1'000'000) {
    mark.seen_ = ms * 1'000'000;
    mark.storedMs_ = ms;
  }
  return mark;
}

void ClockHighWater::Raise(eng::Engine& engine, int64_t nanoseconds) {
  if (nanoseconds <= seen_) return;
  seen_ = nanoseconds;
  const int64_t ms = nanoseconds / 1'000'000;
  // The INT64_MIN test must come first, because subtracting that value would overflow. With 5000
  // stored, 5999 stays in memory only and 6000 is written.
  if (storedMs_ == INT64_MIN || ms - storedMs_ >= kStoreStepMs) {
    storedMs_ = ms;
    // A draft: it survives a kill without waiting for the disk each second. A power cut may
    // take the latest rises, never below the last booking, which syncs them with its own.
    eng::KeyValueStore& store = engine.store();
    eng::StoreTransaction write(store, eng::StoreTransaction::kDraft);
    store.SetString(ProgressKeys::WallClockSeen, std::to_string(ms));
    write.Commit();
  }
}

int64_t ClockHighWater::NowNanoseconds(eng::Engine& engine) {
  using namespace std::chrono;
  const int64_t wall = duration_cast<nanoseconds>(engine.wallClock().Now().time_since_epoch()).count();
  ClockHighWater& mark = Of(engine);
  mark.Raise(engine, wall);
  return mark.seen_;
}

void ClockHighWater::Witness(eng::Engine& engine, int64_t nanoseconds) { Of(engine).Raise(engine, nanoseconds); }

}  // namespace tess
