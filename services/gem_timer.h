// The gem refill timer. Only the two operations the wallet drives exist yet; the refill check
// and the gems-full reminder are connected later.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class GemTimer : public eng::Behaviour {
 public:
  static inline eng::Ref<GemTimer> instance;

  void Awake() override { instance = this; }
  // Restarts the refill interval now (reduceTime seconds earlier).
  virtual void updateGemsUpdateTime(int reduceTime);
  // Moves the gems-full reminder for the new gem count.
  virtual void UpdateNotificationOnTopUp(int gems);
};

}  // namespace tess
