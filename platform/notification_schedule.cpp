/*
 * Keeps reminders sorted by fire time and moves them from pending to shown as the clock passes
 * them. There is no timer: Send, Cancel and CancelAll call MoveFiredToShown before they touch the
 * pending list, and Pending filters by the clock itself. Load fills the state once, in the
 * constructor, and Save writes it back as a whole. MoveFiredToShown, the insert in Send and the
 * order Pending returns all depend on the list staying sorted.
 */
#include "platform/notification_schedule.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"

namespace plat {

namespace {

using nlohmann::json;

// Fields of a stored entry: a wrong type or a missing field drops the entry, not the file.
bool ReadString(const json& j, const char* key, std::string& out) {
  // `out` is left alone on failure, so a caller that ignores the result keeps the field's default.
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Numbers stored as fractions are refused, and so are values outside Int rather than being cut:
// 3000000000 does not fit an int32_t. `out` changes only on success.
template <class Int>
bool ReadInteger(const json& j, const char* key, Int& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned, so they are compared as uint64_t; one
  // above the int64_t range would turn negative if read as signed.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
  }
  auto v = it->get<int64_t>();
  if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
  out = static_cast<Int>(v);
  return true;
}

}  // namespace

std::string LocalNotifications::SchedulePath(const std::string& dataDirectory) {
  return eng::files::Join(dataDirectory, "notifications.json");
}

LocalNotifications& LocalNotifications::Of(eng::Engine& engine) {
  if (auto* installed = engine.GetService<LocalNotifications>()) return *installed;
  // An empty path switches both Load and Save off.
  std::string path = engine.dataDirectory().empty() ? "" : SchedulePath(engine.dataDirectory());
  eng::Engine* e = &engine;  // the service lives inside the engine
  // The clock asks the engine at each call, so what counts as due follows its wall clock and not
  // the moment of installation.
  return engine.AddService(std::make_unique<NotificationSchedule>(
      engine.platform(), std::move(path), [e] { return e->wallClock().NowEpochSeconds(); }));
}

NotificationSchedule::NotificationSchedule(eng::Platform platform, std::string path, Clock now)
    : platform_(platform), path_(std::move(path)), now_(std::move(now)) {
  if (!path_.empty()) Load();
}

void NotificationSchedule::RegisterChannel(const NotificationChannel& channel) {
  if (platform_ == eng::Platform::IOS) return;
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end())
    *it = channel;  // registering again updates the channel, as Android does
  else
    channels_.push_back(channel);
  Save();
}

// Outside iOS the channel must already be registered, otherwise nothing changes and -1 is
// returned. The new id is returned even when the reminder is already due and goes straight to
// shown_.
int32_t NotificationSchedule::Send(const ScheduledNotification& n) {
  if (platform_ != eng::Platform::IOS) {
    bool known = std::any_of(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == n.channel; });
    if (!known) {
      eng::Log::Error("notifications: no channel \"" + n.channel + "\"; \"" + n.title + "\" not scheduled");
      return -1;
    }
  }
  // Fired reminders leave first, so their ids no longer count as used.
  MoveFiredToShown();
  auto used = [&](int32_t id) {
    return std::any_of(pending_.begin(), pending_.end(), [&](const ScheduledNotification& p) { return p.id == id; });
  };
  // Ids stay positive and unique among what is pending, also after a wrap.
  while (used(nextId_)) nextId_ = nextId_ == std::numeric_limits<int32_t>::max() ? 1 : nextId_ + 1;
  ScheduledNotification entry = n;
  entry.id = nextId_;
  // Stepping on even for a reminder shown at once keeps the next Send from giving out the same id;
  // 2147483647 is followed by 1.
  nextId_ = nextId_ == std::numeric_limits<int32_t>::max() ? 1 : nextId_ + 1;
  // The entry goes after those with the same time: with 100, 200 and 200 pending, a new 200 goes
  // last, so equal times keep their sending order.
  auto later = std::upper_bound(pending_.begin(), pending_.end(), entry.fireTime,
                                [](int64_t t, const ScheduledNotification& p) { return t < p.fireTime; });
  pending_.insert(later, entry);
  MoveFiredToShown();  // one already due is shown at once
  Save();
  return entry.id;
}

void NotificationSchedule::Cancel(int32_t id) {
  // A reminder that has fired by now moves to shown_ first, so it can no longer be cancelled.
  MoveFiredToShown();
  auto gone = std::remove_if(pending_.begin(), pending_.end(), [&](const ScheduledNotification& p) { return p.id == id; });
  if (gone == pending_.end()) return;  // unknown or already shown: nothing to withdraw
  pending_.erase(gone, pending_.end());
  Save();
}

void NotificationSchedule::CancelAll() {
  // Without this step, reminders that have already fired would be cleared as if cancelled and
  // would be missing from shown_.
  MoveFiredToShown();
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

std::vector<ScheduledNotification> NotificationSchedule::Pending() const {
  const int64_t now = now_();
  std::vector<ScheduledNotification> out;
  // This method is const and cannot move fired reminders out, so it skips them. One due exactly
  // now counts as fired.
  for (const auto& p : pending_)
    if (p.fireTime > now) out.push_back(p);
  return out;
}

std::vector<NotificationChannel> NotificationSchedule::Channels() const { return channels_; }

void NotificationSchedule::MoveFiredToShown() {
  const int64_t now = now_();
  // Because the list is sorted, the first entry still in the future splits it: with now at 150,
  // the times 100 and 150 are shown and 200 stays.
  auto firstPending = std::find_if(pending_.begin(), pending_.end(),
                                   [&](const ScheduledNotification& p) { return p.fireTime > now; });
  for (auto it = pending_.begin(); it != firstPending; ++it) {
    eng::Log::Info("notifications: shown \"" + it->title + "\" (id " + std::to_string(it->id) + ")");
    shown_.push_back(*it);
  }
  pending_.erase(pending_.begin(), firstPending);
}

void NotificationSchedule::Load() {
  std::optional<std::string> text = eng::files::ReadFile(path_);
  if (!text) return;  // nothing scheduled yet
  json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  // A failed parse gives a discarded value, which is not an object either, so one test covers both
  // cases. The next Save replaces the file.
  if (!doc.is_object()) {
    eng::Log::Error("notifications: " + path_ + " is not a schedule; starting with none pending");
    return;
  }
  int32_t next = 1;
  // A missing or non-positive nextId leaves the counter at 1; Send steps over ids that are still
  // pending.
  if (ReadInteger(doc, "nextId", next) && next > 0) nextId_ = next;
  if (auto it = doc.find("channels"); it != doc.end() && it->is_array()) {
    for (const json& c : *it) {
      NotificationChannel channel;
      // Only the id is required, since Send matches channels by it; a missing importance keeps the
      // default of 3.
      if (!c.is_object() || !ReadString(c, "id", channel.id)) continue;
      ReadString(c, "name", channel.name);
      ReadString(c, "description", channel.description);
      ReadInteger(c, "importance", channel.importance);
      channels_.push_back(std::move(channel));
    }
  }
  if (auto it = doc.find("pending"); it != doc.end() && it->is_array()) {
    for (const json& p : *it) {
      ScheduledNotification n;
      // An entry needs a positive id and a fire time; missing texts just stay empty.
      if (!p.is_object() || !ReadInteger(p, "id", n.id) || n.id <= 0 || !ReadInteger(p, "fireTime", n.fireTime)) {
        eng::Log::Warning("notifications: dropped an unreadable entry of " + path_);
        continue;
      }
      ReadString(p, "title", n.title);
      ReadString(p, "text", n.text);
      ReadString(p, "smallIcon", n.smallIcon);
      ReadString(p, "largeIcon", n.largeIcon);
      ReadString(p, "channel", n.channel);
      pending_.push_back(std::move(n));
    }
  }
  // Restores the sorted order whatever the file holds; a stable sort keeps entries with equal
  // times in file order.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.fireTime < b.fireTime; });
}

void NotificationSchedule::Save() const {
  // Only nextId_, the channels and the pending list are stored; shown_ starts empty in each run.
  if (path_.empty()) return;
  json doc = json::object();
  doc["nextId"] = nextId_;
  json channels = json::array();
  for (const auto& c : channels_)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  doc["channels"] = std::move(channels);
  json pending = json::array();
  for (const auto& p : pending_)
    pending.push_back({{"id", p.id}, {"fireTime", p.fireTime}, {"title", p.title}, {"text", p.text},
                       {"smallIcon", p.smallIcon}, {"largeIcon", p.largeIcon}, {"channel", p.channel}});
  doc["pending"] = std::move(pending);
  // Replace bad UTF-8 from a caller's text rather than throw.
  if (!eng::files::WriteFileAtomic(path_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n"))
    eng::Log::Error("notifications: could not write " + path_);
}

}  // namespace plat
