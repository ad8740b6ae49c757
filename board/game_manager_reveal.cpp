// The solved-picture reveal: every cell turns into its picture colour, one anti-diagonal at a
// time from the top-left corner, on the board and in the hidden picture grid; then the picture
// store captures the grid.
#include <cmath>

#include "board/cell.h"
#include "board/game_manager.h"

#include "content/art_styles.h"
#include "board/puzzle_screenshot.h"
#include "content/art_codes.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/ui_components.h"

namespace tess {

namespace {

// The images are the children of the holder's first child. A missing holder, an empty one or an
// index outside the children gives null, and the caller then paints the board alone.
eng::Image* PictureGridImage(const eng::Ref<eng::Object>& holder, int i) {
  eng::Object* grid = holder.Get();
  eng::Object* images = grid && grid->ChildCount() > 0 ? grid->GetChild(0) : nullptr;
  if (!images || i < 0 || static_cast<size_t>(i) >= images->ChildCount()) return nullptr;
  return images->GetChild(static_cast<size_t>(i))->GetComponent<eng::Image>();
}

}  // namespace

int GameManager::GetSpriteNumber(OptionalText wm, OptionalText cc) const { return ArtCodes::GetSpriteNumber(wm, cc); }

eng::SpritePtr GameManager::GetColorfulSpriteFromRespectiveArtStyle(OptionalText wm, int index) {
  std::vector<eng::SpritePtr>* lists[kArtStyleCount] = {&colorfulSprites_WM1, &colorfulSprites_WM2,
                                                        &colorfulSprites_WM3, &colorfulSprites_WM4,
                                                        &colorfulSprites_WM5, &colorfulSprites_WM6,
                                                        &colorfulSprites_WM7};
  const int style = ArtCodes::StyleIndex(wm);
  if (style < 0) return nullptr;
  auto& list = *lists[style];
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  // An empty slot is drawn now, so a start draws none of the thousand sprites it may never show.
  eng::SpritePtr& slot = list[static_cast<size_t>(index)];
  if (!slot) slot = ArtStyles::Sprite(style, index);
  return slot;
}

void GameManager::ChangeImageAtIndex(int i) {
  eng::Object* cells = currentActiveGrid.Get();
  if (!cells || i < 0 || static_cast<size_t>(i) >= cells->ChildCount()) return;
  Cell* cell = cells->GetChild(static_cast<size_t>(i))->GetComponent<Cell>();
  if (!cell) return;
  eng::Object& colourObject = cell->MadeSign(CellSign::colourful);
  colourObject.SetActive(true);
  eng::Image* onBoard = colourObject.GetComponent<eng::Image>();
  eng::Image* inPicture = PictureGridImage(gridForScreenshot_Holder, i);

  OptionalText style;
  if (puzzleContainer()) style = puzzleContainer()->art;
  eng::SpritePtr sprite;
  eng::Color colour = eng::Color::White();
  if (auto resolved = ArtCodes::Resolve(style, cell->cellColorCode)) {
    sprite = GetColorfulSpriteFromRespectiveArtStyle(style, resolved->index);
    const float g = resolved->shade;
    colour = {g, g, g, 1};
  }
  for (eng::Image* image : {onBoard, inPicture})
    if (image) {
      image->sprite = sprite;
      image->color = colour;
    }
}

// Indices run row by row, so adding n - 1 moves one row down and one column left. For n = 3 the
// lists are {0}, {1, 3}, {2, 4, 6}, {5, 7}, {8}: 2n - 1 diagonals that cover each cell once.
std::vector<std::vector<int>> GameManager::RevealOrder(int n) {
  std::vector<std::vector<int>> order;
  if (n <= 0) return order;
  // First half: diagonal d from the top edge down to the left edge.
  for (int d = 0; d < n; ++d) {
    std::vector<int>& diagonal = order.emplace_back();
    for (int k = 0; k <= d; ++k) diagonal.push_back(d + k * (n - 1));
  }
  // Second half: diagonal n + m from the right edge down to the bottom edge.
  for (int m = 0; m < n - 1; ++m) {
    std::vector<int>& diagonal = order.emplace_back();
    // The start, 2n - 1 + m * n, is the last cell of row m + 1. With n = 3 and m = 0 that is 5,
    // followed by 7.
    for (int j = 0; j <= n - 2 - m; ++j) diagonal.push_back((2 * n - 1 + m * n) + j * (n - 1));
  }
  return order;
}

void GameManager::ChangePicturesToColorful() {
  StartRoutine("waitAndChangeImageToColorful", waitAndChangeImageToColorful());
}

eng::Routine GameManager::waitAndChangeImageToColorful() {
  GameManager* gm = instance.Get();
  const int n = gm ? gm->currPuzzleSize : currPuzzleSize;
  const float w = (5.0f - std::fmod(static_cast<float>(n), 5.0f)) * 0.025f * 0.25f;
  const auto order = RevealOrder(n);
  // Every cell's colour layer at once, hidden until its diagonal comes: a board never won
  // makes none.
  if (eng::Object* cells = currentActiveGrid.Get())
    for (auto& child : cells->Children())
      if (Cell* cell = child->GetComponent<Cell>()) cell->MadeSign(CellSign::colourful);
  if (eng::Animator::reducedMotion) {
    // No wipe: the whole picture at once, then the wipe's time before the capture.
    for (const auto& diagonal : order)
      for (int i : diagonal) ChangeImageAtIndex(i);
    co_await eng::WaitSeconds{w * static_cast<float>(order.size())};
  } else {
    for (const auto& diagonal : order) {
      for (int i : diagonal) ChangeImageAtIndex(i);
      co_await eng::WaitSeconds{w};
    }
  }
  if (eng::Object* capture = screenshotSystem_Obj.Get()) capture->SetActive(true);
  std::string pictureName;
  if (puzzleContainer()) {
    const auto& puzzles = puzzleContainer()->puzzleArr;
    const bool listed = currentPuzzleIndex() >= 0 && static_cast<size_t>(currentPuzzleIndex()) < puzzles.size();
    pictureName = PictureStore::PictureName(puzzleContainer()->name,
                                            listed ? puzzles[static_cast<size_t>(currentPuzzleIndex())].name : std::string());
  }
  if (PuzzleScreenshot* store = PuzzleScreenshot::instance.Get()) store->SavePicture(pictureName, currPuzzleSize);
}

}  // namespace tess
