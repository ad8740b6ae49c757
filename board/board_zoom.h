// Zoom and pan on the large boards (15 x 15 and up): the cells grow from the whole board up to
// a finger's size, the row and column clues stay beside the cells in view and grow with them
// as far as their margins allow, and the D-pad cursor keeps itself in view. At the whole-board
// zoom every piece is back exactly where the board build placed it.
#pragma once
#include <cstdint>
#include <vector>

#include "board/board_state.h"
#include "engine/behaviour.h"
#include "engine/math_types.h"
#include "engine/ref.h"

namespace eng {
class Object;
class ClipArea;
class Text;
}  // namespace eng

namespace tess {

class BoardZoom : public eng::Behaviour {
 public:
  // The live board's, on boards that zoom; it sits on the board beside its GridSystem.
  static BoardZoom* Live();
  static constexpr int kMinSide = 15;
  // A comfortable finger target: 48 dp, and a dp is 3 units of the 1080-unit-wide canvas.
  static constexpr float kFingerUnits = 144;
  static constexpr float kKeyStep = 1.25f;  // one + or - press
  static constexpr float kGlideSeconds = 0.12f;  // a wheel turn, a key or Fit eases this long
  // The arrow keys (D-pad off): a press pans a quarter of the view, a hold past kArrowRunAfter
  // runs on at kArrowSpeed views a second.
  static constexpr float kArrowStep = 0.25f, kArrowRunAfter = 0.3f, kArrowSpeed = 1.0f;

  int side = 0;  // n, set by the board template
  // Large clues the whole board cannot hold: the clue scale that reaches their type. The board
  // opens zoomed that far, and the clues may grow that far even past their usual share.
  float clueGoal = 1;

  float Zoom() const { return zoom_; }
  bool Zoomed() const { return zoom_ > 1; }
  // The zoom at which a cell is a finger's size on this screen (at least 1).
  float MaxZoom();
  // Multiplies the zoom, keeping the board point under `at` (screen pixels) where it is.
  void ZoomAt(eng::Vec2 at, float factor);
  void ZoomBy(float factor);  // around the centre of the visible cells
  void PanBy(eng::Vec2 pixels);
  void Fit();  // back to the whole board
  // Zooms in on the grid's top-left corner until the clues reach clueGoal (no further than
  // MaxZoom allows).
  void OpenAtClueGoal();
  // The board's clues were laid out again: back to the whole board, whose new placement is the
  // base from now on, with no clue goal.
  void Rebase();
  // Eases to the zoom (clamped) around the screen point over kGlideSeconds; a glide under way
  // takes the new goal from where it is.
  void GlideTo(eng::Vec2 at, float zoom);
  float GlideGoal() const { return gliding_ ? glideGoal_ : zoom_; }
  void OnClick_Fit_Button();  // the fit button shown while zoomed
  // Pans as little as it takes to show the cell.
  void ShowCell(int row, int col);
  // Screen pixels of the area the cells are seen through (the whole grid when not zoomed).
  eng::Rect CellWindow();
  // The rows and columns whose cells are at least half in view: [first, last].
  void VisibleLines(int& firstRow, int& lastRow, int& firstCol, int& lastCol);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Base {
    eng::Vec2 cellsPos, rowsPos, rowsSize, colsPos, colsSize, cornerPos, cornerSize;
    float k = 1, cornerScale = 1, gridUnits = 0;  // gridUnits: n cells, unscaled
  };
  bool Capture();
  void Apply();
  float ClueScale(float zoom) const;
  eng::Rect Window(float zoom) const;  // root units, from the root's top-left
  void ClampPan();
  bool ToRoot(eng::Vec2 screen, eng::Vec2& out, float& unitPixels);
  // A pinch or pan never marks: what the first finger's press changed is taken back.
  void NoteBoard();
  bool OnTop(eng::Vec2 at);  // the board is the topmost thing at the screen point
  bool OnButton(eng::Vec2 at);  // a button takes a press at the screen point
  bool KeysReach();  // the zoom keys: the board shown with nothing over it
  void PlaceFitButton(const eng::Rect& window);
  bool ArrowsPan();  // the arrow keys pan: zoomed, D-pad off, the keys reach the board
  void ArrowKey(eng::Vec2 dir, bool down);
  void FollowArrows();
  void UndoPress();

  bool captured_ = false;
  Base base_;
  float zoom_ = 1;
  eng::Vec2 pan_;  // the grid's top-left from the window's top-left, root units (<= 0)
  eng::Ref<eng::Object> cells_, overlay_, rows_, cols_, corner_;
  eng::Ref<eng::ClipArea> cellsClip_, overlayClip_, rowsClip_, colsClip_;
  eng::Ref<eng::Object> lastCursor_, fitButton_;
  eng::Ref<eng::Text> fitLabel_;
  std::vector<CURRENT_STATUS> before_;  // the board before the current press
  uint64_t beforeVersion_ = ~uint64_t{0};
  bool pressUndone_ = false;
  float gestureZoom_ = 1;
  bool gliding_ = false;
  float glideGoal_ = 1, glideLeft_ = 0;
  eng::Vec2 glideAt_;
  int wheelBinding_ = 0, plusBinding_ = 0, minusBinding_ = 0, pinchBinding_ = 0;
  std::vector<int> arrowBindings_;
  eng::Vec2 arrowsHeld_;  // -1, 0 or 1 on each axis
  int64_t arrowHeldTicks_ = 0;
};

}  // namespace tess
