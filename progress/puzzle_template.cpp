/*
 * Builds the tile of one puzzle: a framed picture, the name below it and a row for the price or
 * reward at the bottom. The parts that depend on the puzzle's state are all created here and
 * stored as Refs in PuzzleTemplate, to be switched on and off later. The picture, question mark,
 * both amounts and tick start hidden, while the lock and both currency icons start visible.
 */
#include "progress/puzzle_template.h"

#include "engine/engine.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

namespace {

// Leaves a rim of (252 - 236) / 2 = 8 units around the picture.
constexpr float kFrame = 252, kPicture = 236;

eng::Object* At(eng::Object& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place(anchor, position, size);
  return o;
}

eng::Object* Glyph(eng::Object& parent, const char* name, eng::Vec2 anchor, eng::Vec2 at, float side, look::Icon icon) {
  eng::Object* o = At(parent, name, anchor, at, {side, side});
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = look::IconSprite(icon);
  // Keeps presses for the button on the tile's root.
  image->raycastTarget = false;
  return o;
}

}  // namespace

void PuzzleTemplate::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    auto* tile = root.AddComponent<PuzzleTemplate>();
    root.rect.sizeDelta = {kWidth, kHeight};
    auto* surface = root.AddComponent<eng::Image>();
    surface->sprite = look::TileSprite();
    surface->color = look::kSurface;
    root.AddComponent<eng::Button>();

    // The offset from the top equals the space left at each side, so the margin is even on three
    // sides: a kWidth of 300 would give 24.
    eng::Object* frame = At(root, "pictureFrame", {0.5f, 0}, {0, (kWidth - kFrame) / 2}, {kFrame, kFrame});
    frame->rect.pivot = {0.5f, 0};
    auto* frameImage = frame->AddComponent<eng::Image>();
    frameImage->sprite = look::TileSprite();
    frameImage->color = look::kSurfaceAlt;
    frameImage->raycastTarget = false;
    eng::Object* picture = At(*frame, "puzzleCompleteImage", {0.5f, 0.5f}, {0, 0}, {kPicture, kPicture});
    auto* pictureImage = picture->AddComponent<eng::Image>();
    pictureImage->preserveAspect = true;
    pictureImage->raycastTarget = false;
    picture->SetActive(false);
    tile->puzzleCompleteImage = pictureImage;
    eng::Object* question = Glyph(*frame, "questionMarkImage", {0.5f, 0.5f}, {0, 0}, 120, look::Icon::Question);
    question->SetActive(false);
    tile->questionMarkImage = question;
    // Shares the frame's centre with the question mark, so only one of them should be active at a
    // time.
    tile->lockSystem = Glyph(*frame, "lockSystem", {0.5f, 0.5f}, {0, 0}, 120, look::Icon::Lock);

    eng::Text* name = panel_parts::Label(root, "puzzleNameText", "", look::kLabel, true, {0, 0}, {kWidth - 32, 52});
    // The name starts at 252 + 36 = 288 and the frame ends at (kWidth + 252) / 2, so they stay
    // apart while kWidth is at most 324.
    name->gameObject()->rect.Place({0.5f, 0}, {0, kFrame + 36}, {kWidth - 32, 52});
    name->gameObject()->rect.pivot = {0.5f, 0};
    name->wrap = false;
    name->bestFit = true;
    name->minSize = 20;
    tile->puzzleNameText = name;

    // The price or reward row: the currency icon (shared by both) and the amount.
    eng::Object* row = At(root, "amountRow", {0.5f, 1}, {0, -20}, {kWidth - 48, 52});
    row->rect.pivot = {0.5f, 1};
    // Coin and gem occupy the same place, so showing both would draw one over the other.
    tile->coinImage = Glyph(*row, "coinImage", {0.5f, 0.5f}, {-40, 0}, 44, look::Icon::Coin);
    tile->gemImage = Glyph(*row, "gemImage", {0.5f, 0.5f}, {-40, 0}, 44, look::Icon::Gem);
    auto amount = [&](const char* group, const char* text) {
      eng::Object* g = row->CreateChild(group);
      g->rect.Stretch();
      eng::Text* t = panel_parts::Label(*g, text, "", look::kLabel, true, {0, 0}, {120, 52});
      // The icon spans -62 to -18 around the row's centre and the text -10 to 110, which leaves a
      // gap of 8 between them.
      t->gameObject()->rect.Place({0.5f, 0.5f}, {50, 0}, {120, 52});
      t->alignment = eng::TextAnchor::MiddleLeft;
      t->wrap = false;
      g->SetActive(false);
      return t;
    };
    tile->rewardText = amount("puzzleReward", "rewardText");
    // The lambda returns only the text, so its group is fetched as the parent. Switching the group
    // hides the amount but leaves the shared currency icons as they are.
    tile->puzzleReward = tile->rewardText->gameObject()->Parent();
    tile->unlockCost_text = amount("unlockCost", "unlockCost_text");
    tile->unlockCost = tile->unlockCost_text->gameObject()->Parent();

    eng::Object* tick = Glyph(root, "tickImage", {1, 0}, {-12, 12}, 72, look::Icon::Tick);
    tick->SetActive(false);
    tile->tickImage = tick;
  });
}

}  // namespace tess
