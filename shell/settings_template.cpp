// The settings panel's template: a fixed header (title, back), the version at the foot, and
// between them a scrolling column of rows: the two control schemes with a mark on the chosen
// one, the music and effects switches, the shop and help buttons, the theme and the switches.
#include "engine/layout_group.h"
#include "engine/scroll_rect.h"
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
constexpr eng::Vec2 kComfortTile{380, 120};
constexpr float kComfortColumn = kComfortTile.x / 2 + look::kSpacing / 2;
constexpr float kRowWidth = kCard.x - 2 * kPad;
// The scrolling view is wider than the rows by the selection ring, so the ring is not clipped.
constexpr float kViewInset = look::kSelectionRingGap + 10;
constexpr float kHeaderY = kTop + kPad + look::kMinTap / 2;
constexpr float kVersionY = kCard.y / 2 - kPad - 24;
constexpr float kViewTop = kHeaderY + look::kMinTap / 2 + look::kSpacing;
constexpr float kViewBottom = kVersionY - 24 - look::kSpacing;

// Takes no taps, so a press on the picture reaches the button it decorates.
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

// The scrolling column the rows stack in, top to bottom; returns the column.
eng::Object* RowsView(eng::Object& card) {
  eng::Object* view = card.CreateChild("rowsView");
  view->rect.Place({0.5f, 0.5f}, {0, (kViewTop + kViewBottom) / 2},
                   {kRowWidth + 2 * kViewInset, kViewBottom - kViewTop});
  view->AddComponent<eng::Image>()->color = eng::Color::Clear();  // catches drags between rows
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  eng::Object* rows = view->CreateChild("rows");
  rows->rect.anchorMin = {0, 0};
  rows->rect.anchorMax = {1, 0};
  rows->rect.pivot = {0.5f, 0};
  rows->rect.sizeDelta = {0, 0};
  auto* column = rows->AddComponent<eng::LayoutGroup>();
  column->kind = eng::LayoutGroup::Kind::Vertical;
  column->spacing = look::kSpacing;
  column->paddingLeft = column->paddingRight = kViewInset;
  column->paddingTop = column->paddingBottom = kViewInset;
  column->childAlignment = eng::TextAnchor::UpperCenter;
  column->controlChildWidth = true;
  column->fitContent = true;
  scroll->content = rows;
  return rows;
}

// One row of the column, as wide as the column; what it holds is placed from its centre.
eng::Object* Row(eng::Object& rows, const std::string& name, float height) {
  eng::Object* row = rows.CreateChild(name);
  row->rect.sizeDelta = {kRowWidth, height};
  return row;
}

// A section's heading: a soft label over the rows that follow.
eng::Text* Heading(eng::Object& rows, const char* name, const char* text) {
  eng::Text* t = panel_parts::Label(*Row(rows, name, 48), "label", text, look::kLabel, false, {0, 0}, {kRowWidth, 48});
  t->color = look::kInkSoft;
  return t;
}

eng::Text* LabelOf(eng::Button& b) {
  for (auto& child : b.gameObject()->Children())
    if (auto* t = child->GetComponent<eng::Text>()) return t;
  return nullptr;
}

// A full-width outlined button whose label (set by the panel) names the setting and its choice.
eng::Text* SwitchRow(eng::Object& rows, const char* name, const std::string& handler, std::function<void()> fn) {
  eng::Object* row = Row(rows, std::string(name) + "Row", look::kMinTap);
  eng::Button* b = panel_parts::TextButton(*row, name, "", false, {0, 0}, {kRowWidth, look::kMinTap}, handler,
                                           std::move(fn));
  return LabelOf(*b);
}

// The mark of the chosen scheme: the selected-tool ring round the option and a tick on its corner.
eng::Object* SelectedMark(eng::Object& option) {
  eng::Object* mark = option.CreateChild("selected");
  mark->rect.Stretch(-look::kSelectionRingGap);
  auto* ring = mark->AddComponent<eng::Image>();
  ring->sprite = look::SelectionRingSprite();
  ring->color = look::kPrimary;
  ring->raycastTarget = false;
  // Mark and option share a centre, so the tick's centre is at (164, -64), 6 units in from the
  // option's top right corner at (170, -70).
  Image(*mark, "tick", {kOption.x / 2 - 6, -kOption.y / 2 + 6}, {56, 56}, look::IconSprite(look::Icon::Tick));
  return mark;
}

// A switch: a tile button with the icon and the label; on = the icon in the primary colour,
// off = the icon faded with a cross over it.
eng::Button* Switch(eng::Object& row, const char* name, const char* label, look::Icon icon, float x,
                    const std::string& handler, std::function<void()> fn, eng::Ref<eng::Object>& on,
                    eng::Ref<eng::Object>& off) {
  eng::Object* o = row.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, {x, 0}, kSwitch);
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
eng::Text* ComfortTile(eng::Object& row, const char* name, float x, const std::string& handler,
                       std::function<void()> fn) {
  eng::Button* b = panel_parts::TextButton(row, name, "", false, {x, 0}, kComfortTile, handler, std::move(fn));
  eng::Text* text = LabelOf(*b);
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
    panel_parts::Label(*card, "title", "Settings", look::kHeading, true, {0, kHeaderY}, {500, 100});
    panel_parts::TextButton(*card, "backButton", "\u2190", false, {-kCard.x / 2 + kPad + look::kMinTap / 2, kHeaderY},
                            {look::kMinTap, look::kMinTap}, "Settings_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
    eng::Object& rows = *RowsView(*card);
    panel->rowsView = rows.Parent()->GetComponent<eng::ScrollRect>();

    Heading(rows, "controlsLabel", "Controls");
    eng::Object* options = Row(rows, "controlsRow", kOption.y + 2 * look::kSelectionRingGap);
    eng::Button* touch = panel_parts::TextButton(*options, "touchControls_Button", "Touch", false, {-kColumn, 0},
                                                 kOption, "Settings_UI.OnClick_TOUCH_CONTROLS", [panel] {
                                                   if (panel) panel->OnClick_TOUCH_CONTROLS();
                                                 });
    eng::Button* dpad = panel_parts::TextButton(*options, "dPadControls_Button", "D-pad", false, {kColumn, 0},
                                                kOption, "Settings_UI.OnClick_DPAD_CONTROLS", [panel] {
                                                  if (panel) panel->OnClick_DPAD_CONTROLS();
                                                });
    panel->dPadControls_Button = dpad;
    panel->touchControls_SelectedImage = SelectedMark(*touch->gameObject());
    panel->dPadControls_SelectedImage = SelectedMark(*dpad->gameObject());

    Heading(rows, "soundLabel", "Sound");
    eng::Object* sound = Row(rows, "soundRow", kSwitch.y);
    Switch(*sound, "musicButton", "Music", look::Icon::Music, -kColumn, "Settings_UI.OnClick_MUSIC_",
           [panel] { if (panel) panel->OnClick_MUSIC_(); }, panel->musicOnImage, panel->musicOffImage);
    Switch(*sound, "sfxButton", "Effects", look::Icon::Sound, kColumn, "Settings_UI.OnClick_SFX_",
           [panel] { if (panel) panel->OnClick_SFX_(); }, panel->sfxOnImage, panel->sfxOffImage);

    eng::Object* more = Row(rows, "moreRow", look::kMinTap);
    panel_parts::TextButton(*more, "storeButton", "Shop", false, {-kColumn, 0}, {kOption.x, look::kMinTap},
                            "Settings_UI.OnClick_STORE_Button", [panel] {
                              if (panel) panel->OnClick_STORE_Button();
                            });
    panel_parts::TextButton(*more, "helpButton", "How to play", false, {kColumn, 0}, {kOption.x, look::kMinTap},
                            "Settings_UI.OnClick_HELP_Button", [panel] {
                              if (panel) panel->OnClick_HELP_Button();
                            });

    Heading(rows, "lookLabel", "Look");
    panel->themeText = SwitchRow(rows, "themeButton", "Settings_UI.OnClick_THEME_",
                                 [panel] { if (panel) panel->OnClick_THEME_(); });
    panel->colourBlindText = SwitchRow(rows, "colourBlindButton", "Settings_UI.OnClick_COLOUR_BLIND_",
                                       [panel] { if (panel) panel->OnClick_COLOUR_BLIND_(); });
    panel->clueSizeText = SwitchRow(rows, "clueSizeButton", "Settings_UI.OnClick_CLUE_SIZE_",
                                    [panel] { if (panel) panel->OnClick_CLUE_SIZE_(); });

    Heading(rows, "playLabel", "Play");
    panel->lineLockText = SwitchRow(rows, "lineLockButton", "Settings_UI.OnClick_LINE_LOCK_",
                                    [panel] { if (panel) panel->OnClick_LINE_LOCK_(); });
    panel->autoCrossText = SwitchRow(rows, "autoCrossButton", "Settings_UI.OnClick_AUTO_CROSS_",
                                     [panel] { if (panel) panel->OnClick_AUTO_CROSS_(); });
    panel->showMistakesText = SwitchRow(rows, "showMistakesButton", "Settings_UI.OnClick_SHOW_MISTAKES_",
                                        [panel] { if (panel) panel->OnClick_SHOW_MISTAKES_(); });
    // Comfort: two tiles side by side, each naming the setting and its choice.
    eng::Object* comfort = Row(rows, "comfortRow", kComfortTile.y);
    panel->reduceMotionText = ComfortTile(*comfort, "reduceMotionButton", -kComfortColumn,
                                          "Settings_UI.OnClick_REDUCE_MOTION_",
                                          [panel] { if (panel) panel->OnClick_REDUCE_MOTION_(); });
    panel->controlsSideText = ComfortTile(*comfort, "controlsSideButton", kComfortColumn,
                                          "Settings_UI.OnClick_CONTROLS_SIDE_",
                                          [panel] { if (panel) panel->OnClick_CONTROLS_SIDE_(); });
    panel->dragCounterText = SwitchRow(rows, "dragCounterButton", "Settings_UI.OnClick_DRAG_COUNTER_",
                                       [panel] { if (panel) panel->OnClick_DRAG_COUNTER_(); });

    eng::Text* version = panel_parts::Label(*card, "versionText", "", look::kLabel, false, {0, kVersionY},
                                            {kRowWidth, 48});
    version->color = look::kInkSoft;
    panel->versionText = version;
  });
}

}  // namespace tess
