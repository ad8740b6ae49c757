// Authoring files: a set's puzzles drawn as character pictures with a legend that maps each
// character to filled or empty and a colour, turned into a set file.
//
//   output Easy_Levels/01_Garden      resource the set file is written to
//   set Garden                        the set's name
//   art WM1                           its art style
//   legend                            (before the first puzzle: shared by every puzzle)
//   . empty grey0                     character, filled|empty, colour code (AE) or palette name
//   puzzle Orange Tree
//   difficulty 1                      also: tested, unlock_cost, first_reward, first_amount, ...
//   legend
//   o filled orange4
//   picture
//   ..o..                             n rows of n characters
//   end
//
// '#' starts a comment line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/grid.h"

namespace tess {

class PictureSource {
 public:
  struct Attribute {
    std::string name, value;
  };
  struct Drawing {
    std::string name;
    std::vector<Attribute> attributes;  // in the order written
    Grid<int32_t> grid;
    Grid<std::string> art;
    int line = 0;
  };

  std::string output;  // resource name, e.g. "Easy_Levels/01_Garden"
  std::string setName;
  std::string art;
  std::vector<Drawing> puzzles;

  // Throws ContentError naming the source, the line and the fault.
  static PictureSource Parse(std::string_view text, const std::string& sourceName);
  // The set file text, in the layout the game reads (leading line break, rows on their own lines).
  std::string ToSetXml() const;
};

}  // namespace tess
