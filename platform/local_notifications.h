// The phone's local-notification service as the game sees it: channels, reminders scheduled
// for a fire time, ids, cancel one and cancel all. What has not fired yet is pending and
// outlives the app, as the operating system keeps it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace plat {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // the SDK's levels; 4 is high
};

struct ScheduledNotification {
  int32_t id = -1;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string channel;
  int64_t fireTime = 0;  // seconds since 1970, UTC
};

class LocalNotifications : public eng::Engine::ServiceBase {
 public:
  // Android keeps channels; iOS has none and ignores the call.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules `n` (its id is ignored) and returns the new id, or -1 when the service refuses it
  // (Android: a channel that was never registered).
  virtual int32_t Send(const ScheduledNotification& n) = 0;
  virtual void Cancel(int32_t id) = 0;
  virtual void CancelAll() = 0;
  // What has not fired by now, earliest first.
  virtual std::vector<ScheduledNotification> Pending() const = 0;
  virtual std::vector<NotificationChannel> Channels() const = 0;

  // The service installed on the engine; the first call installs the persistent one in the
  // data directory (in memory when the engine has none), on the engine's wall clock.
  static LocalNotifications& Of(eng::Engine& engine);
  // The file the persistent service keeps in a data directory.
  static std::string SchedulePath(const std::string& dataDirectory);
};

}  // namespace plat
