// The PNG reader: any bytes decode to an image within the size limit or to nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (int channels : {3, 4}) {
    auto image = eng::png::Decode(bytes, channels, 512);
    if (!image) continue;
    if (image->width < 1 || image->height < 1 || image->width > 512 || image->height > 512) std::abort();
    if (image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * channels)
      std::abort();
  }
  return 0;
}
