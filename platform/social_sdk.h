// The social stand-in: initialise (completing a frame or more later, on the main thread, as an
// SDK's callback would), is-initialised, and app activations, which it counts and logs.
#pragma once
#include <functional>
#include <vector>

#include "engine/engine.h"

namespace plat {

class SocialSdk : public eng::Engine::ServiceBase {
 public:
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual void ActivateApp() = 0;
  // The engine's social SDK, a LocalSocialSdk when none was installed.
  static SocialSdk& Of(eng::Engine& engine);
};

class LocalSocialSdk : public SocialSdk, public eng::FrameSystem {
 public:
  explicit LocalSocialSdk(eng::Engine& engine);
  ~LocalSocialSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> onInitialized) override;
  void ActivateApp() override;
  int initializeCalls = 0;
  int activations = 0;

 private:
  void InputPhase() override;
  eng::Engine& engine_;
  bool initialized_ = false;
  uint64_t requestedAtFrame_ = 0;
  std::vector<std::function<void()>> pending_;
};

}  // namespace plat
