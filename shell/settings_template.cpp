// The settings panel's template: the two control schemes with a mark on the chosen one, the
// music and effects switches with their on and off looks, the shop and help buttons, the version.
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"
#include "shell/settings_ui.h"

namespace tess {

namespace {

constexpr eng::Vec2 kCard{880, 1684};
constexpr float kTop = -kCard.y / 2, kPad = look::kPanelPadding;
constexpr float kColumn = 190;  // the two columns' centres, left and right of the middle
constexpr eng::Vec2 kOption{340, 140}, kSwitch{340, 190};
constexpr float kSwitchY = -152;
constexpr eng::Vec2 kComfortTile{380, 120};
constexpr float kComfortColumn = kComfortTile.x / 2 + look::kSpacing / 2;

eng::Object* Image(eng::Object& parent, const char* name, eng::Vec2 at, eng::Vec2 size, eng::SpritePtr sprite,
                   eng::Color colour = eng::Color::White()) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, at, size);
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = std::move(sprite);
  image->color = colour;
  image->raycastTarget = false;
  image->preserveAspect = true;
  return o;
}

// The mark of the chosen scheme: the selected-tool ring round the option and a tick on its corner.
eng::Object* SelectedMark(eng::Object& option) {
  eng::Object* mark = option.CreateChild("selected");
  mark->rect.Stretch(-look::kSelectionRingGap);
  auto* ring = mark->AddComponent<eng::Image>();
  ring->sprite = look::SelectionRingSprite();
  ring->color = look::kPrimary;
  ring->raycastTarget = false;
  Image(*mark, "tick", {kOption.x / 2 - 6, -kOption.y / 2 + 6}, {56, 56}, look::IconSprite(look::Icon::Tick));
  return mark;
}

// A switch: a tile button with the icon and the label; on = the icon in the primary colour,
// off = the icon faded with a cross over it.
eng::Button* Switch(eng::Object& card, const char* name, const char* label, look::Icon icon, float x,
                    const std::string& handler, std::function<void()> fn, eng::Ref<eng::Object>& on,
                    eng::Ref<eng::Object>& off) {
  eng::Object* o = card.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, {x, kSwitchY}, kSwitch);
  auto* tile = o->AddComponent<eng::Image>();
  tile->sprite = look::TileSprite();
  tile->color = look::kSurfaceAlt;
  auto* button = o->AddComponent<eng::Button>();
  button->onClick.Add(handler, std::move(fn));
  on = Image(*o, "onImage", {0, -24}, {96, 96}, look::IconMono(icon), look::kPrimary);
  eng::Object* offLook = Image(*o, "offImage", {0, -24}, {96, 96}, look::IconMono(icon), look::kInkSoft.WithAlpha(0.45f));
  Image(*offLook, "cross", {0, 0}, {96, 96}, look::IconMono(look::Icon::Cross), look::kDanger);
  offLook->SetActive(false);
  off = offLook;
  eng::Text* text = panel_parts::Label(*o, "label", label, look::kLabel, true, {0, 58}, {kSwitch.x - 24, 48});
  text->raycastTarget = false;
  return button;
}

// An outlined button with a smaller label (set by the panel) that wraps if it must.
eng::Text* ComfortTile(eng::Object& card, const char* name, eng::Vec2 at, const std::string& handler,
                       std::function<void()> fn) {
  eng::Button* b = panel_parts::TextButton(card, name, "", false, at, kComfortTile, handler, std::move(fn));
  eng::Text* text = nullptr;
  for (auto& child : b->gameObject()->Children())
    if (auto* t = child->GetComponent<eng::Text>()) text = t;
  if (text) {
    text->fontSize = look::kLabel;
    text->gameObject()->rect.Stretch(look::kSpacing);  // clear of the outline, wrapping if long
  }
  return text;
}

}  // namespace

void Settings_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    root.rect.Stretch();
    eng::Ref<Settings_UI> panel(root.AddComponent<Settings_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), kCard);
    panel->anim = panel_parts::PopAnimator(*card, kSettingsCloseState, kSettingsCloseDelay);
    const float headerY = kTop + kPad + look::kMinTap / 2;
    panel_parts::Label(*card, "title", "Settings", look::kHeading, true, {0, headerY}, {500, 100});
    panel_parts::TextButton(*card, "backButton", "\u2190", false, {-kCard.x / 2 + kPad + look::kMinTap / 2, headerY},
                            {look::kMinTap, look::kMinTap}, "Settings_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });

    eng::Text* controls = panel_parts::Label(*card, "controlsLabel", "Controls", look::kLabel, false,
                                             {0, headerY + 120}, {kCard.x - 2 * kPad, 48});
    controls->color = look::kInkSoft;
    const float optionY = headerY + 120 + 40 + kOption.y / 2;
    eng::Button* touch = panel_parts::TextButton(*card, "touchControls_Button", "Touch", false, {-kColumn, optionY},
                                                 kOption, "Settings_UI.OnClick_TOUCH_CONTROLS", [panel] {
                                                   if (panel) panel->OnClick_TOUCH_CONTROLS();
                                                 });
    eng::Button* dpad = panel_parts::TextButton(*card, "dPadControls_Button", "D-pad", false, {kColumn, optionY},
                                                kOption, "Settings_UI.OnClick_DPAD_CONTROLS", [panel] {
                                                  if (panel) panel->OnClick_DPAD_CONTROLS();
                                                });
    panel->dPadControls_Button = dpad;
    panel->touchControls_SelectedImage = SelectedMark(*touch->gameObject());
    panel->dPadControls_SelectedImage = SelectedMark(*dpad->gameObject());

    eng::Text* sound = panel_parts::Label(*card, "soundLabel", "Sound", look::kLabel, false,
                                          {0, kSwitchY - kSwitch.y / 2 - 40}, {kCard.x - 2 * kPad, 48});
    sound->color = look::kInkSoft;
    Switch(*card, "musicButton", "Music", look::Icon::Music, -kColumn, "Settings_UI.OnClick_MUSIC_",
           [panel] { if (panel) panel->OnClick_MUSIC_(); }, panel->musicOnImage, panel->musicOffImage);
    Switch(*card, "sfxButton", "Effects", look::Icon::Sound, kColumn, "Settings_UI.OnClick_SFX_",
           [panel] { if (panel) panel->OnClick_SFX_(); }, panel->sfxOnImage, panel->sfxOffImage);

    const float moreY = kSwitchY + kSwitch.y / 2 + look::kSpacing * 2 + 60;
    panel_parts::TextButton(*card, "storeButton", "Shop", false, {-kColumn, moreY}, {kOption.x, 120},
                            "Settings_UI.OnClick_STORE_Button", [panel] {
                              if (panel) panel->OnClick_STORE_Button();
                            });
    panel_parts::TextButton(*card, "helpButton", "How to play", false, {kColumn, moreY}, {kOption.x, 120},
                            "Settings_UI.OnClick_HELP_Button", [panel] {
                              if (panel) panel->OnClick_HELP_Button();
                            });
    const float lockY = moreY + 60 + look::kSpacing + 60;
    eng::Button* lock = panel_parts::TextButton(*card, "lineLockButton", "", false, {0, lockY},
                                                {kCard.x - 2 * kPad, 120}, "Settings_UI.OnClick_LINE_LOCK_", [panel] {
                                                  if (panel) panel->OnClick_LINE_LOCK_();
                                                });
    for (auto& child : lock->gameObject()->Children())
      if (auto* text = child->GetComponent<eng::Text>()) panel->lineLockText = text;
    if (!panel->lineLockText)
      if (auto* text = lock->gameObject()->GetComponent<eng::Text>()) panel->lineLockText = text;
    const float crossY = lockY + 60 + look::kSpacing + 60;
    eng::Button* cross = panel_parts::TextButton(*card, "autoCrossButton", "", false, {0, crossY},
                                                 {kCard.x - 2 * kPad, 120}, "Settings_UI.OnClick_AUTO_CROSS_", [panel] {
                                                   if (panel) panel->OnClick_AUTO_CROSS_();
                                                 });
    for (auto& child : cross->gameObject()->Children())
      if (auto* text = child->GetComponent<eng::Text>()) panel->autoCrossText = text;
    if (!panel->autoCrossText)
      if (auto* text = cross->gameObject()->GetComponent<eng::Text>()) panel->autoCrossText = text;
    // Comfort: two columns of tiles, each naming the setting and its choice.
    const float comfortY = crossY + 60 + look::kSpacing + kComfortTile.y / 2;
    panel->reduceMotionText = ComfortTile(*card, "reduceMotionButton", {-kComfortColumn, comfortY},
                                          "Settings_UI.OnClick_REDUCE_MOTION_",
                                          [panel] { if (panel) panel->OnClick_REDUCE_MOTION_(); });
    panel->controlsSideText = ComfortTile(*card, "controlsSideButton", {kComfortColumn, comfortY},
                                          "Settings_UI.OnClick_CONTROLS_SIDE_",
                                          [panel] { if (panel) panel->OnClick_CONTROLS_SIDE_(); });
    const float counterY = comfortY + kComfortTile.y / 2 + look::kSpacing + 60;
    eng::Button* counter = panel_parts::TextButton(*card, "dragCounterButton", "", false, {0, counterY},
                                                   {kCard.x - 2 * kPad, 120}, "Settings_UI.OnClick_DRAG_COUNTER_", [panel] {
                                                     if (panel) panel->OnClick_DRAG_COUNTER_();
                                                   });
    for (auto& child : counter->gameObject()->Children())
      if (auto* text = child->GetComponent<eng::Text>()) panel->dragCounterText = text;
    eng::Text* version = panel_parts::Label(*card, "versionText", "", look::kLabel, false,
                                            {0, kCard.y / 2 - kPad - 24}, {kCard.x - 2 * kPad, 48});
    version->color = look::kInkSoft;
    panel->versionText = version;
  });
}

}  // namespace tess
