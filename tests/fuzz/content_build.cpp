// The content tool's build against the game's loader: a picture source is parsed as build
// parses it, and the set file build would write is read back as the game reads it. Build
// accepts exactly what the game plays whole, and what the game plays is what the source drew.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/content_error.h"
#include "content/content_limits.h"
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
  const std::string xml = source.ToSetXml();
  const bool built = tess::PuzzleContainer::Refusals(xml, "Easy_Levels/01_Fuzz").empty();
  bool played = true;
  tess::PuzzleContainer set;
  try {
    set = tess::PuzzleContainer::FromText(xml, "Easy_Levels/01_Fuzz");
    played = set.LeaveOutUnplayable().empty();
    if (played) set.ParsePuzzles();
    played = played && set.LeaveOutUnplayable().empty();
  } catch (const tess::ContentError&) {
    played = false;
  }
  if (built != played) std::abort();
  if (!built) return 0;
  // What the game plays is what was drawn, named as the source names it, within the limits.
  if (set.name != source.setName || set.puzzleArr.size() != source.puzzles.size()) std::abort();
  if (!tess::ContentLimits::NameFault("set name", set.name).empty()) std::abort();
  for (size_t i = 0; i < set.puzzleArr.size(); ++i) {
    const tess::Puzzle& p = set.puzzleArr[i];
    const auto& drawn = source.puzzles[i];
    if (p.name != drawn.name || !tess::ContentLimits::NameFault("name", p.name).empty()) std::abort();
    if (!tess::ContentLimits::PlayableSide(p.size)) std::abort();
    if (p.grid_arr.rows() != drawn.grid.rows() || p.grid_arr.cols() != drawn.grid.cols()) std::abort();
    for (int r = 0; r < p.grid_arr.rows(); ++r)
      for (int c = 0; c < p.grid_arr.cols(); ++c)
        if ((p.grid_arr.at(r, c) == 1) != (drawn.grid.at(r, c) == 1)) std::abort();
  }
  return 0;
}
