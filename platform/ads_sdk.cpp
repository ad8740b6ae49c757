/*
 * Runs ad initialisation, loads, shows and a banner as requests whose answers come back later as
 * queued events. Answers go through Post, and InputPhase hands the due ones to the single
 * listener, updating the shared initialised and banner-loaded flags on the way. HouseAds adds a
 * clock: LatePhase settles loads that are due and counts down a rewarded ad, on a canvas built at
 * the first show and then reused. It needs its calls in order: initialise, wait for the answer,
 * load, wait again, then show. ScriptedAdsSdk records requests and posts an answer only when told
 * to.
 */
#include "platform/ads_sdk.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/ui_components.h"

namespace plat {

// Registering here is what gets InputPhase and LatePhase called; the destructor must undo it, or
// the engine would keep a pointer to a dead system.
AdsSdk::AdsSdk(eng::Engine& engine) : engine_(engine) { engine_.AddSystem(this); }

AdsSdk::~AdsSdk() { engine_.RemoveSystem(this); }

// The first call settles the choice: with no SDK installed by then, a HouseAds is added as a
// service and returned.
AdsSdk& AdsSdk::Of(eng::Engine& engine) {
  if (auto* sdk = engine.GetService<AdsSdk>()) return *sdk;
  return engine.AddService(std::make_unique<HouseAds>(engine, HouseAds::Fill::Fill));
}

void AdsSdk::Initialize(const std::string& gameId, bool testMode, Listener listener) {
  (void)gameId;
  (void)testMode;
  // Replaces the previous listener but leaves the queue alone, so events already posted go to the
  // new one.
  listener_ = std::move(listener);
}

// The frame stamp is what delays delivery: an event posted during frame 10 is held back in frame
// 10 and goes out in the input phase of frame 11.
void AdsSdk::Post(AdsEvent event) { queue_.push_back({std::move(event), engine_.FrameCount()}); }

void AdsSdk::InputPhase() {
  // Only what was posted before this frame; what a callback posts waits for the next one.
  std::vector<Queued> due;
  // Events still too young move to the front and the due ones to the back. The partition is
  // stable, so listeners hear events in the order they were posted.
  auto notYet = std::stable_partition(queue_.begin(), queue_.end(),
                                      [&](const Queued& q) { return q.postedAtFrame >= engine_.FrameCount(); });
  due.assign(std::make_move_iterator(notYet), std::make_move_iterator(queue_.end()));
  // The due events leave the queue before any callback runs, because a callback may Post and grow
  // the vector, which would invalidate iterators into it.
  queue_.erase(notYet, queue_.end());
  for (const Queued& q : due) {
    // The flags change before the listener is called, so a listener that calls Load on
    // InitializationComplete already passes the initialised check. They change even when no
    // listener is set.
    if (q.event.kind == AdsEvent::Kind::InitializationComplete) initialized_ = true;
    if (q.event.kind == AdsEvent::Kind::BannerLoaded) bannerLoaded_ = true;
    if (listener_) engine_.Guard("ad callback", [&] { listener_(q.event); });
  }
}

// ---- HouseAds ----

namespace {
// The label stretches over its whole parent, so the parent's rect decides where the text sits. The
// Text is returned for callers that change it later, as the countdown does.
eng::Text* AddLabel(eng::Object& parent, const std::string& name, const std::string& text, float size,
                    eng::Color color) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Stretch();
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->color = color;
  return t;
}

eng::Object* AddButton(eng::Object& parent, const std::string& name, const std::string& label, eng::Vec2 anchor,
                       eng::Vec2 position, eng::Vec2 size, const std::string& handler, std::function<void()> fn) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place(anchor, position, size);
  o->AddComponent<eng::Image>()->color = HouseAds::colours.button;
  o->AddComponent<eng::Button>()->onClick.Add(handler, std::move(fn));
  AddLabel(*o, "Text", label, 44, HouseAds::colours.onButton);
  return o;
}
}  // namespace

HouseAds::HouseAds(eng::Engine& engine, Fill fill) : AdsSdk(engine), fill_(fill) {}

// Only queues the answer; initialized_ stays false until InputPhase delivers it, so a Load made
// straight after this call fails with NOT_INITIALIZED.
void HouseAds::Initialize(const std::string& gameId, bool testMode, Listener listener) {
  AdsSdk::Initialize(gameId, testMode, std::move(listener));
  eng::Log::Info("house ads: initialising " + gameId + (testMode ? " (test mode)" : ""));
  Post({AdsEvent::Kind::InitializationComplete});
}

// Asked once per load when it falls due, not when it is requested. Flaky consumes one engine
// random number each time, and only a draw of 0 leaves the load unfilled.
bool HouseAds::Fills() {
  switch (fill_) {
    case Fill::Fill: return true;
    case Fill::NoFill: return false;
    case Fill::Flaky: return engine_.random().Range(0, 3) != 0;
  }
  return false;
}

void HouseAds::Load(const std::string& placement) {
  if (!initialized_) {
    Post({AdsEvent::Kind::AdFailedToLoad, placement, "NOT_INITIALIZED", "initialise first"});
    return;
  }
  // A load requested at time 2.0 is settled in the first LatePhase at 2.5 or later, and the
  // listener hears of it in a following frame.
  pendingLoads_.push_back({placement, false, engine_.Time() + kLoadSeconds});
}

void HouseAds::BannerLoad(const std::string& placement) {
  // Remembered even when the load is refused: BannerShown and BannerHidden report this placement,
  // not the one given to BannerShow.
  bannerPlacement_ = placement;
  if (!initialized_) {
    Post({AdsEvent::Kind::BannerError, placement, "NOT_INITIALIZED", "initialise first"});
    return;
  }
  pendingLoads_.push_back({placement, true, engine_.Time() + kLoadSeconds});
}

void HouseAds::Show(const std::string& placement) {
  if (!initialized_) {
    Post({AdsEvent::Kind::ShowFailure, placement, "NOT_INITIALIZED", "initialise first"});
    return;
  }
  // Checked before the loaded ad is used up, so a show refused because another ad is up keeps its
  // own ad for later.
  if (!showing_.empty()) {
    Post({AdsEvent::Kind::ShowFailure, placement, "ALREADY_SHOWING", "an ad is on the screen"});
    return;
  }
  // Erasing is both the test and the use: one filled load pays for one show, and the placement
  // must be loaded again. Two loads of the same placement still leave a single entry.
  if (!loaded_.erase(placement)) {
    Post({AdsEvent::Kind::ShowFailure, placement, "NOT_READY", "no ad loaded for " + placement});
    return;
  }
  showing_ = placement;
  // The placement's name alone decides the kind of ad; the match is case-sensitive and may fall
  // anywhere in the name.
  rewarded_ = placement.find("Rewarded") != std::string::npos;
  showStartedAt_ = engine_.Time();
  // Zero for other ads means Close works at once, as nothing has to be watched.
  secondsLeft_ = rewarded_ ? kRewardedSeconds : 0;
  ShowOverlay(rewarded_);
  Post({AdsEvent::Kind::ShowStart, placement});
}

void HouseAds::BannerShow(const std::string& placement) {
  (void)placement;
  if (!bannerLoaded_) return;  // a banner shows only once loaded
  BuildCanvas();
  if (eng::Object* b = banner_.Get()) b->SetActive(true);
  // Showing a banner that is already up posts no second BannerShown.
  if (!bannerShowing_) Post({AdsEvent::Kind::BannerShown, bannerPlacement_});
  bannerShowing_ = true;
}

void HouseAds::BannerHide(bool destroy) {
  if (eng::Object* b = banner_.Get()) b->SetActive(false);
  if (bannerShowing_) Post({AdsEvent::Kind::BannerHidden, bannerPlacement_});
  bannerShowing_ = false;
  // Destroying also drops the load, so the banner needs a new BannerLoad before it can show again;
  // a plain hide lets it return at once.
  if (destroy) bannerLoaded_ = false;
}

// Does nothing with no ad up or while a rewarded countdown runs. Back comes through here too, so
// it cannot cut a rewarded ad short.
void HouseAds::Close() {
  if (showing_.empty()) return;
  if (rewarded_ && secondsLeft_ > 0) return;  // the close appears only once it is watched
  Finish(AdsCompletion::Completed);
}

// The counterpart of Close for rewarded ads: it works only while seconds remain, so an ad watched
// to the end cannot be reported as skipped.
void HouseAds::Skip() {
  if (showing_.empty() || !rewarded_ || secondsLeft_ == 0) return;  // watched: only the close is left
  Finish(AdsCompletion::Skipped);
}

void HouseAds::Finish(AdsCompletion completion) {
  // The event copies the placement before showing_ is cleared. AdOnScreen turns false right away,
  // while ShowComplete is heard a frame later.
  AdsEvent e{AdsEvent::Kind::ShowComplete, showing_};
  e.completion = completion;
  showing_.clear();
  if (eng::Object* o = overlay_.Get()) o->SetActive(false);
  Post(std::move(e));
}

// Turns the safe rectangle into anchor fractions of the screen. On a 1000 by 2000 screen with
// safeY 100 and safeH 1800, the vertical anchors are 0.05 and 0.95. Offset and size are zeroed so
// the anchors alone set the rect.
void HouseAds::FitSafeAreas() {
  const eng::ScreenInfo& sc = engine_.screen();
  // Without a screen size the division below would be by zero; the earlier anchors stay.
  if (sc.width <= 0 || sc.height <= 0) return;
  const float w = static_cast<float>(sc.width), h = static_cast<float>(sc.height);
  for (auto& ref : safeAreas_) {
    eng::Object* o = ref.Get();
    if (!o) continue;
    o->rect.anchorMin = eng::Vec2{sc.safeX / w, sc.safeY / h};
    o->rect.anchorMax = eng::Vec2{(sc.safeX + sc.safeW) / w, (sc.safeY + sc.safeH) / h};
    o->rect.anchoredPosition = eng::Vec2{0, 0};
    o->rect.sizeDelta = eng::Vec2{0, 0};
  }
}

void HouseAds::LatePhase() {
  // Refitted every frame, so the views follow a change of screen size or safe area.
  if (canvas_) FitSafeAreas();
  const double now = engine_.Time();
  // The index moves on only past loads that are not due; after an erase the next load has slid
  // into the same slot.
  for (size_t i = 0; i < pendingLoads_.size();) {
    if (pendingLoads_[i].dueTime > now) {
      ++i;
      continue;
    }
    PendingLoad load = std::move(pendingLoads_[i]);
    pendingLoads_.erase(pendingLoads_.begin() + static_cast<std::ptrdiff_t>(i));
    const bool filled = Fills();
    if (load.banner) {
      Post({filled ? AdsEvent::Kind::BannerLoaded : AdsEvent::Kind::BannerError, load.placement,
            filled ? "" : "NO_FILL", filled ? "" : "no house banner to show"});
    } else {
      // The ad can be shown from this moment, before the listener hears AdLoaded. A banner
      // differs: its flag is set on delivery.
      if (filled) loaded_.insert(load.placement);
      Post({filled ? AdsEvent::Kind::AdLoaded : AdsEvent::Kind::AdFailedToLoad, load.placement,
            filled ? "" : "NO_FILL", filled ? "" : "no house ad to show"});
    }
  }
  if (!showing_.empty() && rewarded_ && secondsLeft_ > 0) {
    // Computed from the start time rather than counted down, so slow frames lose nothing: started
    // at 10.0, at 12.3 two whole seconds have passed and 3 are left.
    const int left = kRewardedSeconds - static_cast<int>(std::floor(now - showStartedAt_));
    if (left != secondsLeft_) {
      // A long frame can overshoot: 9 seconds after the start gives -4, clamped to 0 so that the
      // switch to the close button below still happens.
      secondsLeft_ = std::max(left, 0);
      if (eng::Text* t = countdown_.Get())
        t->text = secondsLeft_ > 0 ? "Reward in " + std::to_string(secondsLeft_) + " s" : "Reward earned";
      if (secondsLeft_ == 0) {
        if (eng::Object* s = skipButton_.Get()) s->SetActive(false);
        if (eng::Object* c = closeButton_.Get()) c->SetActive(true);
      }
    }
  }
}

// Colours are copied into the components here, so changing HouseAds::colours afterwards does not
// repaint a canvas that exists.
void HouseAds::BuildCanvas() {
  if (canvas_) return;
  eng::Object* root = engine_.CreateRoot("HouseAds");
  engine_.DontDestroyOnLoad(root);
  root->AddComponent<eng::Canvas>()->sortingOrder = 1000;  // above every panel, as an SDK's view is
  canvas_ = root;
  root->rect.Stretch();

  // What the ads show keeps inside the safe area, as an SDK's views do; the dim covers it all.
  eng::Object* bannerSafe = root->CreateChild("safeArea");
  safeAreas_.push_back(bannerSafe);
  eng::Object* banner = bannerSafe->CreateChild("houseBanner");
  banner->rect.Place({0.5f, 1}, {0, -10}, {1000, 150});  // a phone banner's 50 points, scaled
  banner->AddComponent<eng::Image>()->color = colours.banner;
  AddLabel(*banner, "Text", "Tessellane  \u2022  500 picture puzzles", 40, colours.onBanner);
  banner->SetActive(false);
  banner_ = banner;

  eng::Object* overlay = root->CreateChild("houseAdOverlay");
  overlay->rect.Stretch();
  overlay->AddComponent<eng::Image>()->color = colours.backdrop;
  eng::Object* overlaySafe = overlay->CreateChild("safeArea");
  safeAreas_.push_back(overlaySafe);
  eng::Object* card = overlaySafe->CreateChild("card");
  card->rect.Place({0.5f, 0.5f}, {0, -100}, {900, 700});
  card->AddComponent<eng::Image>()->color = colours.card;
  eng::Object* title = card->CreateChild("title");
  title->rect.Place({0.5f, 0}, {0, 60}, {860, 160});
  auto* titleText = title->AddComponent<eng::Text>();
  titleText->text = "Tessellane";
  titleText->fontSize = 96;
  titleText->bold = true;
  titleText->color = colours.title;
  eng::Object* line = card->CreateChild("line");
  line->rect.Place({0.5f, 0.5f}, {0, 0}, {860, 200});
  auto* lineText = line->AddComponent<eng::Text>();
  lineText->text = "House ad: every picture starts as a grid of numbers.";
  lineText->fontSize = 48;
  lineText->color = colours.text;
  eng::Object* countdown = overlaySafe->CreateChild("countdown");
  countdown->rect.Place({0.5f, 1}, {0, -420}, {900, 100});
  countdown_ = AddLabel(*countdown, "Text", "", 56, colours.onBackdrop);
  eng::Engine* e = &engine_;
  // The handlers capture the engine and look the service up on each click instead of holding this,
  // so a click that finds no HouseAds does nothing.
  skipButton_ = AddButton(*overlaySafe, "skipButton", "Skip", {0.5f, 1}, {0, -200}, {360, 140}, "HouseAds.Skip", [e] {
    if (auto* ads = e->GetService<HouseAds>()) ads->Skip();
  });
  closeButton_ = AddButton(*overlaySafe, "closeButton", "\u2715", {1, 0}, {-40, 40}, {140, 140}, "HouseAds.Close", [e] {
    if (auto* ads = e->GetService<HouseAds>()) ads->Close();
  });
  overlay->SetActive(false);
  overlay_ = overlay;
  // Fits the new areas at once instead of leaving them unfitted until the next LatePhase.
  FitSafeAreas();
}

// The overlay is reused, so each part is set again: a finished rewarded ad leaves the close button
// visible and the text at "Reward earned".
void HouseAds::ShowOverlay(bool rewarded) {
  BuildCanvas();
  if (eng::Object* o = overlay_.Get()) o->SetActive(true);
  if (eng::Object* s = skipButton_.Get()) s->SetActive(rewarded);
  if (eng::Object* c = closeButton_.Get()) c->SetActive(!rewarded);
  // This switches the label's own "Text" child, not the "countdown" object around it.
  if (eng::Object* c = countdown_ ? countdown_->gameObject() : nullptr) c->SetActive(rewarded);
  if (eng::Text* t = countdown_.Get()) t->text = rewarded ? "Reward in " + std::to_string(kRewardedSeconds) + " s" : "";
}

// ---- ScriptedAdsSdk ----

void ScriptedAdsSdk::Initialize(const std::string& gameId, bool testMode, Listener listener) {
  // Posts no answer, so the double stays uninitialised until CompleteInitialization(true) is
  // called and delivered.
  AdsSdk::Initialize(gameId, testMode, std::move(listener));
  initializations.push_back(gameId);
}

// Unlike HouseAds, this neither requires a loaded banner nor posts BannerShown.
void ScriptedAdsSdk::BannerShow(const std::string&) {
  ++bannerShows;
  bannerShowing_ = true;
}

void ScriptedAdsSdk::BannerHide(bool destroy) {
  ++bannerHides;
  bannerShowing_ = false;
  if (destroy) bannerLoaded_ = false;
}

// A failure leaves initialized_ false, since only InitializationComplete sets it on delivery.
void ScriptedAdsSdk::CompleteInitialization(bool ok) {
  if (ok) Post({AdsEvent::Kind::InitializationComplete});
  else Post({AdsEvent::Kind::InitializationFailed, "", "INTERNAL_ERROR", "scripted failure"});
}

// Does not check that the placement was ever requested, so a test can send answers nobody asked
// for.
void ScriptedAdsSdk::FinishLoad(const std::string& placement, bool filled) {
  Post({filled ? AdsEvent::Kind::AdLoaded : AdsEvent::Kind::AdFailedToLoad, placement, filled ? "" : "NO_FILL",
        filled ? "" : "scripted no fill"});
}

void ScriptedAdsSdk::FinishBannerLoad(bool filled) {
  Post({filled ? AdsEvent::Kind::BannerLoaded : AdsEvent::Kind::BannerError, "", filled ? "" : "NO_FILL",
        filled ? "" : "scripted no fill"});
}

void ScriptedAdsSdk::FailShow(const std::string& placement) {
  Post({AdsEvent::Kind::ShowFailure, placement, "NOT_READY", "scripted show failure"});
}

// Sends ShowComplete alone; the double posts no ShowStart before it.
void ScriptedAdsSdk::CompleteShow(const std::string& placement, AdsCompletion completion) {
  AdsEvent e{AdsEvent::Kind::ShowComplete, placement};
  e.completion = completion;
  Post(std::move(e));
}

}  // namespace plat
