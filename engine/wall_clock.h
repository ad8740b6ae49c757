// Local wall-clock time for the gem timer and daily rewards; tests and scripts can move it.
#pragma once
#include <chrono>
#include <cstdint>

namespace eng {

class WallClock {
 public:
  // Seconds since the Unix epoch (UTC), including any offset set here.
  int64_t NowEpochSeconds() const;
  std::chrono::system_clock::time_point Now() const;
  // Pins the clock to a fixed instant (tests); Unpin returns to the system clock.
  void Pin(int64_t epochSeconds);
  void Unpin();
  bool IsPinned() const { return pinned_; }
  // Moves the clock forward (or back) by a number of seconds.
  void Advance(double seconds);
  // Offset of local time from UTC in seconds, from the system's time zone unless set.
  int64_t LocalOffsetSeconds() const;
  void SetLocalOffsetSeconds(int64_t seconds);

 private:
  bool pinned_ = false;
  int64_t pinnedNanos_ = 0;
  int64_t offsetNanos_ = 0;
  bool hasLocalOffset_ = false;
  int64_t localOffset_ = 0;
};

}  // namespace eng
