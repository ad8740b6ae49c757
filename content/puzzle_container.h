// One puzzle set file: the set's name, its art style and its puzzles in play order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/puzzle.h"

namespace eng {
class Resources;
}

namespace tess {

class PuzzleContainer {
 public:
  std::string name;
  std::string art;  // "WM1" ... "WM7"
  std::vector<Puzzle> puzzleArr;

  // Loads the set resource at `path` ("Easy_Levels/" + name). Throws ContentError naming the
  // resource, the line and the field on a missing resource, XML that is not well-formed, another
  // root, a value that does not convert, or a set name that cannot show (too long, white space
  // only). Grid and art texts are not parsed here.
  static PuzzleContainer Load(const eng::Resources& resources, const std::string& path);
  static PuzzleContainer FromText(std::string_view text, const std::string& resource);

  // Parses every puzzle in list order; the first failure stops it, leaving the earlier puzzles
  // parsed and the later ones as loaded. The error names the set and the puzzle.
  void ParsePuzzles();

  // Removes the puzzles the game cannot handle (a price or reward out of range, a name that
  // cannot show, and once parsed a side it has no board for); returns "place: why" for each.
  std::vector<std::string> LeaveOutUnplayable();
  // Everything the game refuses or leaves out of this set file text, as its loader reads it:
  // empty when the game would play every puzzle in it. The content tool refuses the same.
  static std::vector<std::string> Refusals(std::string_view text, const std::string& resource);
};

}  // namespace tess
