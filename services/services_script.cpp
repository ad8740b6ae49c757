/*
 * Adds two words to the script driver: the notification expectation, which compares pending local
 * notifications with a title and a delay or count, and the clock-at command, which pins the
 * engine's wall clock. Each has a validate step, returning an empty string or a usage text, and a
 * check step. The checks dereference parsed arguments without testing them again, so validation
 * must have passed first.
 */
#include "services/services_script.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <string>

#include "engine/number_text.h"
#include "engine/engine.h"
#include "engine/script_driver.h"
#include "platform/local_notifications.h"

namespace tess {

namespace {

using Args = eng::ScriptDriver::Args;

std::optional<double> Number(const std::string& s) {
  if (!s.empty() && s.front() == '+') return std::nullopt;  // a plain number, no sign of its own
  return eng::ParseNumber(s);
}

// Whole seconds since 1970 UTC, written as a number or as 2026-12-24T12:00:00Z.
std::optional<int64_t> Instant(const std::string& s) {
  int64_t epoch = 0;
  // The number has to use up the whole string: "86400" is taken here, while a date stops at its
  // first dash and goes on to the calendar form below.
  if (auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), epoch); ec == std::errc() && end == s.data() + s.size())
    return epoch;
  std::tm tm{};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  char z = 0;
  // All seven conversions must succeed, the seventh being the closing Z. Second 60 is let through
  // for leap seconds; timegm carries it into the next minute.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &z) != 7 || z != 'Z' ||
      mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60 || y < 1900 || y > 2100)
    return std::nullopt;
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = sec;
  // timegm reads the fields as UTC; mktime would shift the result by the machine's time zone.
  return static_cast<int64_t>(timegm(&tm));
}

constexpr const char* kUsage = "usage: expect notification \"TITLE\" in SECONDS [within SECONDS] | absent | count N";

std::string ValidateNotification(const Args& a) {
  if (a.size() == 2 && a[1] == "absent") return "";
  if (a.size() == 3 && a[1] == "count" && Number(a[2]) && *Number(a[2]) >= 0) return "";
  // Sizes include the title in a[0], so `in 60` makes three arguments and `in 60 within 5` makes
  // five.
  if ((a.size() == 3 || (a.size() == 5 && a[3] == "within" && Number(a[4]) && *Number(a[4]) >= 0)) && a[1] == "in" &&
      Number(a[2]))
    return "";
  return kUsage;
}

std::string Describe(eng::Engine& engine, const std::vector<plat::ScheduledNotification>& pending) {
  if (pending.empty()) return "nothing pending";
  const int64_t now = engine.wallClock().NowEpochSeconds();
  std::string out;
  for (const auto& n : pending)
    out += (out.empty() ? "" : ", ") + ("\"" + n.title + "\" in " + std::to_string(n.fireTime - now) + " s");
  return out;
}

eng::ScriptCheck CheckNotification(eng::Engine& engine, const Args& a) {
  std::vector<plat::ScheduledNotification> pending = plat::LocalNotifications::Of(engine).Pending();
  size_t matching = 0;
  const int64_t now = engine.wallClock().NowEpochSeconds();
  const double want = a[1] == "in" ? *Number(a[2]) : 0;
  // Without `within` the tolerance is one second: `in 60` accepts a reminder due in 59 to 61
  // seconds.
  const double within = a.size() == 5 ? *Number(a[4]) : 1;
  bool timed = false;
  for (const auto& n : pending) {
    if (n.title != a[0]) continue;
    ++matching;
    if (std::fabs(static_cast<double>(n.fireTime - now) - want) <= within) timed = true;
  }
  std::string expected = "notification \"" + a[0] + "\"";
  for (size_t i = 1; i < a.size(); ++i) expected += " " + a[i];
  // For `in`, one reminder with the right title and time is enough, whatever others are pending;
  // `absent` and `count` look at the title alone.
  bool held = a[1] == "absent" ? matching == 0 : a[1] == "count" ? matching == static_cast<size_t>(*Number(a[2])) : timed;
  return held ? eng::ScriptCheck::Held() : eng::ScriptCheck::Failed(expected, Describe(engine, pending));
}

}  // namespace

void RegisterServicesScript() {
  eng::ScriptDriver::RegisterExpectation("notification", {ValidateNotification, CheckNotification});

  eng::ScriptDriver::Expectation clockAt;
  clockAt.validate = [](const Args& a) -> std::string {
    return a.size() == 1 && Instant(a[0]) ? "" : "usage: clock-at EPOCH-SECONDS | YYYY-MM-DDTHH:MM:SSZ";
  };
  clockAt.check = [](eng::Engine& engine, const Args& a) {
    engine.wallClock().Pin(*Instant(a[0]));
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("clock-at", std::move(clockAt));
}

}  // namespace tess
