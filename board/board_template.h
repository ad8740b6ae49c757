// The board templates (one per side length, with named cells and clue strips), the clue label
// templates and the picture-grid templates. Geometry is in board-canvas world units.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace tess {

class Cell;
class GridSystem;
enum class CellSign : uint8_t;

struct BoardTemplate {
  // Layers a guide adds to each board built (its step highlights), above the blocker; set by
  // the room that provides the guide.
  static inline std::function<void(GridSystem& grid, eng::Object& root, int n)> addGuideLayers;
  static constexpr int kSides[5] = {5, 10, 15, 20, 25};
  // Resource paths of the templates for side length n.
  static std::string BoardPath(int n);
  static std::string PictureGridPath(int n);
  static std::string RowLabelPath(int n);
  static std::string ColumnLabelPath(int n);
  // Side of one cell in world units for side length n.
  static float CellSize(int n);
  // Coins one hint costs on the board of side n: about half the first reward of an easy
  // puzzle of that size, so a hint is worth a line, not a puzzle.
  static int HintCost(int n);
  static void RegisterAll(eng::Engine& engine);
  // The cell's sign as the board build would have made it, in its place among the cell's
  // children, inactive.
  static eng::Object& BuildCellSign(Cell& cell, CellSign sign);
  // Gives a built board of side n one clue type for all its numbers and the clue margins its
  // own clues need, plus room to breathe, and the cells the room the template kept for the
  // longest possible clues; the board keeps its outer size, so its placement on the screen does
  // not change. With a largeType (board units) the numbers grow towards it, taking the room
  // from the cells, as far as the widest column number still fits its column. Returns the type
  // the numbers got, in board units. Call it once the clue labels are in their strips.
  static float FitToClues(eng::Object& board, int n, float largeType = 0);
  // The strike mark's sprite in the current mark palette.
  static eng::SpritePtr StrikeSprite();
  // A hinted strip: its colour, and its band by the grid.
  static void PaintHinted(eng::Object& strip, eng::Color colour);
};

}  // namespace tess
