/*
 * Formats reminders as plain text: a heading with the count and the current time, then two lines
 * per reminder. Times are shifted by the caller's offset, and the order of the input is kept.
 */
#include "platform/notification_listing.h"

#include <ctime>

#include <cstdio>

namespace plat {

namespace {

std::string LocalTime(int64_t epoch, int64_t offset) {
  // Shifting first and then splitting as UTC gives local fields without consulting the machine's
  // own time zone.
  std::time_t t = static_cast<std::time_t>(epoch + offset);
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) return std::to_string(epoch);
  char buf[64];
  // The sign is printed separately, so the minutes come from the absolute offset: -12600 gives
  // 210, printed as -0330.
  const int64_t mins = (offset < 0 ? -offset : offset) / 60;
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d %c%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+', static_cast<int>(mins / 60),
                static_cast<int>(mins % 60));
  return buf;
}

std::string Span(int64_t seconds) {
  // 93784 becomes "1d 2h 3m 4s". Once a larger unit appears the smaller ones stay, so 86405 is "1d
  // 0h 0m 5s"; zero is "0s".
  const int64_t d = seconds / 86400, h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
  std::string out;
  if (d) out += std::to_string(d) + "d ";
  if (d || h) out += std::to_string(h) + "h ";
  if (d || h || m) out += std::to_string(m) + "m ";
  return out + std::to_string(s) + "s";
}

}  // namespace

std::string NotificationListing(const std::vector<ScheduledNotification>& pending, int64_t now, int64_t localOffset) {
  if (pending.empty()) return "No reminders pending.\n";
  std::string out = std::to_string(pending.size()) + (pending.size() == 1 ? " reminder" : " reminders") +
                    " pending (now " + LocalTime(now, localOffset) + "):\n";
  for (const ScheduledNotification& n : pending) {
    out += "  #" + std::to_string(n.id) + "  " + LocalTime(n.fireTime, localOffset) + "  (in " +
           Span(n.fireTime > now ? n.fireTime - now : 0) + ")  [" + n.channel + "]\n";
    out += "      \"" + n.title + "\": \"" + n.text + "\"\n";
  }
  return out;
}

}  // namespace plat
