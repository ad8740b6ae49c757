// The advertising stand-in: initialise, load and show per placement, and a banner, each
// answering through the listener on a later frame (never inside the call), as an ad SDK does.
// HouseAds is the local network (the game's own house ads, drawn on a canvas of their own);
// ScriptedAdsSdk is the test double whose loads and shows the test finishes.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ref.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace plat {

enum class AdsCompletion { Skipped, Completed, Unknown };

struct AdsEvent {
  enum class Kind {
    InitializationComplete,
    InitializationFailed,
    BannerLoaded,
    BannerError,
    BannerShown,
    BannerHidden,
    AdLoaded,
    AdFailedToLoad,
    ShowFailure,
    ShowStart,
    ShowComplete,
  };
  AdsEvent(Kind k = Kind::InitializationComplete, std::string p = {}, std::string err = {}, std::string msg = {})
      : kind(k), placement(std::move(p)), error(std::move(err)), message(std::move(msg)) {}
  Kind kind;
  std::string placement;
  std::string error;    // an error name: "NO_FILL", "NOT_READY", "NOT_INITIALIZED"
  std::string message;
  AdsCompletion completion = AdsCompletion::Unknown;
};

class AdsSdk : public eng::Engine::ServiceBase, public eng::FrameSystem {
 public:
  using Listener = std::function<void(const AdsEvent&)>;
  explicit AdsSdk(eng::Engine& engine);
  ~AdsSdk() override;

  // The listener hears every answer from now on, initialisation's included.
  virtual void Initialize(const std::string& gameId, bool testMode, Listener listener);
  bool IsInitialized() const { return initialized_; }
  virtual void Load(const std::string& placement) = 0;
  virtual void Show(const std::string& placement) = 0;
  virtual bool BannerIsLoaded() const { return bannerLoaded_; }
  virtual void BannerLoad(const std::string& placement) = 0;
  virtual void BannerShow(const std::string& placement) = 0;
  virtual void BannerHide(bool destroy) = 0;
  bool BannerShowing() const { return bannerShowing_; }
  // A full-screen ad is over the game: it owns the back button and the keys.
  virtual bool AdOnScreen() const { return false; }
  // The back button while an ad shows: it closes the ad only where a close is offered.
  virtual void Back() {}

  // The engine's ad SDK; a HouseAds that always fills when none was installed.
  static AdsSdk& Of(eng::Engine& engine);

 protected:
  // Queued for the first frame after this one.
  void Post(AdsEvent event);
  eng::Engine& engine_;
  bool initialized_ = false;
  bool bannerLoaded_ = false;
  bool bannerShowing_ = false;

 private:
  void InputPhase() override;
  struct Queued {
    AdsEvent event;
    uint64_t postedAtFrame;
  };
  std::vector<Queued> queue_;
  Listener listener_;
};

// The local network. Loads answer after loadSeconds: filled, not filled, or (flaky) not filled
// about one time in three, drawn from the engine's random numbers.
// The house ads' colours: plain greys of their own until the game gives its palette.
struct HouseAdColours {
  eng::Color backdrop = eng::Color::Hex(0x202020), onBackdrop = eng::Color::White();
  eng::Color card = eng::Color::White(), text = eng::Color::Black(), title = eng::Color::Black();
  eng::Color banner = eng::Color::Hex(0xDDDDDD), onBanner = eng::Color::Black();
  eng::Color button = eng::Color::Hex(0x404040), onButton = eng::Color::White();
};

class HouseAds : public AdsSdk {
 public:
  enum class Fill { Fill, NoFill, Flaky };
  static constexpr double kLoadSeconds = 0.5;
  static constexpr int kRewardedSeconds = 5;
  HouseAds(eng::Engine& engine, Fill fill);
  // What the stand-in's views are drawn in; the game gives its palette's colours before the
  // views are built.
  static inline HouseAdColours colours;

  void Initialize(const std::string& gameId, bool testMode, Listener listener) override;
  void Load(const std::string& placement) override;
  void Show(const std::string& placement) override;
  void BannerLoad(const std::string& placement) override;
  void BannerShow(const std::string& placement) override;
  void BannerHide(bool destroy) override;

  bool IsLoaded(const std::string& placement) const { return loaded_.count(placement) > 0; }
  // The placement on the screen now ("" when none) and the rewarded countdown's seconds left.
  const std::string& Showing() const { return showing_; }
  int SecondsLeft() const { return secondsLeft_; }
  // The player's buttons on the overlay.
  void Close();  // the interstitial's close, or the rewarded ad's once watched
  void Skip();   // the rewarded ad given up before the end
  bool AdOnScreen() const override { return !showing_.empty(); }
  void Back() override { Close(); }

 private:
  void LatePhase() override;
  bool Fills();
  void BuildCanvas();
  void FitSafeAreas();
  void ShowOverlay(bool rewarded);
  void Finish(AdsCompletion completion);
  struct PendingLoad {
    std::string placement;
    bool banner;
    double dueTime;
  };
  Fill fill_;
  std::vector<PendingLoad> pendingLoads_;
  std::set<std::string> loaded_;
  std::string bannerPlacement_;
  std::string showing_;
  bool rewarded_ = false;
  double showStartedAt_ = 0;
  int secondsLeft_ = 0;
  eng::Ref<eng::Object> canvas_, banner_, overlay_, skipButton_, closeButton_;
  eng::Ref<eng::Text> countdown_;
  std::vector<eng::Ref<eng::Object>> safeAreas_;
};

// The test double: records the calls; the test decides when and how each answers.
class ScriptedAdsSdk : public AdsSdk {
 public:
  explicit ScriptedAdsSdk(eng::Engine& engine) : AdsSdk(engine) {}
  void Initialize(const std::string& gameId, bool testMode, Listener listener) override;
  void Load(const std::string& placement) override { loads.push_back(placement); }
  void Show(const std::string& placement) override { shows.push_back(placement); }
  void BannerLoad(const std::string& placement) override { bannerLoads.push_back(placement); }
  void BannerShow(const std::string& placement) override;
  void BannerHide(bool destroy) override;

  // Answers, each heard on the next frame.
  void CompleteInitialization(bool ok);
  void FinishLoad(const std::string& placement, bool filled);
  void FinishBannerLoad(bool filled);
  void FailShow(const std::string& placement);
  void CompleteShow(const std::string& placement, AdsCompletion completion);

  std::vector<std::string> initializations, loads, shows, bannerLoads;
  int bannerShows = 0, bannerHides = 0;
};

}  // namespace plat
