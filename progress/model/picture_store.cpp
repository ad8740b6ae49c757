/*
 * Maps a picture name to a PNG path under the data directory, then writes, checks or reads that
 * file. Keep, Has and Load all go through PicturePath, whose empty result means there is no store,
 * so each tests for it before touching the disk. Nothing is cached here: whether a picture exists
 * is asked of the file system on each call.
 */
#include "progress/model/picture_store.h"

#include <array>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_codec.h"

namespace tess {

std::string PictureStore::PictureName(const std::string& set, const std::string& puzzle) {
  return set + "_" + puzzle;
}

std::string PictureStore::PictureDirectory() {
  // Without a data directory (some tests) there is no picture store, rather than one in the
  // working directory.
  const std::string& data = eng::Engine::Current().dataDirectory();
  return data.empty() ? std::string() : eng::files::Join(data, kDirectoryName);
}

std::string PictureStore::PicturePath(std::string_view pictureName) {
  const std::string directory = PictureDirectory();
  if (directory.empty()) return {};
  return eng::files::Join(directory, eng::files::SafeFileName(pictureName) + ".png");
}

std::string PictureStore::RemoveModePrefix(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kPrefixes{"Tutorial_", "Easy_", "Medium_", "Hard_"};
  // Returns at the first match, so one prefix goes at most: "Easy_Hard_Cat" becomes "Hard_Cat".
  for (std::string_view prefix : kPrefixes)
    if (name.substr(0, prefix.size()) == prefix) return std::string(name.substr(prefix.size()));
  return std::string(name);
}

bool PictureStore::Has(const std::string& pictureName) {
  const std::string path = PicturePath(pictureName);
  return !path.empty() && eng::files::Exists(path);
}

bool PictureStore::Keep(const std::string& pictureName, const std::string& pngBytes) {
  const std::string path = PicturePath(pictureName);
  if (path.empty()) return false;
  // True means that a picture is on disk, not that these bytes were written.
  if (eng::files::Exists(path)) return true;
  eng::files::CreateDirectories(PictureDirectory());
  return eng::files::WriteFileAtomic(path, pngBytes);
}

eng::SpritePtr PictureStore::Load(const std::string& imageName) {
  const std::string path = PicturePath(RemoveModePrefix(imageName));
  if (path.empty() || !eng::files::Exists(path)) {
    eng::Log::Info("File not found");
    return nullptr;
  }
  auto bytes = eng::files::ReadFile(path);
  // Larger than a stored picture, damaged or not a PNG: no picture rather than a failed screen.
  auto image = bytes ? eng::png::Decode(*bytes, 4, kPictureSide) : std::nullopt;
  // The pixel loop below reads four bytes per sprite pixel, so a shorter buffer would be overrun.
  // The cast makes the product size_t, which an int could overflow.
  if (!image || image->width <= 0 || image->height <= 0 ||
      image->pixels.size() < static_cast<size_t>(image->width) * image->height * 4) {
    eng::Log::Warning("PuzzleScreenshot: " + path + " is not a picture the game wrote; shown as none");
    return nullptr;
  }
  auto sprite = eng::Sprite::Make(imageName, image->width, image->height);
  const uint8_t* p = image->pixels.data();
  for (uint32_t& px : sprite->pixels) {
    // Packs R, G, B, A bytes as 0xAARRGGBB: 255, 16, 32, 128 gives 0x80FF1020. The bytes are
    // widened first because 128 << 24 does not fit a signed int.
    px = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    p += 4;
  }
  return sprite;
}

}  // namespace tess
