#include "engine/wall_clock.h"

#include <ctime>

namespace eng {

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
  pinnedNanos_ = epochSeconds * 1'000'000'000;
}

void WallClock::Unpin() { pinned_ = false; }

void WallClock::Advance(double seconds) {
  auto nanos = static_cast<int64_t>(seconds * 1e9);
  if (pinned_)
    pinnedNanos_ += nanos;
  else
    offsetNanos_ += nanos;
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
