#include "services/gem_timer.h"

namespace tess {

// Connected later, with the refill check and the reminder.
void GemTimer::updateGemsUpdateTime(int) {}
void GemTimer::UpdateNotificationOnTopUp(int) {}

}  // namespace tess
