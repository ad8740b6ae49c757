// Authoring files as `tessellane-content build` reads them, the set file written from them, and
// that set file read back by the game's loader: what was drawn is what the game gets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/content_error.h"
#include "content/picture_source.h"
#include "content/puzzle_container.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tess::PictureSource source;
  try {
    source = tess::PictureSource::Parse(text, "fuzz.txt");
  } catch (const tess::ContentError&) {
    return 0;
  }
  std::string xml = source.ToSetXml();
  tess::PuzzleContainer set;
  try {
    set = tess::PuzzleContainer::FromText(xml, "built");
  } catch (const tess::ContentError&) {
    std::abort();  // the tool would write a set file the game refuses
  }
  if (set.puzzleArr.size() != source.puzzles.size()) std::abort();
  try {
    set.ParsePuzzles();
  } catch (const tess::ContentError&) {
    std::abort();  // the writer's grid and art layout is always readable
  }
  for (size_t i = 0; i < set.puzzleArr.size(); ++i) {
    const auto& drawn = source.puzzles[i];
    const auto& read = set.puzzleArr[i];
    if (read.grid_arr != drawn.grid || read.art_arr != drawn.art) std::abort();
  }
  return 0;
}
