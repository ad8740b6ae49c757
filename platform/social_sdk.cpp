/*
 * Imitates an SDK whose start-up finishes on a later frame: Initialize notes the frame and stores
 * the callback, and InputPhase completes the request.
 */
#include "platform/social_sdk.h"

#include "engine/log.h"

namespace plat {

SocialSdk& SocialSdk::Of(eng::Engine& engine) {
  if (auto* sdk = engine.GetService<SocialSdk>()) return *sdk;
  return engine.AddService(std::make_unique<LocalSocialSdk>(engine));
}

LocalSocialSdk::LocalSocialSdk(eng::Engine& engine) : engine_(engine) { engine_.AddSystem(this); }

LocalSocialSdk::~LocalSocialSdk() { engine_.RemoveSystem(this); }

void LocalSocialSdk::Initialize(std::function<void()> onInitialized) {
  ++initializeCalls;
  requestedAtFrame_ = engine_.FrameCount();
  if (onInitialized) pending_.push_back(std::move(onInitialized));
}

void LocalSocialSdk::ActivateApp() {
  ++activations;
  eng::Log::Info("social: app activated");
}

void LocalSocialSdk::InputPhase() {
  // A request made in frame 10 completes in frame 11 at the earliest; another request before then
  // restarts the wait.
  if (initialized_ || initializeCalls == 0 || engine_.FrameCount() <= requestedAtFrame_) return;
  initialized_ = true;
  eng::Log::Info("social: initialised");
  // Taken out first, because a callback that calls Initialize would otherwise grow the vector
  // during the loop.
  auto callbacks = std::move(pending_);
  pending_.clear();
  for (auto& fn : callbacks) engine_.Guard("social initialise callback", fn);
}

}  // namespace plat
