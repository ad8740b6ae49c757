// The latest wall-clock time the game has seen, kept in the store: time read through it never
// goes back. A clock set back then neither pays early (time stands still until the clock is
// past the mark again) nor, once restored, pays for the time it was back (no anchor was ever
// moved earlier). The gem refill and the daily rewards read their time here.
#pragma once
#include <cstdint>

#include "engine/engine.h"

namespace tess {

class ClockHighWater : public eng::Engine::ServiceBase {
 public:
  // The store keeps the mark to this step, so a kill loses at most this much of it.
  static constexpr int64_t kStoreStepMs = 1000;

  // Nanoseconds since 1970, UTC: the wall clock, or the mark when the clock is behind it.
  static int64_t NowNanoseconds(eng::Engine& engine);
  // A time the game stored earlier (an anchor) is a time it has seen: the mark rises to it.
  static void Witness(eng::Engine& engine, int64_t nanoseconds);

 private:
  static ClockHighWater& Of(eng::Engine& engine);
  void Raise(eng::Engine& engine, int64_t nanoseconds);
  int64_t seen_ = INT64_MIN;  // in memory, to the nanosecond
  int64_t storedMs_ = INT64_MIN;
};

}  // namespace tess
