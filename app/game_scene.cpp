#include "app/game_scene.h"

#include "app/screen_flow.h"
#include "board/board_keeper.h"
#include "board/board_template.h"
#include "board/button_handler.h"
#include "board/dpad_controls.h"
#include "board/drag_counter.h"
#include "board/game_manager.h"
#include "board/problem_notices.h"
#include "board/puzzle_screenshot.h"
#include "content/art_styles.h"
#include "engine/audio_source.h"
#include "engine/ui_components.h"
#include "progress/model/coin_manager.h"
#include "progress/model/txt_operations.h"
#include "services/daily_reward_manager.h"
#include "services/gem_timer.h"
#include "services/notification_manager.h"
#include "services/ads_manager.h"
#include "services/social_init.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/arrow_animation_script.h"
#include "shell/bring_image_to_center.h"
#include "shell/localization_manager.h"
#include "shell/safe_area_adjuster.h"
#include "services/purchase_delivery.h"
#include "shell/selection_ring.h"
#include "shell/sound_manager.h"
#include "shell/sounds.h"
#include "tutorial/tutorial_manager.h"

namespace tess {

namespace {

using look::kInk;
using look::kSurface;

eng::Object* Place(eng::Object& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place(anchor, position, size);
  return o;
}

eng::Text* AddText(eng::Object& o, const std::string& text, float size, eng::Color color, bool bold = true) {
  auto* t = o.AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  t->wrap = false;
  return t;
}

// A rounded button with a glyph or word on it.
eng::Button* GlyphButton(eng::Object& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                         const std::string& glyph, eng::Color fill, eng::Color ink, const std::string& handlerName,
                         std::function<void()> handler) {
  eng::Object* o = Place(parent, name, anchor, position, size);
  auto* image = o->AddComponent<eng::Image>();
  image->color = fill;
  image->sprite = look::ButtonSprite();
  auto* button = o->AddComponent<eng::Button>();
  button->onClick.Add(handlerName, std::move(handler));
  eng::Object* label = o->CreateChild("label");
  label->rect.Stretch();
  AddText(*label, glyph, size.y * 0.42f, ink);
  return button;
}

// A top-bar button: the look's rounded button with one of the game's icons on it.
eng::Button* IconButton(eng::Object& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position, look::Icon icon,
                        const std::string& handlerName, std::function<void()> handler) {
  eng::Object* o = Place(parent, name, anchor, position, {look::kMinTap, look::kMinTap});
  auto* image = o->AddComponent<eng::Image>();
  image->color = look::kSurface;
  image->sprite = look::ButtonSprite();
  auto* button = o->AddComponent<eng::Button>();
  button->onClick.Add(handlerName, std::move(handler));
  eng::Object* glyph = Place(*o, "icon", {0.5f, 0.5f}, {0, 0}, {72, 72});
  glyph->AddComponent<eng::Image>()->sprite = look::IconSprite(icon);
  return button;
}

// Counter chip: the currency's icon on the left, its amount centred in the room beside it.
// Long amounts shrink to fit rather than run into the icon.
// The icon and margins leave the amount room for four digits at the counter size.
constexpr float kChipWidth = 184, kChipHeight = 100, kChipIcon = 40, kChipPad = 10, kChipGap = 2;
eng::Text* Counter(eng::Object& bar, const char* name, float x, look::Icon icon) {
  eng::Object* chip = Place(bar, name, {0.5f, 0.5f}, {x, 0}, {kChipWidth, kChipHeight});
  auto* tile = chip->AddComponent<eng::Image>();
  tile->color = look::kSurface;
  tile->sprite = look::TileSprite();
  eng::Object* glyph = Place(*chip, "icon", {0, 0.5f}, {kChipPad, 0}, {kChipIcon, kChipIcon});  // Place pivots on the anchor
  glyph->AddComponent<eng::Image>()->sprite = look::IconSprite(icon);
  // Digits have side bearings of their own: the value needs less margin than the icon.
  const float valueRight = kChipPad - 4;
  const float valueWidth = kChipWidth - (kChipPad + kChipIcon + kChipGap) - valueRight;
  eng::Object* value = Place(*chip, "value", {1, 0.5f}, {-valueRight, 0}, {valueWidth, 90});
  value->rect.pivot = {1, 0.5f};
  eng::Text* text = AddText(*value, "0", look::kCounter, look::kInk);
  text->alignment = eng::TextAnchor::MiddleCenter;
  text->bestFit = true;
  text->minSize = 20;
  return text;
}

// The time to the next gem, under the gem counter, after a label that says what it counts
// down to; hidden while the gems are full. Ink on the paper: the gem colour is too faint there
// for small text.
eng::Text* GemCountdown(eng::Object& bar, float x) {
  constexpr float kWidth = 260;
  eng::Object* o = Place(bar, "gemTimerText", {0.5f, 0.5f}, {x, kChipHeight / 2 + 26}, {kWidth, 44});
  eng::Text* text = AddText(*o, "", look::kLabel, look::kInk);
  text->alignment = eng::TextAnchor::MiddleRight;
  eng::Object* label = Place(*o, "gemTimerLabel", {0.5f, 0.5f}, {0, 0}, {kWidth, 44});
  eng::Text* caption = AddText(*label, "Next gem", 28, look::kInk, false);
  caption->alignment = eng::TextAnchor::MiddleLeft;
  o->SetActive(false);
  return text;
}

// The tutorial's pointer on a tool button: an arrow above it that bobs, kept as the button's
// first child and hidden until a tutorial step asks for that tool.
void AddToolPointer(eng::Object& button) {
  eng::Object* pointer = button.CreateChild("pointer");
  pointer->SetSiblingIndex(0);
  pointer->rect.Place({0.5f, 0}, {0, -24}, {110, 110});
  pointer->rect.pivot = {0.5f, 1};
  auto* arrow = pointer->AddComponent<eng::Image>();
  arrow->sprite = look::IconMono(look::Icon::ArrowDown);
  arrow->color = look::kAccent;
  arrow->raycastTarget = false;
  auto* bob = pointer->AddComponent<eng::Animator>();
  bob->states["Point"] = eng::Animator::State{{{0, {1, 1}, 1, {0, 0}}, {0.4f, {1, 1}, 1, {0, 18}}, {0.8f, {1, 1}, 1, {0, 0}}}, true};
  bob->Play("Point");
  pointer->AddComponent<ArrowAnimationScript>();  // pulses while shown
  pointer->SetActive(false);
}

}  // namespace

void GameScene::Build(eng::Engine& engine) {
  ScreenFlow::Wire();
  // Controllers first: they wake in creation order, the session controller before the rest.
  auto* gm = engine.CreateRoot("GameManager")->AddComponent<GameManager>();
  auto* handler = engine.CreateRoot("ButtonHandler")->AddComponent<ButtonHandler>();
  auto* wallet = engine.CreateRoot("CoinManager")->AddComponent<CoinManager>();
  {
    // The effects source on the sound manager's own object, the music on a looping child.
    eng::Object* soundObject = engine.CreateRoot("SoundManager");
    soundObject->AddComponent<eng::AudioSource>();
    auto* sound = soundObject->AddComponent<SoundManager>();
    auto* music = soundObject->CreateChild("bgMusic_asrc")->AddComponent<eng::AudioSource>();
    music->loop = true;
    sound->bgMusic_asrc = music;
    const GameSounds& clips = Sounds();
    sound->bgMusicClips = clips.music;
    sound->button_Clip = clips.buttonClick;
    sound->place_BOX_Clip = clips.fill;
    sound->place_X_Clip = clips.cross;
    sound->row_Column_Complete_Clip = clips.lineComplete;
    sound->puzzleReveal_Clip = clips.win;
    sound->hint_Clip = clips.hint;
    sound->reward_Clip = clips.coin;
    sound->unlock_Clip = clips.unlock;
    sound->flash_Clip = clips.flash;
  }
  auto* gemTimer = engine.CreateRoot("GemTimer")->AddComponent<GemTimer>();
  gemTimer->timeToWait = GemTimer::kRefillSeconds;
  engine.CreateRoot("NotificationManager")->AddComponent<NotificationManager>();
  engine.CreateRoot("LocalizationManager")->AddComponent<LocalizationManager>();
  BringImageToCenter::currentPuzzleSize = [] {
    GameManager* session = GameManager::instance.Get();
    return session ? session->currPuzzleSize : 0;
  };
  // A day between two daily rewards.
  engine.CreateRoot("DailyRewardManager")->AddComponent<DailyRewardManager>()->timeToWait = 24 * 60 * 60;
  engine.CreateRoot("TutorialManager")->AddComponent<TutorialManager>();
  gm->gameObject()->AddComponent<BoardKeeper>();
  engine.CreateRoot("TXT_Operations")->AddComponent<TXT_Operations>();
  // Kept across reloads: the copy a reload makes removes itself.
  engine.CreateRoot("SocialInit")->AddComponent<SocialInit>();
  engine.CreateRoot("AdsManager")->AddComponent<AdsManager>();
  auto* pictureStore = engine.CreateRoot("PuzzleScreenshot")->AddComponent<PuzzleScreenshot>();
  engine.CreateRoot("ProblemNotices")->AddComponent<ProblemNotices>();
  engine.CreateRoot("PurchaseDelivery")->AddComponent<PurchaseDelivery>();

  // The board canvas: world units, seen by an orthographic camera 10 units high.
  eng::Object* gridCanvas = engine.CreateRoot("gridCanvas");
  auto* worldCanvas = gridCanvas->AddComponent<eng::Canvas>();
  worldCanvas->mode = eng::Canvas::Mode::WorldSpace;
  worldCanvas->sortingOrder = 0;
  gridCanvas->rect.sizeDelta = {20, 10};
  auto* camera = engine.CreateRoot("BoardCamera")->AddComponent<eng::Camera>();
  camera->orthographicSize = 5;
  camera->targetRoot = gridCanvas;
  camera->renderToScreen = true;
  camera->gameObject()->AddComponent<SafeAreaAdjuster>();  // the board keeps clear of a notch too

  // Where the hidden picture grid of the solved board goes; no screen camera looks at it.
  eng::Object* captureCanvas = engine.CreateRoot("ScreenshotCanvas");
  auto* capture = captureCanvas->AddComponent<eng::Canvas>();
  capture->mode = eng::Canvas::Mode::WorldSpace;
  captureCanvas->rect.anchoredPosition = {100, 0};
  captureCanvas->rect.sizeDelta = {4, 4};
  eng::Object* spawn = captureCanvas->CreateChild("gridScreenshot_spawnPosition");
  spawn->rect.Stretch();
  // The capture set-up: a camera over the spawn position, framing the 2.56-unit picture grid of
  // every board size so that it fills the 256 x 256 target.
  eng::Object* captureSystem = engine.CreateRoot("screenshotSystem_Obj");
  captureSystem->SetActive(false);
  eng::Object* captureCamera = captureSystem->CreateChild("cam");
  auto* lens = captureCamera->AddComponent<eng::Camera>();
  lens->targetRoot = spawn;
  lens->targetWidth = lens->targetHeight = PuzzleScreenshot::kPictureSide;
  lens->orthographicSize = 1.28f;
  captureCamera->SetActive(false);
  pictureStore->cam = captureCamera;
  pictureStore->valueX5 = pictureStore->valueX10 = pictureStore->valueX15 = pictureStore->valueX20 =
      pictureStore->valueX25 = 1.28f;

  eng::Object* main = engine.CreateRoot("MainCanvas");
  main->tag = "mainCanvas";
  main->AddComponent<eng::Canvas>()->sortingOrder = 10;
  main->rect.Stretch();

  // Top bar: pause on the left, the three counters, settings and shop on the right.
  eng::Object* top = Place(*main, "TopBar", {0.5f, 0}, {0, 20}, {1080, 140});
  top->rect.anchorMin = {0, 0};
  top->rect.anchorMax = {1, 0};
  top->rect.pivot = {0.5f, 0};
  top->rect.sizeDelta = {0, 140};
  eng::Ref<ButtonHandler> h(handler);
  // Pause at the left edge, settings and shop at the right, the three counters centred in
  // the room between them (a spacing unit from each button and from each other).
  const float edge = look::kSpacing;  // each button's pivot is on its anchored side
  eng::Button* pause = IconButton(*top, "pauseButton", {0, 0.5f}, {edge, 0}, look::Icon::Pause,
                                  "ButtonHandler.OnClick_PAUSE_Button", [h] { if (h) h->OnClick_PAUSE_Button(); });
  pause->gameObject()->SetActive(false);
  const float step = kChipWidth + look::kSpacing;
  // The room runs from pause's right edge to the shop's left edge; on the 1080 reference width
  // it is exactly three chips and two spacings wide.
  const float middle = -(look::kMinTap + look::kSpacing) / 2;
  wallet->starsText = Counter(*top, "stars", middle - step, look::Icon::Star);
  wallet->coinsText = Counter(*top, "coins", middle, look::Icon::Coin);
  wallet->gemsText = Counter(*top, "gems", middle + step, look::Icon::Gem);
  gemTimer->gemTimerText = GemCountdown(*top, middle + step);
  IconButton(*top, "settingsButton", {1, 0.5f}, {-edge, 0}, look::Icon::Gear,
             "ButtonHandler.OnClick_SETTINNGS_Button", [h] { if (h) h->OnClick_SETTINNGS_Button(); });
  handler->shopButton = IconButton(*top, "shopButton", {1, 0.5f}, {-edge - look::kMinTap - look::kSpacing, 0},
                                   look::Icon::Shop, "ButtonHandler.OnCLick_SHOP_Button",
                                   [h] { if (h) h->OnCLick_SHOP_Button(); });

  // Play controls at the bottom, above the banner's room: the fill and cross tools (touch) and
  // the D-pad's place.
  constexpr float kBannerRoom = 170;
  eng::Object* controls = Place(*main, "playControls_Panel", {0.5f, 1}, {0, -kBannerRoom}, {1080, 300});
  controls->rect.pivot = {0.5f, 1};
  controls->SetActive(false);
  eng::Object* touch = Place(*controls, "touchControls", {0.5f, 0.5f}, {0, 0}, {1080, 300});
  touch->SetActive(false);
  eng::Button* box = GlyphButton(*touch, "box_Button", {0.5f, 0.5f}, {-150, 0}, {240, 240}, "\u25A0", kSurface,
                                 kInk, "ButtonHandler.OnClick_Box_Button", [h] { if (h) h->OnClick_Box_Button(); });
  box->gameObject()->AddComponent<eng::Outline>()->effectDistance = 10;
  SelectionRing::Attach(*box->gameObject());
  AddToolPointer(*box->gameObject());
  eng::Button* cross = GlyphButton(*touch, "cross_Button", {0.5f, 0.5f}, {150, 0}, {240, 240}, "\u00D7", kSurface,
                                   kInk, "ButtonHandler.OnClick_CrossButton", [h] { if (h) h->OnClick_CrossButton(); });
  auto* crossOutline = cross->gameObject()->AddComponent<eng::Outline>();
  crossOutline->effectDistance = 10;
  crossOutline->enabled = false;
  SelectionRing::Attach(*cross->gameObject());
  AddToolPointer(*cross->gameObject());
  eng::Object* dpad = Place(*controls, "dPadControls", {0.5f, 0.5f}, {0, 0}, {1080, 300});
  dpad->SetActive(false);
  BuildDpadControls(*dpad);

  // Undo and redo, under the top bar at the right, shown with the play controls.
  auto* keeper = gm->gameObject()->GetComponent<BoardKeeper>();
  eng::Ref<BoardKeeper> k(keeper);
  eng::Object* history = Place(*main, "historyButtons", {1, 0}, {-look::kSpacing, 180}, {2 * look::kMinTap + look::kSpacing, look::kMinTap});
  history->rect.pivot = {1, 0};
  keeper->undoButton = GlyphButton(*history, "undoButton", {0, 0.5f}, {0, 0}, {look::kMinTap, look::kMinTap}, "\u21B6", kSurface, kInk,
                                   "BoardKeeper.Undo", [k] { if (k) k->Undo(); });
  keeper->redoButton = GlyphButton(*history, "redoButton", {1, 0.5f}, {0, 0}, {look::kMinTap, look::kMinTap}, "\u21B7", kSurface, kInk,
                                   "BoardKeeper.Redo", [k] { if (k) k->Redo(); });
  keeper->historyButtons = history;
  history->SetActive(false);

  eng::Object* cheat = Place(*main, "cheatButton", {0, 1}, {80, -340 - kBannerRoom}, {140, 100});
  cheat->AddComponent<eng::Image>()->color = kSurface;
  cheat->AddComponent<eng::Button>();
  AddText(*cheat, "cheat", 32, kInk, false);
  cheat->SetActive(false);
  // Hint mode's instruction, on a tile of its own beside undo and redo: in the row between
  // the top bar and the board, so it covers no cell and no clue at any screen shape. It leaves
  // room before undo for the zoomed board's Fit button, and takes two lines where one is short.
  const float historyWidth = 2 * look::kMinTap + look::kSpacing, fitRoom = look::kMinTap + look::kSpacing;
  const float hintsWidth = 744 - fitRoom;
  eng::Object* hintsText = Place(*main, "hintsUsageDescription", {1, 0},
                                 {-2 * look::kSpacing - historyWidth - fitRoom, 190}, {hintsWidth, 100});
  hintsText->rect.pivot = {1, 0};
  auto* hintsTile = hintsText->AddComponent<eng::Image>();
  hintsTile->color = kSurface;
  hintsTile->sprite = look::TileSprite();
  hintsTile->raycastTarget = false;
  eng::Object* hintsLabel = Place(*hintsText, "label", {0.5f, 0.5f}, {0, 0}, {hintsWidth - 2 * look::kSpacing, 90});
  eng::Text* hintsLine = AddText(*hintsLabel, "Tap a row or column clue to reveal its line", look::kLabel, kInk, false);
  hintsLine->alignment = eng::TextAnchor::MiddleCenter;
  hintsLine->wrap = true;
  hintsLine->bestFit = true;
  hintsLine->minSize = 20;
  hintsText->SetActive(false);
  eng::Object* banner = Place(*main, "bannerBorder", {0.5f, 1}, {0, 0}, {1080, kBannerRoom});
  banner->rect.pivot = {0.5f, 1};
  banner->AddComponent<eng::Image>()->color = kSurface;
  banner->SetActive(false);

  // Everything the scene puts on the main canvas keeps clear of a notch, rounded corners and
  // a home bar (panels get the same when they open).
  for (auto& child : main->Children()) child->AddComponent<SafeAreaAdjuster>();

  // The drag counter's label follows the finger anywhere on the screen: placed by the counter in
  // the canvas's own units, outside the safe-area fitting; it takes no taps.
  eng::Object* dragLabel = Place(*main, "dragCounterLabel", {0, 0}, {0, 0}, {130, 96});
  dragLabel->rect.pivot = {0.5f, 0.5f};
  auto* dragTile = dragLabel->AddComponent<eng::Image>();
  dragTile->color = look::kPrimary;
  dragTile->sprite = look::TileSprite();
  dragTile->raycastTarget = false;
  eng::Object* dragValue = Place(*dragLabel, "value", {0.5f, 0.5f}, {0, 0}, {120, 90});
  eng::Text* dragText = AddText(*dragValue, "", look::kCounter, kSurface);
  dragText->alignment = eng::TextAnchor::MiddleCenter;
  dragText->raycastTarget = false;
  dragLabel->SetActive(false);
  auto* dragCounter = engine.CreateRoot("DragCounter")->AddComponent<DragCounter>();
  dragCounter->label = dragLabel;
  dragCounter->labelText = dragText;

  gm->pauseButton = pause->gameObject();
  gm->cheatButton = cheat;
#ifndef NDEBUG
  gm->isDebugBuild = true;  // the cheat that solves the board is for development builds only
#endif
  gm->playControls_Panel = controls;
  gm->touchControls = touch;
  gm->dPadControls = dpad;
  gm->box_Button = box->gameObject();
  gm->cross_Button = cross->gameObject();
  gm->gridScreenshot_spawnPosition = spawn;
  gm->screenshotSystem_Obj = captureSystem;
  // The picture sprites of the seven art styles: each slot is drawn when a reveal first needs it.
  for (auto* list : {&gm->colorfulSprites_WM1, &gm->colorfulSprites_WM2, &gm->colorfulSprites_WM3,
                     &gm->colorfulSprites_WM4, &gm->colorfulSprites_WM5, &gm->colorfulSprites_WM6,
                     &gm->colorfulSprites_WM7})
    list->assign(kArtCodeCount, nullptr);
  gm->hintsUsageDescription = hintsText;
  gm->gameCanvas = gridCanvas;
  gm->mainCanvas = main;
  gm->bannerBorder = banner;
  for (int n : BoardTemplate::kSides) {
    gm->grids_for_screenshot.push_back(BoardTemplate::PictureGridPath(n));
    handler->grids.push_back(BoardTemplate::BoardPath(n));
  }
  handler->gridCanvas = gridCanvas;
}

}  // namespace tess
