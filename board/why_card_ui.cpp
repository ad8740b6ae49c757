/*
 * Explains one answer on the live board while trying to keep the card off the cells it talks
 * about. Present stores the answer, its target cells and a copy of the marks, draws the highlight
 * and lays the card out. Update then compares the live board with that stored state each frame,
 * and either closes the card or lays it out again; before Present has run it does nothing. A click
 * writes the targets into the cells. The highlight objects hang on the board, not on the card, so
 * the closing paths here clear them explicitly.
 */
#include "board/why_card_ui.h"

#include <algorithm>
#include <cmath>

#include "board/board_template.h"
#include "board/board_zoom.h"
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/font_library.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "shell/localization_manager.h"
#include "shell/look.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {

constexpr float kHighlightAlpha = 0.35f;

// Rectangles that only share an edge do not overlap: spans 0 to 10 and 10 to 20 meet with a width
// of 0. An empty rectangle therefore overlaps nothing, which Place relies on when there is nothing
// to avoid.
bool Overlaps(const eng::Rect& a, const eng::Rect& b) {
  const eng::Rect i = eng::Intersect(a, b);
  return i.w > 0 && i.h > 0;
}

// A frame (clear image with an outline) or a tint over `parent`'s fraction from `min` to `max`.
eng::Object* Mark(eng::Object& parent, const char* name, eng::Vec2 min, eng::Vec2 max, eng::Color color, float frame) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.anchorMin = min;
  o->rect.anchorMax = max;
  o->rect.anchoredPosition = {0, 0};
  // With no size of its own the mark is exactly its anchor span, so it follows the parent when the
  // board is zoomed.
  o->rect.sizeDelta = {0, 0};
  auto* image = o->AddComponent<eng::Image>();
  // Lets taps through to the cells beneath, which stay playable while highlighted.
  image->raycastTarget = false;
  if (frame > 0) {
    image->color = eng::Color::Clear();
    auto* outline = o->AddComponent<eng::Outline>();
    outline->effectColor = color;
    outline->effectDistance = frame;
  } else {
    image->color = color;
  }
  return o;
}

}  // namespace

void WhyCard_UI::Present(const WhyAnswer& answer, const std::string& sentence) {
  // Highlight appends to marks_, so without this a second Present would leave the previous
  // answer's frames on the board.
  ClearHighlight();
  presented_ = true;
  answer_ = answer;
  targets_ = WhyQuestion::Targets(answer);
  GameManager* gm = GameManager::instance.Get();
  // Remembered so that Update and OnClick_Card can tell when another board has taken this one's
  // place.
  board_ = gm ? gm->currentActiveGrid : eng::Ref<eng::Object>{};
  if (eng::Text* t = sentence_text.Get()) t->text = sentence;
  const bool wrong = answer.kind == WhyAnswer::Kind::WrongMark;
  if (eng::Text* t = markButton_text.Get()) t->text = LocalizationManager::Text(wrong ? "why_clear" : "why_mark");
  // Without targets there is nothing to write to the board, so the button is hidden and the
  // sentence stands alone.
  if (eng::Object* b = markButton.Get()) b->SetActive(!targets_.empty());
  // Row-major copy that BasisLost reads back: cell (r, c) is entry r * side + c, so on a side of 5
  // cell (2, 3) is entry 13.
  basis_.clear();
  if (gm) {
    const BoardState& board = gm->session.board();
    for (int r = 0; r < board.side(); ++r)
      for (int c = 0; c < board.side(); ++c) basis_.push_back(board.State(r, c));
  }
  Highlight();
  // A zoomed board brings what the answer is about into view.
  if (BoardZoom* zoom = BoardZoom::Live(); zoom && !targets_.empty())
    zoom->ShowCell(targets_.front().row, targets_.front().col);
  // Comes after ShowCell because Place reads screen rectangles that the zoom moves.
  Place();
}

// Works in fractions of the overlay: with n = 10, row 3 spans 0.3 to 0.4 of its height. A wrong
// mark gets a framed cell and a frame on its row's clue strip; a deduction gets tinted targets, a
// framed line and a frame on that line's strip. Other kinds draw nothing.
void WhyCard_UI::Highlight() {
  GridSystem* grid = GridSystem::instance.Get();
  GameManager* gm = GameManager::instance.Get();
  if (!grid || !gm) return;
  eng::Object* overlay = grid->gameObject()->Find("Overlay");
  const int n = gm->currPuzzleSize;
  if (!overlay || n <= 0) return;
  const float fn = static_cast<float>(n);
  const float frame = BoardTemplate::CellSize(n) * 0.1f;
  // A missing or out-of-range strip gives null, which costs its frame but not the rest of the
  // highlight.
  auto strip = [&](bool row, int index) -> eng::Object* {
    const auto& strips = row ? grid->leftHints_Holder : grid->topHints_Holder;
    if (index < 0 || static_cast<size_t>(index) >= strips.size()) return nullptr;
    return strips[static_cast<size_t>(index)].Get();
  };
  auto frameStrip = [&](bool row, int index, eng::Color color) {
    if (eng::Object* s = strip(row, index)) marks_.emplace_back(Mark(*s, "WhyFrame", {0, 0}, {1, 1}, color, frame));
  };
  if (answer_.kind == WhyAnswer::Kind::WrongMark) {
    const int r = answer_.wrongRow, c = answer_.wrongCol;
    if (r < 0 || c < 0 || r >= n || c >= n) return;
    marks_.emplace_back(Mark(*overlay, "WhyWrong", {c / fn, r / fn}, {(c + 1) / fn, (r + 1) / fn}, look::kDanger, frame));
    frameStrip(true, r, look::kDanger);
    return;
  }
  if (answer_.kind != WhyAnswer::Kind::Deduction) return;
  const Deduction& d = answer_.deduction;
  if (d.line < 0 || d.line >= n) return;
  const float a = d.line / fn, b = (d.line + 1) / fn;
  for (const WhyQuestion::Target& t : targets_) {
    if (t.row < 0 || t.col < 0 || t.row >= n || t.col >= n) continue;
    marks_.emplace_back(Mark(*overlay, "WhyCell", {t.col / fn, t.row / fn}, {(t.col + 1) / fn, (t.row + 1) / fn},
                             look::kAccent.WithAlpha(kHighlightAlpha), 0));
  }
  marks_.emplace_back(d.isRow ? Mark(*overlay, "WhyLine", {0, a}, {1, b}, look::kAccent, frame)
                              : Mark(*overlay, "WhyLine", {a, 0}, {b, 1}, look::kAccent, frame));
  frameStrip(d.isRow, d.line, look::kAccent);
}

void WhyCard_UI::ClearHighlight() {
  // A mark may already be gone together with its board; its Ref then gives null and is skipped.
  for (const eng::Ref<eng::Object>& m : marks_)
    if (eng::Object* o = m.Get()) engine().Destroy(o);
  marks_.clear();
}

void WhyCard_UI::OnDestroy() { ClearHighlight(); }

void WhyCard_UI::OnBackButtonPressed() {
  // Done before the animation starts, so the board is uncovered while the card is still closing.
  ClearHighlight();
  CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay);
}

// An answer without targets never counts as settled; otherwise Update would close its card on the
// next frame.
bool WhyCard_UI::Settled() const {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || targets_.empty()) return false;
  for (const WhyQuestion::Target& t : targets_)
    if (!gm->session.Contains(t.row, t.col) || gm->session.State(t.row, t.col) != t.state) return false;
  return true;
}

// Only marks that existed at Present matter. Filling a cell that was WHITE keeps the explanation
// alive, while removing or changing an earlier mark ends it.
bool WhyCard_UI::BasisLost() const {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return false;
  const BoardState& board = gm->session.board();
  const int n = board.side();
  // A different side means a different puzzle, and the row-major index below would run past basis_
  // or pick the wrong cell.
  if (static_cast<size_t>(n) * static_cast<size_t>(n) != basis_.size()) return true;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const CURRENT_STATUS was = basis_[static_cast<size_t>(r) * static_cast<size_t>(n) + static_cast<size_t>(c)];
      if (was != CURRENT_STATUS::WHITE && board.State(r, c) != was) return true;
    }
  return false;
}

void WhyCard_UI::OnClick_Card() {
  GameManager* gm = GameManager::instance.Get();
  // Refuses once another board is live, so that old targets are not written into a different
  // puzzle.
  if (IsClosing() || !gm || gm->hasGameWon() || gm->currentActiveGrid.Get() != board_.Get()) return;
  bool changed = false;
  // One stroke: the history keeps the marks as one step that undo takes back.
  gm->session.OpenStroke();
  for (const WhyQuestion::Target& t : targets_) {
    Cell* cell = gm->CellAt(t.row, t.col);
    // Cells already in the wanted state are left alone, so no sound plays when nothing had to
    // change.
    if (!cell || cell->currentStatus == t.state) continue;
    cell->ApplyFromHistory(t.state);  // a stroke's mark through the checked path: strikes and the win follow
    changed = true;
  }
  // Nothing returns between OpenStroke and this call, so the stroke is closed even when no cell
  // changed.
  gm->session.CloseStroke();
  if (changed)
    if (SoundManager* s = SoundManager::instance.Get()) s->Play_Place_BOX_Clip();
  ClearHighlight();
  CloseImmediately(false);
}

void WhyCard_UI::Update() {
  if (IsClosing() || !presented_) return;
  GameManager* gm = GameManager::instance.Get();
  // The board it spoke of is gone or won: nothing is left to explain.
  if (!gm || gm->hasGameWon() || !board_.Get() || gm->currentActiveGrid.Get() != board_.Get()) {
    ClearHighlight();
    CloseImmediately(false);
    return;
  }
  // A mark it reasoned from was taken back (undo, restart): what it says may no longer follow.
  if (BasisLost()) {
    ClearHighlight();
    CloseImmediately(false);
    return;
  }
  // The player marked what it explained: the lesson is done.
  if (Settled()) {
    OnBackButtonPressed();
    return;
  }
  // Repeated each frame, since zooming or a change of screen shape moves the board under a resting
  // card.
  Place();
}

// The height is the taller of text and button, plus padding. Two lines need 2 * 36 * 1.3 = 93.6,
// less than the button's 96, so the card is 96 + 56 = 152 high; three lines need 140.4 and give
// 196.4.
float WhyCard_UI::CardHeight(float width) const {
  const eng::Text* t = sentence_text.Get();
  const std::string text = t ? static_cast<const std::string&>(t->text) : std::string();
  // measuredWidth_ starts at -1, a width Place never asks for, so the first call always measures.
  if (width != measuredWidth_ || text != measuredText_) {
    // Must match the width the template leaves for the sentence. Breaking at 95 % of it errs
    // toward one line too many rather than text that spills out.
    const float textWidth = width - 2 * kPadding - kButtonWidth - look::kSpacing;
    size_t lines = 1;
    if (_TTF_Font* font = eng::FontLibrary::Get().Font(static_cast<int>(kFont), false))
      lines = std::max<size_t>(1, eng::FontLibrary::Get().BreakLines(font, text, static_cast<int>(textWidth * 0.95f)).size());
    measuredText_ = text;
    measuredWidth_ = width;
    measuredHeight_ = std::max(static_cast<float>(lines) * kFont * 1.3f, kButtonHeight) + 2 * kPadding;
  }
  return measuredHeight_;
}

// Picks the first room that holds the card without covering what it talks about. The search runs
// in screen pixels, because board zoom and canvas scale both affect the rectangles; only card
// measures and the final rect are in reference units. If a needed object is missing, the card
// stays where it was.
void WhyCard_UI::Place() {
  auto* ui = engine().GetService<eng::UiSystem>();
  GridSystem* grid = GridSystem::instance.Get();
  GameManager* gm = GameManager::instance.Get();
  eng::Object* cardObject = card.Get();
  eng::Object* probe = unitProbe.Get();
  if (!ui || !grid || !gm || !cardObject || !probe) return;
  const eng::Rect unit = ui->ScreenRect(*probe);  // 100 x 100 units at the root's top-left
  const eng::Rect safe = ui->ScreenRect(*gameObject());
  eng::Object* frameObject = grid->gameObject()->Find("Frame");
  if (unit.w <= 0 || safe.w <= 0 || !frameObject) return;
  // A probe 150 pixels wide gives px = 1.5, so a card of 560 units takes 840 pixels.
  const float px = unit.w / 100;  // pixels per unit
  const eng::Rect frame = ui->ScreenRect(*frameObject);

  // What the sentence talks about, as far as it is on screen.
  eng::Rect avoid;
  auto add = [&](const eng::Object* o) {
    if (o) avoid = eng::Union(avoid, ui->ScreenRect(*o));
  };
  const int n = gm->currPuzzleSize;
  auto strip = [&](bool row, int index) -> const eng::Object* {
    const auto& strips = row ? grid->leftHints_Holder : grid->topHints_Holder;
    if (index < 0 || static_cast<size_t>(index) >= strips.size()) return nullptr;
    return strips[static_cast<size_t>(index)].Get();
  };
  bool rowLike = true;
  if (answer_.kind == WhyAnswer::Kind::WrongMark) {
    if (Cell* c = gm->CellAt(answer_.wrongRow, answer_.wrongCol)) add(c->gameObject());
    add(strip(true, answer_.wrongRow));
  } else if (answer_.kind == WhyAnswer::Kind::Deduction) {
    const Deduction& d = answer_.deduction;
    rowLike = d.isRow;
    // The first and last cell are enough, as their union also covers the cells between them.
    if (Cell* c = d.isRow ? gm->CellAt(d.line, 0) : gm->CellAt(0, d.line)) add(c->gameObject());
    if (Cell* c = d.isRow ? gm->CellAt(d.line, n - 1) : gm->CellAt(n - 1, d.line)) add(c->gameObject());
    add(strip(d.isRow, d.line));
  }
  // Parts of the line outside the board's frame need no room. When nothing remains, avoid is reset
  // to empty, and the rooms over the board are not offered.
  avoid = eng::Intersect(avoid, frame);
  if (avoid.w <= 0 || avoid.h <= 0) avoid = {};
  avoided_ = avoid;

  // Room the card may take: below the top bar and above the banner, inside the safe area.
  float top = safe.y, bottom = safe.y + safe.h;
  if (eng::Object* bar = engine().Find("MainCanvas/TopBar"))
    for (const auto& child : bar->Children())
      if (child->activeInHierarchy()) top = std::max(top, ui->ScreenRect(*child).y + ui->ScreenRect(*child).h);
  if (eng::Object* banner = gm->bannerBorder.Get(); banner && banner->activeInHierarchy())
    bottom = std::min(bottom, ui->ScreenRect(*banner).y);
  const float left = safe.x, right = safe.x + safe.w;
  const float fx0 = frame.x, fy0 = frame.y, fx1 = frame.x + frame.w, fy1 = frame.y + frame.h;

  // Candidate rooms in order: beside the board, above it, over the board away from what is
  // talked about, below it (over the controls).
  struct Room {
    eng::Rect r;
    int align;  // 0 centre on the avoided part, 1 toward the board's top edge, 2 toward its bottom
  };
  std::vector<Room> rooms;
  // Either width can be zero or negative when the frame reaches the safe area's edge; fit turns
  // such a room down by its minimum width.
  const eng::Rect besideL{left, top, fx0 - left, bottom - top}, besideR{fx1, top, right - fx1, bottom - top};
  const bool leftWider = besideL.w >= besideR.w;
  rooms.push_back({leftWider ? besideL : besideR, 0});
  rooms.push_back({leftWider ? besideR : besideL, 0});
  rooms.push_back({{left, top, right - left, fy0 - top}, 2});
  if (avoid.w > 0) {
    std::vector<Room> over;
    // A row leaves bands above and below it, a column leaves bands to its left and right. The
    // column's bands run to the safe area's edges instead of stopping at the frame, which gives
    // the card more width.
    if (rowLike) {
      over.push_back({{fx0, std::max(fy0, top), fx1 - fx0, avoid.y - std::max(fy0, top)}, 2});
      over.push_back({{fx0, avoid.y + avoid.h, fx1 - fx0, std::min(fy1, bottom) - avoid.y - avoid.h}, 1});
    } else {
      over.push_back({{left, std::max(fy0, top), avoid.x - left, std::min(fy1, bottom) - std::max(fy0, top)}, 0});
      over.push_back({{avoid.x + avoid.w, std::max(fy0, top), right - avoid.x - avoid.w, std::min(fy1, bottom) - std::max(fy0, top)}, 0});
    }
    // Both branches push exactly two rooms, so these indices exist; the larger area is tried
    // first.
    if (over[1].r.w * over[1].r.h > over[0].r.w * over[0].r.h) std::swap(over[0], over[1]);
    for (const Room& room : over) rooms.push_back(room);
  }
  rooms.push_back({{left, fy1, right - left, bottom - fy1}, 1});

  const float margin = kMargin * px;
  // Takes the widest card the room allows, then checks its height. At px = 1.5 a room 900 pixels
  // wide leaves 600 - 72 = 528 units, under kMinWidth, and is refused.
  auto fit = [&](const Room& room, eng::Rect& out) {
    const float width = std::min(kMaxWidth, room.r.w / px - 2 * kMargin);
    if (width < kMinWidth) return false;
    const float height = CardHeight(width);
    if (height * px + 2 * margin > room.r.h) return false;
    float x = room.r.x + (room.r.w - width * px) / 2;
    float y;
    if (room.align == 1) y = room.r.y + margin;
    else if (room.align == 2) y = room.r.y + room.r.h - margin - height * px;
    else {
      const float centre = avoid.w > 0 ? avoid.y + avoid.h / 2 : room.r.y + room.r.h / 2;
      // The height test above keeps the lower bound from exceeding the upper one, as std::clamp
      // requires.
      y = std::clamp(centre - height * px / 2, room.r.y + margin, room.r.y + room.r.h - margin - height * px);
    }
    // Written even if the overlap test then fails, so the caller must go by the return value.
    out = {x, y, width * px, height * px};
    return !Overlaps(out, avoid);
  };
  eng::Rect chosen;
  bool found = false;
  for (const Room& room : rooms)
    if ((found = fit(room, chosen))) break;
  if (!found) {
    // A screen too small for any room: the widest card under the board, kept on screen.
    const float width = std::max(kMinWidth / 2, std::min(kMaxWidth, safe.w / px - 2 * kMargin));
    const float height = CardHeight(width);
    chosen = {safe.x + (safe.w - width * px) / 2, std::min(fy1 + margin, bottom - height * px - margin), width * px, height * px};
  }
  // Centred pivot: the open and close animations scale the card about its middle.
  cardObject->rect.anchorMin = cardObject->rect.anchorMax = {0, 0};
  cardObject->rect.pivot = {0.5f, 0.5f};
  // Subtracting the probe's corner and dividing by px turns the screen position back into root
  // units: a centre at 750 with unit.x = 0 and px = 1.5 becomes 500.
  cardObject->rect.anchoredPosition = {std::round((chosen.x + chosen.w / 2 - unit.x) / px),
                                       std::round((chosen.y + chosen.h / 2 - unit.y) / px)};
  cardObject->rect.sizeDelta = {std::round(chosen.w / px), std::round(chosen.h / px)};
}

}  // namespace tess
