// Starts the social SDK once per app run and reports an app activation at start and at every
// return from the background. One instance lives through scene reloads; later copies go.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class SocialInit : public eng::Behaviour {
 public:
  static inline eng::Ref<SocialInit> Instance;
  bool isAlreadyInit = false;

  void Awake() override;
  // Coming back from the background reports an activation.
  void OnApplicationPause(bool pauseStatus) override;
};

}  // namespace tess
