// The main menu's template: the title, four mode cards (icon, name, a line about the mode, the
// lock), the daily reward button, and the modes-unlocked animation.
#include "progress/main_menu_ui.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

namespace {

constexpr float kTopBar = 180;  // the counters stay in view above the menu
constexpr eng::Vec2 kCard{936, 240};
constexpr float kCardGap = 36, kFirstCard = 250;
constexpr float kIconFrame = 184, kIcon = 168;

// What Card hands back for the panel's fields. `locks` holds the objects to hide once the mode is
// open and stays empty for a card that is not lockable.
struct ModeCard {
  eng::Button* button;
  eng::Image* icon;
  std::vector<eng::Ref<eng::Object>> locks;
};

eng::Object* At(eng::Object& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place(anchor, position, size);
  return o;
}

// One line of text anchored halfway down the parent's left edge, so x counts from the left and y
// from the middle. With wrapping off and best fit on, a text too long for `width` shrinks, down to
// 60 % of `size`, instead of breaking into a second line.
eng::Text* LeftText(eng::Object& parent, const char* name, const std::string& text, float size, bool bold,
                    float x, float y, float width, float height) {
  eng::Text* t = panel_parts::Label(parent, name, text, size, bold, {0, 0}, {width, height});
  t->gameObject()->rect.Place({0, 0.5f}, {x, y}, {width, height});
  t->alignment = eng::TextAnchor::MiddleLeft;
  t->wrap = false;
  t->bestFit = true;
  t->minSize = size * 0.6f;
  return t;
}

// Builds one mode card, with its lock objects if it is lockable. It does not decide whether the
// mode is open: MainMenu_UI::Start sets the button and the locks from the stored progress.
ModeCard Card(eng::Object& root, int index, const char* buttonName, const char* iconName, const char* title,
              const char* line, look::Icon glyph, bool lockable, const std::string& handlerName,
              std::function<void()> handler) {
  // Cards step by 240 + 36 = 276 units, so indexes 0 to 3 start at 250, 526, 802 and 1078. The
  // pivot on the top edge makes y the top of the card.
  const float y = kFirstCard + index * (kCard.y + kCardGap);
  eng::Object* card = At(root, buttonName, {0.5f, 0}, {0, y}, kCard);
  card->rect.pivot = {0.5f, 0};
  auto* surface = card->AddComponent<eng::Image>();
  surface->sprite = look::TileSprite();
  surface->color = look::kSurface;
  auto* button = card->AddComponent<eng::Button>();
  button->onClick.Add(handlerName, std::move(handler));

  // The margin at the frame's left equals the one above and below it: (240 - 184) / 2 = 28.
  const float pad = (kCard.y - kIconFrame) / 2;
  eng::Object* frame = At(*card, "iconFrame", {0, 0.5f}, {pad, 0}, {kIconFrame, kIconFrame});
  auto* frameImage = frame->AddComponent<eng::Image>();
  frameImage->sprite = look::TileSprite();
  frameImage->color = look::kSurfaceAlt;
  // The frame and the icon take no raycasts, so a tap on them goes to the card's button.
  frameImage->raycastTarget = false;
  eng::Object* iconObject = At(*frame, iconName, {0.5f, 0.5f}, {0, 0}, {kIcon, kIcon});
  auto* icon = iconObject->AddComponent<eng::Image>();
  icon->sprite = look::IconSprite(glyph);
  icon->preserveAspect = true;
  icon->raycastTarget = false;

  const float textX = pad + kIconFrame + look::kPanelPadding;
  // Room is left at the right for the 96 wide lock badge, its padding and a gap. The tutorial card
  // has no badge but keeps the same text width as the others.
  const float textWidth = kCard.x - textX - look::kPanelPadding - 96 - look::kSpacing;
  LeftText(*card, "title", title, look::kTitle, true, textX, -34, textWidth, 80);
  eng::Text* about = LeftText(*card, "description", line, look::kLabel, false, textX, 40, textWidth, 56);
  about->color = look::kInkSoft;

  ModeCard out{button, icon, {}};
  if (lockable) {
    // A locked card keeps its full colours: the padlock and "Locked" say it is shut, and text
    // faded to 40 % would read at under 2 : 1.
    button->disabledAlpha = 1;
    // The lock badge and the line that says how to open the mode; hidden once it is open.
    eng::Object* lock = At(*card, "lockIcon", {1, 0.5f}, {-look::kPanelPadding, -20}, {96, 96});
    auto* lockImage = lock->AddComponent<eng::Image>();
    lockImage->sprite = look::IconSprite(look::Icon::Lock);
    lockImage->raycastTarget = false;
    eng::Text* hint = panel_parts::Label(*card, "lockText", "Locked", look::kLabel, true, {0, 0}, {160, 44});
    // Shifted right by (160 - 96) / 2 = 32, so the wider label is centred under the badge.
    hint->gameObject()->rect.Place({1, 0.5f}, {-look::kPanelPadding + 32, 56}, {160, 44});
    hint->color = look::kInkSoft;
    // While locked, a tap on the card says how to open it instead of doing nothing.
    eng::Object* reason = At(*card, "lockReason", {0.5f, 0.5f}, {0, 0}, kCard);
    // A clear image as large as the card catches the tap while this object is active. The handler
    // is static, so it needs no reference to the panel.
    reason->AddComponent<eng::Image>()->color = eng::Color::Clear();
    reason->AddComponent<eng::Button>()->onClick.Add("MainMenu_UI.OnClick_LOCKED_Mode", [] { MainMenu_UI::OnClick_LOCKED_Mode(); });
    out.locks = {lock, hint->gameObject(), reason};
  }
  return out;
}

}  // namespace

void MainMenu_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    auto* panel = root.AddComponent<MainMenu_UI>();
    // The handlers hold this reference instead of the raw pointer, and `bind` resolves it at each
    // tap: once the panel is gone, a tap does nothing.
    eng::Ref<MainMenu_UI> self(panel);
    root.rect.Stretch();
    // Shrinking the stretched rect by 180 takes 90 off each end; moving it down by 90 then leaves
    // the full 180 free at the top and the bottom edge where it was.
    root.rect.anchoredPosition = {0, kTopBar / 2};
    root.rect.sizeDelta = {0, -kTopBar};
    root.AddComponent<eng::Image>()->color = look::kBackground;

    eng::Text* title = panel_parts::Label(root, "title", "Tessellane", look::kHeading, true, {0, 0}, {900, 110});
    title->gameObject()->rect.Place({0.5f, 0}, {0, 40}, {900, 110});
    title->gameObject()->rect.pivot = {0.5f, 0};
    eng::Text* sub = panel_parts::Label(root, "subtitle", "Choose a mode", look::kBody, false, {0, 0}, {900, 60});
    sub->gameObject()->rect.Place({0.5f, 0}, {0, 150}, {900, 60});
    sub->gameObject()->rect.pivot = {0.5f, 0};
    sub->color = look::kInkSoft;
    panel->subtitleText = sub;

    auto bind = [self](void (MainMenu_UI::*fn)()) {
      return [self, fn] {
        if (MainMenu_UI* m = self.Get()) (m->*fn)();
      };
    };
    ModeCard tutorial = Card(root, 0, "tutorialButton", "tutorialIconImage", "Tutorial", "Learn to play in two puzzles",
                             look::Icon::Hint, false, "MainMenu_UI.OnClick_TUTORIAL_Button",
                             bind(&MainMenu_UI::OnClick_TUTORIAL_Button));
    ModeCard easy = Card(root, 1, "easyButton", "easyIconImage", "Easy", "Relaxed puzzles to start with",
                         look::Icon::Star, true, "MainMenu_UI.OnClick_EASY_Button", bind(&MainMenu_UI::OnClick_EASY_Button));
    ModeCard medium = Card(root, 2, "mediumButton", "mediumIconImage", "Medium", "A step up: more to think through",
                           look::Icon::Star, true, "MainMenu_UI.OnClick_MEDIUM_Button",
                           bind(&MainMenu_UI::OnClick_MEDIUM_Button));
    ModeCard hard = Card(root, 3, "hardButton", "hardIconImage", "Hard", "The toughest puzzles", look::Icon::Star, true,
                         "MainMenu_UI.OnClick_HARD_Button", bind(&MainMenu_UI::OnClick_HARD_Button));
    // Start finds the cards through these fields. The tutorial hands over just its icon, as it has
    // no lock to switch.
    panel->tutorialIconImage = tutorial.icon;
    panel->easyIconImage = easy.icon;
    panel->mediumIconImage = medium.icon;
    panel->hardIconImage = hard.icon;
    panel->easyButton = easy.button;
    panel->mediumButton = medium.button;
    panel->hardButton = hard.button;
    panel->lockSystem_EASY = easy.locks;
    panel->lockSystem_MEDIUM = medium.locks;
    panel->lockSystem_HARD = hard.locks;

    // Four steps of 276 from 250 give 1354, the last card's end at 1318 plus one gap; 40 more put
    // the button at 1394.
    const float rewardY = kFirstCard + 4 * (kCard.y + kCardGap) + 40;
    eng::Button* reward = panel_parts::TextButton(root, "rewardButton", "Daily reward", false, {0, 0}, {560, 140},
                                                  "MainMenu_UI.OnCLick_Reward_Button",
                                                  bind(&MainMenu_UI::OnCLick_Reward_Button));
    reward->gameObject()->rect.Place({0.5f, 0}, {0, rewardY}, {560, 140});
    reward->gameObject()->rect.pivot = {0.5f, 0};
  });

  // A ring that swells and fades where the Easy card's lock was, inside the card.
  engine.RegisterTemplate(kUnlockAnimPath, [](eng::Object& root) {
    root.rect.Stretch();
    // The ring's centre lies half the badge's 96 units, 48, in from the padding, and the middle
    // pivot lets it grow evenly to all sides.
    eng::Object* ring = At(root, "ring", {1, 0.5f}, {-look::kPanelPadding - 48, 0}, {kCard.y, kCard.y});
    ring->rect.pivot = {0.5f, 0.5f};
    auto* ringImage = ring->AddComponent<eng::Image>();
    ringImage->sprite = look::CircleSprite();
    ringImage->color = look::kAccent;
    ringImage->raycastTarget = false;
    auto* ringAnim = ring->AddComponent<eng::Animator>();
    // Grows from 0.3 of its size, 72 of 240 units, to full size at time 1.2 while the opacity
    // falls from 0.9 to 0, so the ring ends invisible.
    ringAnim->states["Unlock"].keys = {{0, {0.3f, 0.3f}, 0.9f, {0, 0}}, {1.2f, {1, 1}, 0, {0, 0}}};
    ringAnim->Play("Unlock");
  });
}

}  // namespace tess
