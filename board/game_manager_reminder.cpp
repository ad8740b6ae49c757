// GameManager's come-back reminder, replaced at every start of the game scene.
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "progress/keys/progress_keys.h"
#include "services/notification_manager.h"

namespace tess {

namespace {
// 22 hours: the reminder comes the day after a player last started the game.
constexpr int32_t kReturnReminderSeconds = 79200;
constexpr const char* kReturnReminderTitle = "Tessellane";
constexpr const char* kReturnReminderText = "Come and solve some Tessellane!";
}  // namespace

void GameManager::ReplaceReturnReminder() {
  eng::KeyValueStore& store = engine().store();
  NotificationManager* notifications = NotificationManager::instance.Get();
  if (!notifications) return;
  const int32_t pending = store.GetInt(ProgressKeys::Notification_Daily_Local, -1);
  if (pending != -1) notifications->CancelSpecificNotification(pending);
  store.SetInt(ProgressKeys::Notification_Daily_Local,
               notifications->SetNotification(0, kReturnReminderSeconds, kReturnReminderTitle, kReturnReminderText));
}

}  // namespace tess
