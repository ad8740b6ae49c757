// The stored pictures of solved puzzles: one PNG per puzzle under PuzzleImages in the data
// directory, written once on the first solve and loaded back as sprites for the board and the
// menus. The capture itself belongs to the board (PuzzleScreenshot).
#pragma once
#include <string>
#include <string_view>

#include "engine/sprite.h"

namespace tess {

class PictureStore {
 public:
  static constexpr int kPictureSide = 256;
  static constexpr const char* kDirectoryName = "PuzzleImages";

  // The picture name of a puzzle: set + "_" + puzzle.
  static std::string PictureName(const std::string& set, const std::string& puzzle);
  // <data directory>/PuzzleImages; "" without a data directory.
  static std::string PictureDirectory();
  // The file of a picture name inside PictureDirectory(); the name goes through the safe-name
  // mapping, so no content name leaves the folder.
  static std::string PicturePath(std::string_view pictureName);
  // "Easy_Animals_Cat" -> "Animals_Cat": one leading "Tutorial_", "Easy_", "Medium_" or
  // "Hard_" is removed; other names are kept as they are.
  static std::string RemoveModePrefix(std::string_view name);
  // Writes the PNG bytes of a picture unless one is kept already (a puzzle solved again keeps
  // its first picture). False when there is no store or the write failed.
  static bool Keep(const std::string& pictureName, const std::string& pngBytes);
  static bool Has(const std::string& pictureName);
  // The stored picture as a sprite; null (logged) when it is missing, damaged, not a PNG or
  // larger than a picture. A record line's mode prefix ("Easy_") is removed first.
  static eng::SpritePtr Load(const std::string& imageName);
};

}  // namespace tess
