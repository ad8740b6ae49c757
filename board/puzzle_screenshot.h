// Captures the solved board's hidden picture grid into a 256 x 256 picture and hands it to the
// picture store (PictureStore), then finishes the reveal.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/png_codec.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "progress/model/picture_store.h"

namespace tess {

class PuzzleScreenshot : public eng::Behaviour {
 public:
  static constexpr int kPictureSide = PictureStore::kPictureSide;
  static constexpr const char* kDirectoryName = PictureStore::kDirectoryName;
  static inline eng::Ref<PuzzleScreenshot> instance;

  // The capture camera's object; its Camera draws the picture grid into a target of the
  // camera's target size (the render target), active only while a capture runs.
  eng::Ref<eng::Object> cam;
  // The camera's orthographic size per board side, so that the picture grid fills the target.
  float valueX5 = 0, valueX10 = 0, valueX15 = 0, valueX20 = 0, valueX25 = 0;
  // What a missing picture loads as: no sprite.
  static inline eng::SpritePtr sp;

  void Awake() override { instance = this; }

  // Captures and stores the picture `imageName` (set + "_" + puzzle) of a board of side `size`,
  // then finishes the reveal at the end of the frame.
  void SavePicture(const std::string& imageName, int size);
  eng::Routine TakeScreenshotAndShare(std::string imageName);
  // PNG bytes of the render target's picture; none when there is no camera or encoding fails.
  std::optional<std::string> GetTextureFromRenderTextureAndSaveAsPng();
  // A 256 x 256 RGB copy of what the camera draws, read from its rectangle (0, 0, w, h).
  eng::png::Image toTexture2D(const eng::Camera& rTex);

  // The stored picture as a sprite; none (logged) when it is missing, damaged, not a PNG or
  // larger than a picture. A record line's mode prefix ("Easy_") is removed first.
  static eng::SpritePtr LoadPuzzleImage(const std::string& imageName) {
    eng::SpritePtr stored = PictureStore::Load(imageName);
    return stored ? stored : sp;
  }
  static std::string PictureDirectory() { return PictureStore::PictureDirectory(); }
  static std::string PicturePath(std::string_view pictureName) { return PictureStore::PicturePath(pictureName); }
  static std::string RemoveModePrefix(std::string_view name) { return PictureStore::RemoveModePrefix(name); }

 private:
  eng::Camera* CaptureCamera() const;
  // After the file is written (or found): the final image, the game canvas, the completion
  // panel, the board's animation and the reveal sound.
  void FinishReveal(const std::string& imageName);
};

}  // namespace tess
