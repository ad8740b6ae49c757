// The advertising controller: one per app run, kept across reloads of the game scene.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class AdsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<AdsManager> Instance;

  void Awake() override { Instance = this; }
  void HideBannerAd() {}  // connected later, with the ads stand-in
};

}  // namespace tess
