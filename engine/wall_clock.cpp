/*
 * Computes the current time from one of two sources: a fixed instant while the clock is pinned, or
 * the system clock plus an adjustable offset. Both are kept in nanoseconds, and epoch seconds and
 * the local offset derive from them.
 */
#include "engine/wall_clock.h"

#include <ctime>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// About 126 years either side: far beyond any test, and with the system clock's "now" added it
// still fits the nanosecond count of a time point.
constexpr int64_t kLimitNanos = 4'000'000'000'000'000'000;
constexpr int64_t kLimitSeconds = kLimitNanos / 1'000'000'000;

// NaN would pass through the clamp, and converting it to an integer is undefined, so it counts as
// no move. Clamping comes before the cast for the same reason: infinity ends at the limit.
int64_t SaturatedAdd(int64_t base, double seconds) {
  if (std::isnan(seconds)) return base;
  double moved = static_cast<double>(base) + seconds * 1e9;
  return static_cast<int64_t>(std::clamp(moved, -static_cast<double>(kLimitNanos), static_cast<double>(kLimitNanos)));
}
}  // namespace

std::chrono::system_clock::time_point WallClock::Now() const {
  using namespace std::chrono;
  if (pinned_) return system_clock::time_point(duration_cast<system_clock::duration>(nanoseconds(pinnedNanos_)));
  return system_clock::now() + duration_cast<system_clock::duration>(nanoseconds(offsetNanos_));
}

int64_t WallClock::NowEpochSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(Now().time_since_epoch()).count();
}

void WallClock::Pin(int64_t epochSeconds) {
  pinned_ = true;
  // Clamped before multiplying, so the product is at most 4e18 and fits int64_t.
  pinnedNanos_ = std::clamp(epochSeconds, -kLimitSeconds, kLimitSeconds) * 1'000'000'000;
}

// The offset survives pinning, so earlier unpinned advances apply again.
void WallClock::Unpin() { pinned_ = false; }

void WallClock::Advance(double seconds) {
  if (pinned_)
    pinnedNanos_ = SaturatedAdd(pinnedNanos_, seconds);
  else
    offsetNanos_ = SaturatedAdd(offsetNanos_, seconds);
}

int64_t WallClock::LocalOffsetSeconds() const {
  if (hasLocalOffset_) return localOffset_;
  std::time_t now = static_cast<std::time_t>(NowEpochSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

void WallClock::SetLocalOffsetSeconds(int64_t seconds) {
  hasLocalOffset_ = true;
  localOffset_ = seconds;
}

}  // namespace eng
