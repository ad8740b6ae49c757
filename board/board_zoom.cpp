#include "board/board_zoom.h"

#include <algorithm>
#include <cmath>

#include "board/board_keeper.h"
#include "board/button_handler.h"
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "shell/look.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {
constexpr float kMaxClueScale = 2.5f;  // clue numbers grow with the cells up to this
constexpr float kMaxMargin = 0.42f;    // of the board a clue margin may take while zoomed
// Reference size of the main canvas. The smaller of the two screen ratios is used as its scale: a
// 720 x 1600 screen gives 0.667 from the width, not 0.833 from the height.
constexpr float kScreenWidthUnits = 1080, kScreenHeightUnits = 1920;

// Reuses a clip area the object already has. It starts disabled because the whole-board view is
// drawn unclipped; Apply enables it while zoomed.
eng::ClipArea* ClipOn(eng::Object& o) {
  auto* clip = o.GetComponent<eng::ClipArea>();
  if (!clip) clip = o.AddComponent<eng::ClipArea>();
  clip->enabled = false;
  return clip;
}
}  // namespace

void BoardZoom::Awake() {}

void BoardZoom::Start() {
  if (side < kMinSide) {
    enabled = false;
    return;
  }
  auto& ui = eng::UiSystem::Install(engine());
  eng::Ref<BoardZoom> self(this);
  wheelBinding_ = ui.BindGesture([self](const eng::UiSystem::Gesture& g) {
    BoardZoom* z = self.Get();
    if (!z || !z->enabled || !z->gameObject()->activeInHierarchy()) return false;
    if (g.kind == eng::UiSystem::Gesture::Kind::Pan) {
      // A pan drag that starts on the board is the board's to the release, zoomed or not, so
      // that it never marks; with the pan key held, so is one from beside the board that no
      // button takes (it would otherwise mark the cells it slides onto).
      if (g.begins) return z->OnTop(g.at) || (g.byKey && z->KeysReach() && !z->OnButton(g.at));
      z->PanBy(g.move);
      return true;
    }
    // Only where the board is what the pointer is on: not elsewhere (the wheel scrolls lists
    // there), nor through a panel over the board.
    const bool starting = g.kind == eng::UiSystem::Gesture::Kind::Wheel || !z->pressUndone_;
    // A gesture is judged where it began: the fingers' middle before their first move.
    if (starting && !z->OnTop(eng::Vec2{g.at.x - g.move.x, g.at.y - g.move.y})) return false;
    if (g.kind == eng::UiSystem::Gesture::Kind::Wheel) {
      z->GlideTo(g.at, z->GlideGoal() * std::clamp(std::pow(1.25f, g.wheel / 120.0f), 1e-6f, 1e6f));
      return true;
    }
    // Two fingers: spread or pinch around their middle, and move with it.
    z->gliding_ = false;
    if (!z->pressUndone_) {
      z->UndoPress();
      z->pressUndone_ = true;
      z->gestureZoom_ = z->zoom_;
    }
    // Each finger's move is reported on its own; the zoom the fingers ask for is kept unclamped
    // so that spreading past a limit and coming back ends where the fingers are.
    z->gestureZoom_ = std::clamp(z->gestureZoom_ * g.scale, 0.01f, 1000.0f);
    z->ZoomAt(g.at, std::clamp(z->gestureZoom_, 1.0f, z->MaxZoom()) / z->zoom_);
    z->PanBy(g.move);
    return true;
  });
  plusBinding_ = ui.BindKey(eng::KeyCode::Plus, [self](bool down) {
    if (BoardZoom* z = self.Get(); z && down && z->KeysReach()) z->GlideTo(z->CellWindow().Center(), z->GlideGoal() * kKeyStep);
  });
  minusBinding_ = ui.BindKey(eng::KeyCode::Minus, [self](bool down) {
    if (BoardZoom* z = self.Get(); z && down && z->KeysReach()) z->GlideTo(z->CellWindow().Center(), z->GlideGoal() / kKeyStep);
  });
  const std::pair<eng::KeyCode, eng::Vec2> arrows[] = {
      {eng::KeyCode::Up, {0, -1}}, {eng::KeyCode::Down, {0, 1}}, {eng::KeyCode::Left, {-1, 0}}, {eng::KeyCode::Right, {1, 0}}};
  for (const auto& [key, dir] : arrows) {
    const eng::Vec2 d = dir;
    arrowBindings_.push_back(ui.BindKey(key, [self, d](bool down) {
      if (BoardZoom* z = self.Get()) z->ArrowKey(d, down);
    }));
  }
}

bool BoardZoom::ArrowsPan() {
  GameManager* gm = GameManager::instance.Get();
  // With the D-pad shown the arrows are its keys.
  return Zoomed() && gm && gm->isTouchControlSelected && KeysReach();
}

void BoardZoom::ArrowKey(eng::Vec2 dir, bool down) {
  const eng::Vec2 before = arrowsHeld_;
  arrowsHeld_ = down ? eng::Vec2{dir.x != 0 ? dir.x : arrowsHeld_.x, dir.y != 0 ? dir.y : arrowsHeld_.y}
                     : eng::Vec2{dir.x != 0 && arrowsHeld_.x == dir.x ? 0 : arrowsHeld_.x,
                                 dir.y != 0 && arrowsHeld_.y == dir.y ? 0 : arrowsHeld_.y};
  if (!down || arrowsHeld_ == before) return;
  arrowHeldTicks_ = 0;
  if (!ArrowsPan()) return;
  // A press shows the next part of the board that way; the content moves the other way.
  const eng::Rect w = CellWindow();
  PanBy(eng::Vec2{-dir.x * w.w * kArrowStep, -dir.y * w.h * kArrowStep});
}

void BoardZoom::FollowArrows() {
  if (arrowsHeld_ == eng::Vec2{} || !ArrowsPan()) return;
  // Held past a moment, the view runs on at a steady speed.
  const int64_t delay = eng::detail::SecondsToTicks(kArrowRunAfter);
  const int64_t before = arrowHeldTicks_;
  arrowHeldTicks_ += engine().DeltaTicks();
  const int64_t running = arrowHeldTicks_ - std::max(before, delay);
  if (running <= 0) return;
  const float seconds = static_cast<float>(static_cast<double>(running) / eng::Engine::kTicksPerSecond);
  const eng::Rect w = CellWindow();
  PanBy(eng::Vec2{-arrowsHeld_.x * w.w * kArrowSpeed * seconds, -arrowsHeld_.y * w.h * kArrowSpeed * seconds});
}

bool BoardZoom::KeysReach() {
  GameManager* gm = GameManager::instance.Get();
  return gameObject()->activeInHierarchy() && gm && gm->BoardTakesKeys();
}

bool BoardZoom::OnButton(eng::Vec2 at) {
  for (eng::Object* o = eng::UiSystem::Install(engine()).HitTest(at); o; o = o->Parent())
    if (auto* b = o->GetComponent<eng::Button>(); b && b->enabled) return true;
  return false;
}

// Walks up from the topmost hit object. A panel over the board lies in another branch, so the walk
// never meets the board and the gesture is left alone.
bool BoardZoom::OnTop(eng::Vec2 at) {
  auto& ui = eng::UiSystem::Install(engine());
  if (!ui.ScreenRect(*gameObject()).Contains(at)) return false;
  for (eng::Object* o = ui.HitTest(at); o; o = o->Parent())
    if (o == gameObject()) return true;
  return false;
}

void BoardZoom::OnDestroy() {
  if (auto* ui = engine().GetService<eng::UiSystem>()) {
    if (wheelBinding_) ui->UnbindGesture(wheelBinding_);
    if (plusBinding_) ui->UnbindKey(plusBinding_);
    if (minusBinding_) ui->UnbindKey(minusBinding_);
    for (int id : arrowBindings_) ui->UnbindKey(id);
  }
}

BoardZoom* BoardZoom::Live() {
  GridSystem* grid = GridSystem::instance.Get();
  BoardZoom* zoom = grid ? grid->gameObject()->GetComponent<BoardZoom>() : nullptr;
  return zoom && zoom->side >= kMinSide ? zoom : nullptr;
}

void BoardZoom::NoteBoard() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->session.board().version() == beforeVersion_) return;
  const BoardState& b = gm->session.board();
  beforeVersion_ = b.version();
  before_.resize(static_cast<size_t>(b.side()) * b.side());
  for (int r = 0; r < b.side(); ++r)
    for (int c = 0; c < b.side(); ++c) before_[static_cast<size_t>(r) * b.side() + c] = b.State(r, c);
}

void BoardZoom::UndoPress() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  const int n = gm->session.side();
  if (before_.size() != static_cast<size_t>(n) * n) return;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const CURRENT_STATUS was = before_[static_cast<size_t>(r) * n + c];
      if (gm->session.State(r, c) == was) continue;
      if (Cell* cell = gm->CellAt(r, c)) cell->ApplyFromHistory(was);
    }
}

void BoardZoom::Update() {
  // Between presses: what the board looks like before the next one.
  if (!eng::UiSystem::Install(engine()).PointerHeld()) {
    pressUndone_ = false;
    NoteBoard();
  }
  if (gliding_) {
    // Equal zoom ratios per unit of time, ending exactly on the goal.
    const float dt = engine().DeltaTime();
    glideLeft_ -= dt;
    const float share = glideLeft_ <= 0 || !(dt > 0) ? 1.0f : dt / (glideLeft_ + dt);
    const float factor = std::pow(glideGoal_ / zoom_, share);
    if (share >= 1) gliding_ = false;
    ZoomAt(glideAt_, factor);
    if (!gliding_ && glideGoal_ <= 1) Fit();
  }
  FollowArrows();
  if (Zoomed() && captured_) PlaceFitButton(Window(zoom_));
  ButtonHandler* bh = ButtonHandler::instance.Get();
  eng::Object* cursor = bh ? bh->currentSelectedObject.Get() : nullptr;
  // Only a cursor that moves while zoomed pulls the view: zooming leaves the view where it is.
  if (!Zoomed()) {
    lastCursor_ = cursor;
    return;
  }
  if (cursor == lastCursor_.Get()) return;
  lastCursor_ = cursor;
  if (Cell* cell = cursor ? cursor->GetComponent<Cell>() : nullptr) ShowCell(cell->rowNum, cell->colNum);
}

// The board build has placed everything by now; what it placed is the whole-board view.
bool BoardZoom::Capture() {
  if (captured_) return true;
  eng::Object& root = *gameObject();
  eng::Object* cells = root.Find("Cells");
  eng::Object* overlay = root.Find("Overlay");
  eng::Object* rows = root.Find("RowClues");
  eng::Object* cols = root.Find("ColumnClues");
  if (!cells || !overlay || !rows || !cols || side <= 0) return false;
  cells_ = cells;
  overlay_ = overlay;
  rows_ = rows;
  cols_ = cols;
  corner_ = root.Find("Corner");
  base_.cellsPos = cells->rect.anchoredPosition;
  base_.k = cells->rect.localScale.get().x;
  base_.gridUnits = cells->rect.sizeDelta.get().x;
  base_.rowsPos = rows->rect.anchoredPosition;
  base_.rowsSize = rows->rect.sizeDelta;
  base_.colsPos = cols->rect.anchoredPosition;
  base_.colsSize = cols->rect.sizeDelta;
  if (eng::Object* corner = corner_.Get()) {
    base_.cornerPos = corner->rect.anchoredPosition;
    base_.cornerSize = corner->rect.sizeDelta;
    base_.cornerScale = corner->rect.localScale.get().x;
  }
  captured_ = true;
  if (fitButton_) return true;  // taken again after a new layout of the clues
  // The way back to the whole board, over the cells' far corner while zoomed.
  eng::Object* fit = root.CreateChild("zoomFitButton");
  fit->rect.anchorMin = fit->rect.anchorMax = fit->rect.pivot = eng::Vec2{0, 0};
  auto* disc = fit->AddComponent<eng::Image>();
  disc->sprite = look::CircleSprite();
  disc->color = look::kPrimary;
  disc->preserveAspect = true;
  disc->raycastTarget = true;
  auto* button = fit->AddComponent<eng::Button>();
  eng::Ref<BoardZoom> self(this);
  button->onClick.Add("BoardZoom.OnClick_Fit_Button", [self] {
    if (BoardZoom* z = self.Get()) z->OnClick_Fit_Button();
  });
  eng::Object* label = fit->CreateChild("label");
  label->rect.Stretch();
  auto* text = label->AddComponent<eng::Text>();
  text->text = "Fit";
  text->bold = true;
  text->color = look::kSurface;
  text->wrap = false;
  fitLabel_ = text;
  fit->SetActive(false);
  fitButton_ = fit;
  cellsClip_ = ClipOn(*cells);
  overlayClip_ = ClipOn(*overlay);
  rowsClip_ = ClipOn(*rows);
  colsClip_ = ClipOn(*cols);
  captured_ = true;
  return true;
}

float BoardZoom::ClueScale(float zoom) const {
  const float g = base_.gridUnits * base_.k;
  const float rowMargin = base_.cellsPos.x - base_.rowsPos.x, colMargin = base_.cellsPos.y - base_.colsPos.y;
  float cap = kMaxClueScale;
  if (rowMargin > 0) cap = std::min(cap, kMaxMargin * (rowMargin + g) / rowMargin);
  if (colMargin > 0) cap = std::min(cap, kMaxMargin * (colMargin + g) / colMargin);
  if (std::isfinite(clueGoal)) cap = std::max(cap, std::min(clueGoal, kMaxClueScale));
  return std::clamp(zoom, 1.0f, std::max(1.0f, cap));
}

// The right and bottom edges stay fixed while the growing clues push the left and top edges
// inwards. In the same example the window starts at 4.2 and is 5.8 wide, instead of 3 and 7.
eng::Rect BoardZoom::Window(float zoom) const {
  const float g = base_.gridUnits * base_.k, s = ClueScale(zoom);
  const float bx = base_.rowsPos.x, by = base_.colsPos.y;
  const float rowMargin = base_.cellsPos.x - bx, colMargin = base_.cellsPos.y - by;
  const float x0 = bx + rowMargin * s, y0 = by + colMargin * s;
  return {x0, y0, bx + rowMargin + g - x0, by + colMargin + g - y0};
}

// Keeps the grid covering the window. At zoom 2 a grid of 7 is 14 wide, so in a window of 5.8 the
// pan may run from -8.2 to 0.
void BoardZoom::ClampPan() {
  const eng::Rect w = Window(zoom_);
  const float g = base_.gridUnits * base_.k * zoom_;
  pan_ = {std::clamp(pan_.x, std::min(w.w - g, 0.0f), 0.0f), std::clamp(pan_.y, std::min(w.h - g, 0.0f), 0.0f)};
}

void BoardZoom::Apply() {
  eng::Object *cells = cells_.Get(), *overlay = overlay_.Get(), *rows = rows_.Get(), *cols = cols_.Get();
  if (!cells || !overlay || !rows || !cols) return;
  const bool zoomed = Zoomed();
  if (!zoomed) {
    // Exactly the build's placement.
    cells->rect.anchoredPosition = base_.cellsPos;
    cells->rect.localScale = {base_.k, base_.k};
    overlay->rect.anchoredPosition = base_.cellsPos;
    overlay->rect.localScale = {base_.k, base_.k};
    rows->rect.anchoredPosition = base_.rowsPos;
    rows->rect.sizeDelta = base_.rowsSize;
    rows->rect.localScale = {base_.k, base_.k};
    cols->rect.anchoredPosition = base_.colsPos;
    cols->rect.sizeDelta = base_.colsSize;
    cols->rect.localScale = {base_.k, base_.k};
    if (eng::Object* corner = corner_.Get()) {
      corner->rect.anchoredPosition = base_.cornerPos;
      corner->rect.localScale = {base_.cornerScale, base_.cornerScale};
    }
    for (auto* clip : {cellsClip_.Get(), overlayClip_.Get(), rowsClip_.Get(), colsClip_.Get()})
      if (clip) clip->enabled = false;
    if (eng::Object* fit = fitButton_.Get()) fit->SetActive(false);
    return;
  }
  const float s = ClueScale(zoom_), kz = base_.k * zoom_, ks = base_.k * s;
  const eng::Rect w = Window(zoom_);
  const float bx = base_.rowsPos.x, by = base_.colsPos.y;
  const eng::Vec2 origin{w.x + pan_.x, w.y + pan_.y};
  cells->rect.anchoredPosition = origin;
  cells->rect.localScale = {kz, kz};
  overlay->rect.anchoredPosition = origin;
  overlay->rect.localScale = {kz, kz};
  rows->rect.anchoredPosition = eng::Vec2{bx, origin.y};
  // The strip must span as far as the zoomed cells although its text grows less. At zoom 3 and
  // clue scale 2 its length becomes 1.5 times, and twice the scale makes that 3 times on screen,
  // so each clue stays beside its line.
  rows->rect.sizeDelta = eng::Vec2{base_.rowsSize.x, base_.rowsSize.y * zoom_ / s};
  rows->rect.localScale = {ks, ks};
  cols->rect.anchoredPosition = eng::Vec2{origin.x, by};
  cols->rect.sizeDelta = eng::Vec2{base_.colsSize.x * zoom_ / s, base_.colsSize.y};
  cols->rect.localScale = {ks, ks};
  if (eng::Object* corner = corner_.Get()) {
    const float f = base_.cornerScale * s;
    // Centres the corner piece in the rectangle where the two clue margins meet, which grows with
    // them.
    corner->rect.anchoredPosition = eng::Vec2{bx + (w.x - bx - base_.cornerSize.x * f) / 2,
                                              by + (w.y - by - base_.cornerSize.y * f) / 2};
    corner->rect.localScale = {f, f};
  }
  const eng::Rect cellArea = w;
  // Each strip is cut to the window's extent along its own direction, so clues of lines panned out
  // of view do not run into the corner or past the board.
  const eng::Rect rowArea{bx, w.y, w.x - bx, w.h}, colArea{w.x, by, w.w, w.y - by};
  const std::pair<eng::ClipArea*, eng::Rect> clips[] = {
      {cellsClip_.Get(), cellArea}, {overlayClip_.Get(), cellArea}, {rowsClip_.Get(), rowArea}, {colsClip_.Get(), colArea}};
  for (auto& [clip, area] : clips)
    if (clip) {
      clip->area = area;
      clip->enabled = true;
    }
  PlaceFitButton(w);
}

void BoardZoom::PlaceFitButton(const eng::Rect& window) {
  eng::Object* fit = fitButton_.Get();
  eng::Vec2 unused;
  float unit = 0;
  if (!fit || !ToRoot({0, 0}, unused, unit)) return;
  const auto& screen = engine().screen();
  const float canvasScale = std::min(screen.width / kScreenWidthUnits, screen.height / kScreenHeightUnits);
  // A full tap target on the main canvas, in the board's units.
  const float side = look::kMinTap * canvasScale / unit, margin = look::kSpacing * canvasScale / unit;
  fit->rect.sizeDelta = eng::Vec2{side, side};
  if (eng::Text* text = fitLabel_.Get()) text->fontSize = side * 0.3f;
  fit->SetActive(true);
  // In the row of undo and redo, before them: the one place clear of the cells, the clues and
  // both control sets at every screen shape (under the board the D-pad takes the whole width).
  BoardKeeper* keeper = BoardKeeper::Live();
  eng::Button* undoButton = keeper ? keeper->undoButton.Get() : nullptr;
  eng::Object* undo = undoButton ? undoButton->gameObject() : nullptr;
  const eng::Rect u = undo && undo->activeInHierarchy() ? eng::UiSystem::Install(engine()).ScreenRect(*undo) : eng::Rect{};
  eng::Vec2 at;
  if (u.w > 0 && ToRoot({u.x - look::kSpacing * canvasScale - u.w, u.y + (u.h - side * unit) / 2}, at, unit)) {
    fit->rect.anchoredPosition = at;
    return;
  }
  fit->rect.anchoredPosition = eng::Vec2{window.x + window.w - side, window.y + window.h + margin};
}

void BoardZoom::OnClick_Fit_Button() {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_button_Clip();
  GlideTo(CellWindow().Center(), 1);
}

// Converts screen pixels to root units: with the root at 100 px and 50 px per unit, x = 350
// becomes 5. A board not in the layout yet gets one fresh layout pass before this gives up. The
// test on unitPixels also rejects NaN, so callers can divide by it.
bool BoardZoom::ToRoot(eng::Vec2 screen, eng::Vec2& out, float& unitPixels) {
  auto& ui = eng::UiSystem::Install(engine());
  int i = ui.layout().IndexOf(gameObject());
  if (i < 0) {
    ui.Layout();
    i = ui.layout().IndexOf(gameObject());
  }
  if (i < 0) return false;
  const eng::UiNode& node = ui.layout().Nodes()[static_cast<size_t>(i)];
  unitPixels = node.xf.sx;
  if (!(unitPixels > 0)) return false;
  out = {(screen.x - node.rect.x) / unitPixels, (screen.y - node.rect.y) / unitPixels};
  return true;
}

float BoardZoom::MaxZoom() {
  if (!Capture()) return 1;
  eng::Vec2 unused;
  float unit = 0;
  if (!ToRoot({0, 0}, unused, unit) || side <= 0) return 1;
  const auto& screen = engine().screen();
  const float canvasScale = std::min(screen.width / kScreenWidthUnits, screen.height / kScreenHeightUnits);
  const float cellPixels = base_.gridUnits * base_.k * unit / side;
  if (!(cellPixels > 0)) return 1;
  // On a 1080 x 1920 screen the finger size is 144 px, so cells of 36 px allow a zoom of 4. Cells
  // already that large give 1, as does a failed measurement, and the board then does not zoom.
  return std::max(1.0f, kFingerUnits * canvasScale / cellPixels);
}

void BoardZoom::ZoomAt(eng::Vec2 at, float factor) {
  if (!std::isfinite(factor) || !(factor > 0) || !Capture()) return;
  eng::Vec2 focus;
  float unit = 0;
  if (!ToRoot(at, focus, unit)) return;
  const float next = std::clamp(zoom_ * factor, 1.0f, MaxZoom());
  if (std::fabs(next - zoom_) <= 1e-5f * zoom_) return;  // rounding of a gesture that came back
  // The grid point under the focus stays under it.
  const eng::Rect w = Window(zoom_);
  // Example with margin 3, grid 7 and focus 8: at zoom 1 the grid point is 5. At zoom 2 the window
  // starts at 4.2, so the pan becomes 8 - 10 - 4.2 = -6.2, and 4.2 - 6.2 + 10 puts the point back
  // at 8.
  const eng::Vec2 point{(focus.x - w.x - pan_.x) / zoom_, (focus.y - w.y - pan_.y) / zoom_};
  const eng::Rect nw = Window(next);
  // The clues take more room as they grow and the view of the cells shrinks: a focus the clues
  // now cover keeps its place across the view instead (a zoom on the view's corner shows the
  // board's corner).
  const float g = base_.gridUnits * base_.k;
  const float blockEnd[2] = {base_.cellsPos.x + g, base_.cellsPos.y + g};
  const float blockStart[2] = {base_.rowsPos.x, base_.colsPos.y};
  auto across = [&](int axis, float f, float from, float size, float to, float newSize) {
    if (f >= to && f <= to + newSize) return f;
    if (f < blockStart[axis] || f > blockEnd[axis]) return f;  // fingers off the board: the focus stays
    // A focus on the clue strip lies before the old window, so its share clamps to 0 and it moves
    // to the new window's start.
    const float t = size > 0 ? std::clamp((f - from) / size, 0.0f, 1.0f) : 0.5f;
    return to + t * newSize;
  };
  const eng::Vec2 keep{across(0, focus.x, w.x, w.w, nw.x, nw.w), across(1, focus.y, w.y, w.h, nw.y, nw.h)};
  pan_ = {keep.x - point.x * next - nw.x, keep.y - point.y * next - nw.y};
  zoom_ = next;
  if (next <= 1) pan_ = {0, 0};
  ClampPan();
  Apply();
}

// Sets the goal and restarts the full glide time; Update does the moving. A goal equal to the
// current zoom within rounding stops any glide.
void BoardZoom::GlideTo(eng::Vec2 at, float zoom) {
  if (!std::isfinite(zoom) || !Capture()) return;
  glideGoal_ = std::clamp(zoom, 1.0f, MaxZoom());
  glideAt_ = at;
  glideLeft_ = kGlideSeconds;
  gliding_ = std::fabs(glideGoal_ - zoom_) > 1e-5f * zoom_;
}

void BoardZoom::ZoomBy(float factor) { ZoomAt(CellWindow().Center(), factor); }

// Takes screen pixels. At the whole-board zoom there is nowhere to pan, so the call is ignored.
void BoardZoom::PanBy(eng::Vec2 pixels) {
  if (!Zoomed() || !Capture()) return;
  eng::Vec2 unused;
  float unit = 0;
  if (!ToRoot({0, 0}, unused, unit)) return;
  pan_ = {pan_.x + pixels.x / unit, pan_.y + pixels.y / unit};
  ClampPan();
  Apply();
}

// Jumps without easing and cancels a glide, which would otherwise zoom in again on the next frame.
void BoardZoom::Fit() {
  if (!captured_) return;
  gliding_ = false;
  zoom_ = 1;
  pan_ = {0, 0};
  Apply();
}

void BoardZoom::Rebase() {
  Fit();
  captured_ = false;
  clueGoal = 1;
}

void BoardZoom::OpenAtClueGoal() {
  if (!(clueGoal > 1) || !std::isfinite(clueGoal) || !Capture()) return;
  const eng::Rect view = CellWindow();
  gliding_ = false;
  ZoomAt({view.x, view.y}, clueGoal / zoom_);
}

void BoardZoom::ShowCell(int row, int col) {
  if (!Zoomed() || side <= 0 || row < 0 || col < 0 || row >= side || col >= side) return;
  const eng::Rect w = Window(zoom_);
  const float cell = base_.gridUnits * base_.k * zoom_ / side;
  const float x = col * cell + pan_.x, y = row * cell + pan_.y;  // from the window's top-left
  eng::Vec2 pan = pan_;
  // With cells of 10 and a pan of -24, column 1 starts at -14, so the pan becomes -10. In a window
  // of 50, column 8 would end at 66, so the pan becomes -40 and the cell touches the right edge.
  if (x < 0) pan.x -= x;
  else if (x + cell > w.w) pan.x -= x + cell - w.w;
  if (y < 0) pan.y -= y;
  else if (y + cell > w.h) pan.y -= y + cell - w.h;
  if (pan == pan_) return;
  pan_ = pan;
  ClampPan();
  Apply();
}

eng::Rect BoardZoom::CellWindow() {
  if (!Capture()) return {};
  eng::Vec2 unused;
  float unit = 0;
  auto& ui = eng::UiSystem::Install(engine());
  if (!ToRoot({0, 0}, unused, unit)) return {};
  const eng::Rect root = ui.ScreenRect(*gameObject());
  const eng::Rect w = Window(zoom_);
  return {root.x + w.x * unit, root.y + w.y * unit, w.w * unit, w.h * unit};
}

void BoardZoom::VisibleLines(int& firstRow, int& lastRow, int& firstCol, int& lastCol) {
  // The outputs start as the full board, which is the answer when the geometry is not available.
  firstRow = firstCol = 0;
  lastRow = lastCol = side - 1;
  if (!Capture() || side <= 0) return;
  const eng::Rect w = Window(zoom_);
  const float cell = base_.gridUnits * base_.k * zoom_ / side;
  // Shifting by half a cell before rounding decides by the cell's middle. With cells of 10, a pan
  // of -24 and an extent of 50, first is 2 (six tenths showing) and last is 6, since column 7
  // shows only four tenths.
  auto range = [&](float pan, float extent, int& first, int& last) {
    first = std::clamp(static_cast<int>(std::floor(-pan / cell + 0.5f)), 0, side - 1);
    last = std::clamp(static_cast<int>(std::ceil((extent - pan) / cell - 0.5f)) - 1, first, side - 1);
  };
  range(pan_.x, w.w, firstCol, lastCol);
  range(pan_.y, w.h, firstRow, lastRow);
}

}  // namespace tess
