#include "services/notification_manager.h"

#include "engine/engine.h"
#include "platform/local_notifications.h"

namespace tess {

bool NotificationManager::IsAndroid() const { return engine().platform() == eng::Platform::Android; }

void NotificationManager::Start() {
  if (IsAndroid()) RegisterChannel();
}

void NotificationManager::RegisterChannel() {
  plat::LocalNotifications::Of(engine()).RegisterChannel(
      {kChannelId, kChannelName, kChannelDescription, kChannelImportance});
  channelRegistered_ = true;
}

int32_t NotificationManager::SetNotification(int32_t I_minutes, int32_t I_seconds, const std::string& notificationTitle,
                                             const std::string& messageToDisplay) {
  if (!IsAndroid()) return -1;
  // Controllers start in an order the engine chooses: a reminder scheduled before this
  // controller's own start still finds its channel.
  if (!channelRegistered_) RegisterChannel();
  // Whole seconds in 64 bits: the sum of any two 32-bit delays fits, and nothing is rounded.
  const int64_t delaySeconds = static_cast<int64_t>(I_minutes) * 60 + I_seconds;
  plat::ScheduledNotification n;
  n.title = notificationTitle;
  n.text = messageToDisplay;
  n.smallIcon = kIcon;
  n.largeIcon = kIcon;
  n.channel = kChannelId;
  n.fireTime = engine().wallClock().NowEpochSeconds() + delaySeconds;
  return plat::LocalNotifications::Of(engine()).Send(n);
}

void NotificationManager::CancelSpecificNotification(int32_t id) {
  if (!IsAndroid()) return;
  plat::LocalNotifications::Of(engine()).Cancel(id);
}

void NotificationManager::CancelALLNotifications() {
  if (!IsAndroid()) return;
  plat::LocalNotifications::Of(engine()).CancelAll();
}

}  // namespace tess
