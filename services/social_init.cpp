/*
 * Claims the single instance, then reports an activation directly if the SDK is already
 * initialized, or from the callback handed to Initialize if it is not.
 */
#include "services/social_init.h"

#include "engine/engine.h"
#include "platform/social_sdk.h"

namespace tess {

void SocialInit::Awake() {
  if (SocialInit* live = Instance.Get(); live && live != this) {
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(gameObject());
  plat::SocialSdk& sdk = plat::SocialSdk::Of(engine());
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  if (!isAlreadyInit) {
    isAlreadyInit = true;
    // The callback captures the engine pointer rather than this, so it does not depend on this
    // component still existing.
    eng::Engine* e = &engine();
    sdk.Initialize([e] { plat::SocialSdk::Of(*e).ActivateApp(); });
  }
}

void SocialInit::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) return;
  plat::SocialSdk& sdk = plat::SocialSdk::Of(engine());
  if (sdk.IsInitialized()) sdk.ActivateApp();
}

}  // namespace tess
