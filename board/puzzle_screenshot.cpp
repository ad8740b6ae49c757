/*
 * Captures the finished puzzle with a dedicated camera, keeps the PNG in PictureStore and then
 * switches the scene to its reveal. SavePicture frames the board and starts a routine, which waits
 * for the end of the frame, renders and encodes the picture if none is kept yet, and ends in
 * FinishReveal. The reveal destroys the grid made for the capture, so it has to come after the
 * rendering.
 */
#include "board/puzzle_screenshot.h"

#include <algorithm>

#include "board/board_menus.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "progress/keys/progress_keys.h"
#include "shell/sound_manager.h"

namespace tess {

// Null when the object is unset or carries no camera; callers then skip the framing or the
// capture.
eng::Camera* PuzzleScreenshot::CaptureCamera() const {
  eng::Object* o = cam.Get();
  return o ? o->GetComponent<eng::Camera>() : nullptr;
}

void PuzzleScreenshot::SavePicture(const std::string& imageName, int size) {
  if (eng::Camera* camera = CaptureCamera()) {
    switch (size) {
      case 5: camera->orthographicSize = valueX5; break;
      case 10: camera->orthographicSize = valueX10; break;
      case 15: camera->orthographicSize = valueX15; break;
      case 20: camera->orthographicSize = valueX20; break;
      case 25: camera->orthographicSize = valueX25; break;
      default: break;  // keeps the previous size
    }
  }
  // Switched on before the routine starts and off again by the routine, so the camera is active
  // just for the capture.
  if (eng::Object* o = cam.Get()) o->SetActive(true);
  StartRoutine("TakeScreenshotAndShare", TakeScreenshotAndShare(imageName));
}

// Takes the name by value because the routine is suspended and resumed after SavePicture has
// returned, when a reference to the caller's string could be dangling.
eng::Routine PuzzleScreenshot::TakeScreenshotAndShare(std::string imageName) {
  co_await eng::EndOfFrame{};
  // Written once: a puzzle solved again keeps its first picture.
  if (!PictureStore::PictureDirectory().empty() && !PictureStore::Has(imageName)) {
    if (auto bytes = GetTextureFromRenderTextureAndSaveAsPng())
      PictureStore::Keep(imageName, *bytes);
    else
      eng::Log::Error("PuzzleScreenshot: no picture captured for " + imageName);
  }
  // Reached whether the picture was kept, already there or failed, so a failed capture does not
  // hold up the player's reveal.
  if (eng::Object* o = cam.Get()) o->SetActive(false);
  FinishReveal(imageName);
}

// Returns a square RGB picture of side kPictureSide in each case; whatever the drawing does not
// cover stays black.
eng::png::Image PuzzleScreenshot::toTexture2D(const eng::Camera& rTex) {
  eng::png::Image texture;
  texture.width = texture.height = kPictureSide;
  texture.channels = 3;
  texture.pixels.assign(static_cast<size_t>(kPictureSide) * kPictureSide * 3, 0);
  eng::png::Image drawn = eng::UiSystem::Install(engine()).RenderCamera(rTex, 3);
  // A target of another size is cut to (or fills part of) the picture, never read past.
  const int w = std::min(drawn.width, kPictureSide), h = std::min(drawn.height, kPictureSide);
  // Checks that the buffer really holds three bytes for each pixel before rows are copied from it;
  // otherwise the black picture is returned.
  if (drawn.channels != 3 || drawn.pixels.size() < static_cast<size_t>(drawn.width) * drawn.height * 3) return texture;
  // Copies row by row because the two images may differ in width: in a drawing 100 wide, row 2
  // starts at byte 600, while its place in the picture depends on kPictureSide.
  for (int y = 0; y < h; ++y)
    std::copy_n(drawn.pixels.begin() + static_cast<ptrdiff_t>(y) * drawn.width * 3, static_cast<size_t>(w) * 3,
                texture.pixels.begin() + static_cast<ptrdiff_t>(y) * kPictureSide * 3);
  return texture;
}

std::optional<std::string> PuzzleScreenshot::GetTextureFromRenderTextureAndSaveAsPng() {
  eng::Camera* camera = CaptureCamera();
  if (!camera) return std::nullopt;
  return eng::png::Encode(toTexture2D(*camera));
}

// Each step tolerates a missing object, so the completion menu and the sound still come when the
// grid or the game manager is gone.
void PuzzleScreenshot::FinishReveal(const std::string& imageName) {
  GameManager* gm = GameManager::instance.Get();
  if (gm)
    if (eng::Object* holder = gm->gridForScreenshot_Holder.Get()) engine().Destroy(holder);
  GridSystem* grid = GridSystem::instance.Get();
  if (grid)
    if (eng::Image* picture = grid->finalImage.Get()) {
      // Looked up in record form (mode word first): the one mode word LoadPuzzleImage removes
      // is then that one, not the start of a set named "Tutorial".
      const std::string mode = ProgressKeys::ModeWord(engine().store().GetString(ProgressKeys::path_of_difficulty, ""));
      picture->sprite = LoadPuzzleImage(mode + "_" + imageName);
      picture->gameObject()->SetActive(true);
    }
  if (gm)
    if (eng::Object* canvas = gm->gameCanvas.Get()) canvas->SetActive(true);
  // The hook may be unset, hence the test; without a game manager it receives an empty name.
  if (BoardMenus::showCompletion) BoardMenus::showCompletion(gm ? gm->puzzleName : std::string());
  if (grid)
    if (auto* anim = grid->gameObject()->GetComponent<eng::Animator>()) anim->enabled = true;
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_puzzleReveal_Clip();
}

}  // namespace tess
