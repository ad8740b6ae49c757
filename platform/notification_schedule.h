// The local-notification stand-in: a schedule kept in memory and, given a file, written whole
// to it after every change, so a later run (or `tessellane --notifications`) sees what is
// pending. A reminder whose fire time has passed counts as shown and leaves the schedule.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/local_notifications.h"

namespace plat {

class NotificationSchedule : public LocalNotifications {
 public:
  using Clock = std::function<int64_t()>;  // now, seconds since 1970 UTC
  // An empty `path` keeps the schedule in memory only (tests).
  NotificationSchedule(eng::Platform platform, std::string path, Clock now);

  void RegisterChannel(const NotificationChannel& channel) override;
  int32_t Send(const ScheduledNotification& n) override;
  void Cancel(int32_t id) override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Pending() const override;
  std::vector<NotificationChannel> Channels() const override;

  // Every reminder sent that has fired by now, oldest first (this run only).
  const std::vector<ScheduledNotification>& Shown() const { return shown_; }
  const std::string& path() const { return path_; }

 private:
  void Load();
  void Save() const;
  void MoveFiredToShown();

  eng::Platform platform_;
  std::string path_;
  Clock now_;
  int32_t nextId_ = 1;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> pending_;
  std::vector<ScheduledNotification> shown_;
};

}  // namespace plat
