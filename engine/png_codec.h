// PNG encode and decode through libpng's simplified API, with a size limit on decode.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::png {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;             // 3 = RGB, 4 = RGBA
  std::vector<uint8_t> pixels;  // row-major, top row first
};

// Encodes to PNG bytes; nullopt when the image is inconsistent or libpng fails.
std::optional<std::string> Encode(const Image& image);
// Decodes into RGBA (channels 4) or RGB (channels 3). Images wider or taller than
// maxSide are refused before any pixel memory is taken.
std::optional<Image> Decode(const std::string& bytes, int channels = 4, int maxSide = 4096);
bool WriteFile(const std::string& path, const Image& image);  // atomic
std::optional<Image> ReadFile(const std::string& path, int channels = 4, int maxSide = 4096);

}  // namespace eng::png
