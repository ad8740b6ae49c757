// Schedules the game's reminders through the phone's local notifications: one channel, a
// reminder after a delay in minutes and seconds, cancel one, cancel all. Only Android shows
// them; elsewhere scheduling returns -1 and nothing happens.
#pragma once
#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class NotificationManager : public eng::Behaviour {
 public:
  static inline eng::Ref<NotificationManager> instance;

  static constexpr const char* kChannelId = "default_channel";
  static constexpr const char* kChannelName = "Default Channel";
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr int kChannelImportance = 4;  // high
  static constexpr const char* kIcon = "icon_0";

  void Awake() override { instance = this; }
  void Start() override;

  // Fires I_minutes + I_seconds / 60 minutes from now; returns the reminder's id, or -1.
  int32_t SetNotification(int32_t I_minutes, int32_t I_seconds, const std::string& notificationTitle,
                          const std::string& messageToDisplay);
  void CancelSpecificNotification(int32_t id);
  void CancelALLNotifications();

 private:
  bool IsAndroid() const;
  void RegisterChannel();
  bool channelRegistered_ = false;
};

}  // namespace tess
