/*
 * Builds the tile that stands for one set in the set list and switches it between its unlocked and
 * locked looks. RegisterTemplate gives the engine a builder that creates the parts and stores
 * references to them in the component. SetUnlockedStats and SetLockedStats later fill those parts,
 * showing one state object and hiding the other. The solved marker is instead fetched by its place
 * among the root's children.
 */
#include "progress/puzzle_set_template.h"

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "progress/keys/progress_keys.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

// kSolvedMarkerChild has to agree with the order in which RegisterTemplate adds children to the
// root; a child inserted before the marker shifts it.
eng::Object* PuzzleSetTemplate::SolvedMarker() const { return gameObject()->GetChild(kSolvedMarkerChild); }

// The title doubles as the progress key, so it must be the set's exact name and not a shortened or
// decorated form. The tick is turned on here but not off again; it starts hidden in the template.
void PuzzleSetTemplate::SetUnlockedStats(const std::string& title, const std::string& unlock_Stats) {
  if (eng::Object* o = lockedState.Get()) o->SetActive(false);
  if (eng::Object* o = unlockedState.Get()) o->SetActive(true);
  if (eng::Text* t = titleText2.Get()) t->text = title;
  if (eng::Text* t = unlockStats.Get()) t->text = unlock_Stats;
  if (engine().store().GetInt(ProgressKeys::IsSetSolved(title), 0) == 1)
    if (eng::Object* o = tickImage.Get()) o->SetActive(true);
}

// Leaves the tick and the solved marker as they are, since both lie outside the two state objects.
void PuzzleSetTemplate::SetLockedStats(const std::string& title, const std::string& unlock_desc) {
  if (eng::Object* o = unlockedState.Get()) o->SetActive(false);
  if (eng::Object* o = lockedState.Get()) o->SetActive(true);
  if (eng::Text* t = titleText1.Get()) t->text = title;
  if (eng::Text* t = unlockDescription.Get()) t->text = unlock_desc;
}

namespace {

// The icon is 16 units smaller than its frame, which leaves a border of 8 on every side.
constexpr float kIconFrame = 176, kIcon = 160;

eng::Object* At(eng::Object& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place(anchor, position, size);
  return o;
}

eng::Text* LeftText(eng::Object& parent, const char* name, float size, bool bold, float x, float y, float width,
                    float height) {
  eng::Text* t = panel_parts::Label(parent, name, "", size, bold, {0, 0}, {width, height});
  // Replaces the placement given to Label, so that x counts from the parent's left edge and y from
  // its middle.
  t->gameObject()->rect.Place({0, 0.5f}, {x, y}, {width, height});
  t->alignment = eng::TextAnchor::MiddleLeft;
  t->wrap = false;
  // With wrapping off, a long set name shrinks to fit instead of breaking, down to 60% of its
  // size: 40 may go to 24.
  t->bestFit = true;
  t->minSize = size * 0.6f;
  return t;
}

}  // namespace

void PuzzleSetTemplate::RegisterTemplate(eng::Engine& engine) {
  // The tile fills the rectangle its list gives it.
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    auto* tile = root.AddComponent<PuzzleSetTemplate>();
    auto* surface = root.AddComponent<eng::Image>();
    surface->sprite = look::TileSprite();
    surface->color = look::kSurface;
    // The set list looks for this button on the tile's root and attaches its press handler there.
    root.AddComponent<eng::Button>();

    // 0: the icon in its frame.
    eng::Object* frame = At(root, "iconFrame", {0, 0.5f}, {20, 0}, {kIconFrame, kIconFrame});
    auto* frameImage = frame->AddComponent<eng::Image>();
    frameImage->sprite = look::TileSprite();
    frameImage->color = look::kSurfaceAlt;
    // The images laid over the tile take no raycasts, so a press on them still reaches the button
    // on the root.
    frameImage->raycastTarget = false;
    eng::Object* iconObject = At(*frame, "puzzleSetIcon", {0.5f, 0.5f}, {0, 0}, {kIcon, kIcon});
    auto* icon = iconObject->AddComponent<eng::Image>();
    icon->sprite = look::IconSprite(look::Icon::Question);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // Kept so that the set list can swap in the set's own picture when it arrives.
    tile->puzzleSetIcon = icon;

    const float textX = 20 + kIconFrame + look::kPanelPadding;
    // Keeps the text clear of the 96-unit tick at the right. Icon offset, frame and tick leave 936
    // - 196 - 96 = 644 units, less three paddings.
    const float textWidth = 936 - textX - 96 - 2 * look::kPanelPadding;
    // 1: name and count.
    eng::Object* unlocked = root.CreateChild("unlockedState");
    unlocked->rect.Stretch();
    tile->unlockedState = unlocked;
    tile->titleText2 = LeftText(*unlocked, "titleText2", look::kTitle, true, textX, -30, textWidth, 80);
    eng::Text* stats = LeftText(*unlocked, "unlockStats", look::kBody, false, textX, 42, textWidth, 56);
    stats->color = look::kInkSoft;
    tile->unlockStats = stats;
    // 2: the locked look (name and how to open it).
    eng::Object* locked = root.CreateChild("lockedState");
    locked->rect.Stretch();
    // Starts hidden, as both states occupy the same area and their texts would overlap.
    locked->SetActive(false);
    tile->lockedState = locked;
    tile->titleText1 = LeftText(*locked, "titleText1", look::kTitle, true, textX, -30, textWidth, 80);
    eng::Text* desc = LeftText(*locked, "unlockDescription", look::kBody, false, textX, 42, textWidth, 56);
    desc->color = look::kInkSoft;
    tile->unlockDescription = desc;
    // 3: the solved marker, a band of the success colour along the tile's left edge.
    eng::Object* marker = At(root, "solvedMarker", {0, 0.5f}, {0, 0}, {12, 150});
    auto* band = marker->AddComponent<eng::Image>();
    band->color = look::kSuccess;
    band->raycastTarget = false;
    marker->SetActive(false);
    // 4: the tick.
    eng::Object* tick = At(root, "tickImage", {1, 0.5f}, {-look::kPanelPadding, 0}, {96, 96});
    auto* tickImage = tick->AddComponent<eng::Image>();
    tickImage->sprite = look::IconSprite(look::Icon::Tick);
    tickImage->raycastTarget = false;
    tick->SetActive(false);
    tile->tickImage = tick;
  });
}

}  // namespace tess
