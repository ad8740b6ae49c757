/*
 * Converts between PNG bytes and tightly packed 8-bit pixels, with file versions built on top.
 * Encoding checks the image against its pixel buffer before libpng reads it. Decoding reads the
 * header first and goes on to the pixels only once the size is accepted. Failures come back as an
 * empty result or false.
 */
#include "engine/png_codec.h"

#include <png.h>

#include <cstring>

#include "engine/files.h"
#include "engine/log.h"

namespace eng::png {

std::optional<std::string> Encode(const Image& image) {
  if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4))
    return std::nullopt;
  // libpng is not told the buffer's length, so a short one would be read past its end. A 2 by 3
  // RGBA image needs 24 bytes.
  size_t expected = static_cast<size_t>(image.width) * image.height * image.channels;
  if (image.pixels.size() != expected) return std::nullopt;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png.flags = PNG_IMAGE_FLAG_FAST;
  // One pass into a buffer of the largest size the image can take: asking libpng for the size
  // first would compress the image twice.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  // libpng has replaced size with the bytes really written, so the unused tail goes.
  out.resize(size);
  return out;
}

std::optional<Image> Decode(const std::string& bytes, int channels, int maxSide) {
  if (channels != 3 && channels != 4) return std::nullopt;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    png_image_free(&png);
    return std::nullopt;
  }
  if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(maxSide) ||
      png.height > static_cast<png_uint_32>(maxSide)) {
    png_image_free(&png);
    return std::nullopt;
  }
  // Set after the header read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it; libpng converts the pixels to match.
  png.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.channels = channels;
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool WriteFile(const std::string& path, const Image& image) {
  auto bytes = Encode(image);
  if (!bytes) {
    Log::Error("cannot encode PNG for " + path);
    return false;
  }
  return files::WriteFileAtomic(path, *bytes);
}

std::optional<Image> ReadFile(const std::string& path, int channels, int maxSide) {
  auto bytes = files::ReadFile(path);
  if (!bytes) return std::nullopt;
  return Decode(*bytes, channels, maxSide);
}

}  // namespace eng::png
