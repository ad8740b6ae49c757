// What `tessellane --notifications` prints: the reminders pending in a data directory, each
// with its fire time in local time and how far off it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/local_notifications.h"

namespace plat {

// `now` in seconds since 1970 UTC; `localOffset` the local time's offset from UTC in seconds.
std::string NotificationListing(const std::vector<ScheduledNotification>& pending, int64_t now, int64_t localOffset);

}  // namespace plat
