#include "board/board_template.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "board/cell_event_button.h"

#include "board/board_zoom.h"
#include "board/cell.h"
#include "board/grid_system.h"
#include "board/hints_holder_grid_system.h"
#include "board/why_hint.h"
#include "engine/font_library.h"
#include "engine/ui_components.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/mark_palette.h"
#include "shell/themed_sprites.h"

namespace tess {

namespace {

using look::kAccent;
using look::kDanger;
using look::kGridMajor;
using look::kInk;
using look::kInkSoft;
using look::kPrimary;
using look::kSurface;
using look::kSurfaceAlt;
const eng::Color kGreyOverlay = look::kFinishedVeil;

int MaxClues(int n) { return (n + 1) / 2; }
// Row label width and column label height, in cells; a line of n holds at most (n+1)/2 clues.
constexpr float kLabelSpan = 0.8f;
// The clue type of a board of one-digit numbers, of the cell; side by side, a two-digit number
// takes a wider label; stacked, the widest number may take this much of its column.
constexpr float kClueFont = 0.62f;
constexpr float kTwoDigitRow = 1.45f;
constexpr float kColumnRoom = 0.92f * 0.85f;
float StripLength(int n) { return MaxClues(n) * kLabelSpan * BoardTemplate::CellSize(n) + 0.3f * BoardTemplate::CellSize(n); }

uint32_t ToArgb(eng::Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// 40 x 32 pixels: the veil, the stroke from 10 % to 90 % across, about a tenth of the height
// thick, in the strike colour. The veil is the colour of a finished (greyed) strip at 55 %, so
// it fades the number without showing as a patch on the strip.
eng::SpritePtr MakeStrikeSprite(const look::Palette& p, eng::Color stroke) {
  const float g = kGreyOverlay.a;
  const eng::Color strip = p.Of(kSurfaceAlt), ink = p.Of(kInk);
  const eng::Color greyed{strip.r + (ink.r - strip.r) * g, strip.g + (ink.g - strip.g) * g,
                          strip.b + (ink.b - strip.b) * g, 0.55f};
  auto s = eng::Sprite::Make("clue strike", 40, 32, ToArgb(greyed));
  for (int y = 14; y < 18; ++y)
    for (int x = 4; x < 36; ++x) s->At(x, y) = ToArgb(p.Of(stroke));
  return eng::SpritePtr(std::move(s));
}

// A paid cell's sign: a triangle in its top-left corner (white, tinted).
eng::SpritePtr NotchSprite() {
  static const eng::SpritePtr sprite = [] {
    auto s = eng::Sprite::Make("paid notch", 32, 32, 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x + y < 32; ++x) s->At(x, y) = 0xFFFFFFFF;
    return eng::SpritePtr(std::move(s));
  }();
  return sprite;
}

// A marked mistake: a band from the bottom-left to the top-right corner (white, tinted), over
// the filled square; unlike a cross it is one stroke, on ink.
eng::SpritePtr SlashSprite() {
  static const eng::SpritePtr sprite = [] {
    auto s = eng::Sprite::Make("mistake slash", 32, 32, 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (std::abs(x + y - 31) <= 4) s->At(x, y) = 0xFFFFFFFF;
    return eng::SpritePtr(std::move(s));
  }();
  return sprite;
}

eng::Image* AddImage(eng::Object& o, eng::Color color, bool raycast = false) {
  auto* image = o.AddComponent<eng::Image>();
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

eng::Object* Child(eng::Object& parent, std::string name, bool active = true) {
  eng::Object* o = parent.CreateChild(std::move(name));
  o->rect.Stretch();
  o->SetActive(active);
  return o;
}

void TopLeft(eng::Object& o, eng::Vec2 position, eng::Vec2 size) {
  o.rect.anchorMin = o.rect.anchorMax = o.rect.pivot = {0, 0};
  o.rect.anchoredPosition = position;
  o.rect.sizeDelta = size;
}

// Cell (r, c) spans its fraction of the container, so the highlight can take its anchors.
void PlaceInGrid(eng::Object& o, int n, int r, int c) {
  o.rect.anchorMin = {static_cast<float>(c) / n, static_cast<float>(r) / n};
  o.rect.anchorMax = {static_cast<float>(c + 1) / n, static_cast<float>(r + 1) / n};
  o.rect.anchoredPosition = {0, 0};
  o.rect.sizeDelta = {0, 0};
}

eng::Text* CrossLook(eng::Object& o, eng::Color color, float size) {
  auto* text = o.AddComponent<eng::Text>();
  text->text = "\u00D7";
  text->fontSize = size;
  text->color = color;
  text->bold = true;
  return text;
}

void BuildCell(eng::Object& cellObject, float cellSide) {
  AddImage(cellObject, kSurface);
  auto* cell = cellObject.AddComponent<Cell>();
  cell->buttoon = cellObject.AddComponent<eng::Button>();

  eng::Object* receiverObject = Child(cellObject, "EventButton");
  AddImage(*receiverObject, eng::Color::Clear(), true);
  cell->cell_EventButton = receiverObject->AddComponent<eng::PointerReceiver>();
  receiverObject->AddComponent<Cell_EventButton>();

  eng::Object* white = Child(cellObject, "White");
  AddImage(*white, kSurface);
  cell->white_img = white;
  eng::Object* blue = Child(cellObject, "Blue", false);
  blue->rect.Stretch(cellSide * 0.04f);
  AddImage(*blue, kInk);
  cell->blue_img = blue;
  eng::Object* cross = Child(cellObject, "Cross", false);
  CrossLook(*cross, kInkSoft, cellSide * 0.85f);
  cell->cross_img = cross;
  // The red cross, the signs and the picture's colour are made when first shown (BuildCellSign).
  cell->signSide = cellSide;
}

// Two soft beats over the pulse's length, ending at rest: hint mode shows which strips can
// still be hinted.
void AddPulse(eng::Animator& anim) {
  const float t = GridSystem::kPulseSeconds;
  eng::Animator::State pulse;
  for (int k = 0; k <= 4; ++k) {
    eng::Animator::Key key;
    key.time = t * k / 4;
    const bool up = k % 2 == 1;
    key.scale = up ? eng::Vec2{1.06f, 1.06f} : eng::Vec2{1, 1};
    key.alpha = up ? 0.55f : 1;
    pulse.keys.push_back(key);
  }
  anim.states[GridSystem::kPulseState] = pulse;
  anim.enabled = false;
}

eng::Object* BuildStrip(eng::Object& holder, GridSystem& grid, bool row, int index, int n, float cellSide) {
  eng::Object* strip = holder.CreateChild((row ? "Row (" : "Column (") + std::to_string(index + 1) + ")");
  PlaceInGrid(*strip, n, row ? index : 0, row ? 0 : index);
  if (row) {
    strip->rect.anchorMin = {0, strip->rect.anchorMin.y};
    strip->rect.anchorMax = {1, strip->rect.anchorMax.y};
    strip->rect.sizeDelta = {0, -cellSide * 0.08f};
  } else {
    strip->rect.anchorMin = {strip->rect.anchorMin.x, 0};
    strip->rect.anchorMax = {strip->rect.anchorMax.x, 1};
    strip->rect.sizeDelta = {-cellSide * 0.08f, 0};
  }
  AddImage(*strip, kSurfaceAlt, true);
  eng::Ref<GridSystem> owner(&grid);
  auto* button = strip->AddComponent<eng::Button>();
  button->onClick.Add("GridSystem.OnClick_OutsideGrid_BlueBar", [owner] {
    if (GridSystem* g = owner.Get()) g->OnClick_OutsideGrid_BlueBar();
  });
  button->disabledAlpha = 1;  // a hinted strip shows its frame colour and clues at full strength
  AddPulse(*strip->AddComponent<eng::Animator>());
  auto* hints = strip->AddComponent<HintsHolder_GridSystem>();
  eng::Object* grey = Child(*strip, "Grey", false);
  AddImage(*grey, kGreyOverlay);
  hints->greyImage = grey;
  eng::Object* labels = Child(*strip, "Labels");
  auto* layout = labels->AddComponent<eng::LayoutGroup>();
  layout->kind = row ? eng::LayoutGroup::Kind::Horizontal : eng::LayoutGroup::Kind::Vertical;
  layout->childAlignment = row ? eng::TextAnchor::MiddleRight : eng::TextAnchor::LowerCenter;
  if (row)
    layout->paddingRight = cellSide * 0.15f;
  else
    layout->paddingBottom = cellSide * 0.1f;
  // Child 2: a line whose marks cannot fit its clue is framed, as well as its numbers coloured.
  eng::Object* danger = Child(*strip, "Danger", false);
  const float bar = cellSide * 0.09f;
  const eng::Vec2 ends[4][2] = {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
  for (int k = 0; k < 4; ++k) {
    eng::Object* side = danger->CreateChild("Bar" + std::to_string(k));
    side->rect.anchorMin = ends[k][0];
    side->rect.anchorMax = ends[k][1];
    side->rect.pivot = {k == 3 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f};
    side->rect.anchoredPosition = {0, 0};
    side->rect.sizeDelta = k < 2 ? eng::Vec2{0, bar} : eng::Vec2{bar, 0};
    AddImage(*side, MarkPalette::Danger())->minPixels = 2;
  }
  hints->dangerFrame = danger;
  // Child 3: a hinted strip has a band along its edge by the grid, as well as its colour.
  eng::Object* band = Child(*strip, "Hinted", false);
  // Inside the danger frame, so a hinted line in danger shows both.
  band->rect.anchorMin = row ? eng::Vec2{1, 0} : eng::Vec2{0, 1};
  band->rect.pivot = row ? eng::Vec2{1, 0.5f} : eng::Vec2{0.5f, 1};
  band->rect.anchoredPosition = row ? eng::Vec2{-bar, 0} : eng::Vec2{0, -bar};
  band->rect.sizeDelta = row ? eng::Vec2{cellSide * 0.15f, -2 * bar} : eng::Vec2{-2 * bar, cellSide * 0.15f};
  AddImage(*band, kInkSoft)->minPixels = 2;
  hints->hintedBand = band;
  return strip;
}

// Fraction rectangle of the parent: anchors from (x0, y0) to (x1, y1), y downwards.
void Span(eng::Object& o, float x0, float y0, float x1, float y1) {
  o.rect.anchorMin = {x0, y0};
  o.rect.anchorMax = {x1, y1};
  o.rect.anchoredPosition = {0, 0};
  o.rect.sizeDelta = {0, 0};
}

eng::Image* IconImage(eng::Object& o, eng::SpritePtr sprite, eng::Color tint = eng::Color::White()) {
  auto* image = AddImage(o, tint);
  image->sprite = std::move(sprite);
  image->preserveAspect = true;
  return image;
}

// The square above the row clues and left of the column clues: the hint button (bulb and a
// price chip) and, while the coins fall short, the way to the shop under it.
void BuildHintCorner(eng::Object& root, GridSystem& grid, int n, float L) {
  grid.hintButtonCost = BoardTemplate::HintCost(n);
  eng::Ref<GridSystem> owner(&grid);
  eng::Object* corner = root.CreateChild("Corner");
  TopLeft(*corner, {0, 0}, {L, L});

  eng::Object* hint = corner->CreateChild("hintButton");
  Span(*hint, 0.04f, 0.04f, 0.49f, 0.7f);
  AddImage(*hint, kPrimary, true);
  grid.hintButton = hint->AddComponent<eng::Button>();
  grid.hintButton->onClick.Add("GridSystem.OnClick_HINT_Button", [owner] {
    if (GridSystem* g = owner.Get()) g->OnClick_HINT_Button();
  });
  grid.hintActivatorButton = hint;
  eng::Object* bulb = hint->CreateChild("icon");
  Span(*bulb, 0.25f, 0.04f, 0.75f, 0.56f);
  IconImage(*bulb, look::IconMono(look::Icon::Hint));
  eng::Object* chip = hint->CreateChild("priceChip");
  Span(*chip, 0.1f, 0.6f, 0.9f, 0.92f);
  AddImage(*chip, kInk);
  eng::Object* coin = chip->CreateChild("coin");
  Span(*coin, 0.04f, 0.12f, 0.34f, 0.88f);
  IconImage(*coin, look::IconSprite(look::Icon::Coin));
  eng::Object* price = chip->CreateChild("hintButtonPriceText");
  Span(*price, 0.36f, 0, 0.96f, 1);
  auto* priceText = price->AddComponent<eng::Text>();
  priceText->fontSize = L * 0.15f;
  priceText->bold = true;
  priceText->color = kSurface;
  priceText->wrap = false;
  grid.hintButtonPriceText = priceText;

  eng::Object* store = corner->CreateChild("hintButton_Goto_STORE");
  Span(*store, 0.34f, 0.72f, 0.66f, 0.98f);
  IconImage(*store, look::CircleSprite(), kAccent)->raycastTarget = true;
  grid.hintButton_Goto_STORE = store->AddComponent<eng::Button>();
  grid.hintButton_Goto_STORE->onClick.Add("GridSystem.OnClick_Goto_Shop_Store", [owner] {
    if (GridSystem* g = owner.Get()) g->OnClick_Goto_Shop_Store();
  });
  eng::Object* bag = store->CreateChild("icon");
  Span(*bag, 0.22f, 0.2f, 0.78f, 0.8f);
  IconImage(*bag, look::IconSprite(look::Icon::Shop));
  store->SetActive(false);

  WhyHint::BuildButton(*corner, n);
}

void BuildBoard(eng::Object& root, int n) {
  const float c = BoardTemplate::CellSize(n);
  const float L = StripLength(n);
  const float gridSide = n * c;
  root.rect.sizeDelta = {L + gridSide, L + gridSide};
  // The placement per size puts the pivot at a fixed spot of the board canvas; these pivots
  // centre the board across the screen and between the top bar and the play controls (exact
  // on a 9:16 phone, within a few cells' height on a 3:4 tablet).
  switch (n) {
    case 5: root.rect.pivot = {0.5f, 0.48f}; break;
    case 10: root.rect.pivot = {0.5f, 0.54f}; break;
    case 15: root.rect.pivot = {0.49f, 0.43f}; break;
    case 20: root.rect.pivot = {0.5f, 0.49f}; break;
    default: root.rect.pivot = {0.442f, 0.61f}; break;
  }
  auto* grid = root.AddComponent<GridSystem>();

  eng::Object* frame = Child(root, "Frame");  // child 0
  frame->rect.Stretch(-c * 0.15f);
  AddImage(*frame, kSurface);

  eng::Object* cells = root.CreateChild("Cells");  // child 1: the cell container
  TopLeft(*cells, {L, L}, {gridSide, gridSide});
  for (int r = 0; r < n; ++r)
    for (int col = 0; col < n; ++col) {
      eng::Object* cellObject = cells->CreateChild("Cell (" + std::to_string(r * n + col + 1) + ")");
      PlaceInGrid(*cellObject, n, r, col);
      BuildCell(*cellObject, c);
    }

  eng::Object* rows = root.CreateChild("RowClues");
  TopLeft(*rows, {0, L}, {L - c * 0.1f, gridSide});
  eng::Object* columns = root.CreateChild("ColumnClues");
  TopLeft(*columns, {L, 0}, {gridSide, L - c * 0.1f});
  for (int i = 0; i < n; ++i) {
    grid->leftHints_Holder.emplace_back(BuildStrip(*rows, *grid, true, i, n, c));
    grid->topHints_Holder.emplace_back(BuildStrip(*columns, *grid, false, i, n, c));
  }

  // Grid lines over the cells: hairlines, a heavier line every five cells and round the edge.
  eng::Object* overlay = root.CreateChild("Overlay");
  TopLeft(*overlay, {L, L}, {gridSide, gridSide});
  const float hair = c * 0.03f, major = c * 0.08f;
  for (int i = 0; i <= n; ++i) {
    const bool heavy = i % 5 == 0;
    const float t = static_cast<float>(i) / n;
    for (int axis = 0; axis < 2; ++axis) {
      eng::Object* line = overlay->CreateChild((axis ? "H" : "V") + std::to_string(i));
      line->rect.anchorMin = axis ? eng::Vec2{0, t} : eng::Vec2{t, 0};
      line->rect.anchorMax = axis ? eng::Vec2{1, t} : eng::Vec2{t, 1};
      const float w = heavy ? major : hair;
      line->rect.sizeDelta = axis ? eng::Vec2{major, w} : eng::Vec2{w, major};
      // At least a device pixel, and the guides at least two, at every board size and scale.
      AddImage(*line, heavy ? kGridMajor : kInkSoft.WithAlpha(0.55f))->minPixels = heavy ? 2.0f : 1.0f;
    }
  }
  // The cursor: row and column bars across the grid and a frame on the cell, all following
  // greyLines (which takes the cursor cell's placement).
  eng::Object* rowBar = overlay->CreateChild("RowHighlight");
  AddImage(*rowBar, kPrimary.WithAlpha(0.10f));
  grid->rowHighlight = rowBar;
  eng::Object* columnBar = overlay->CreateChild("ColumnHighlight");
  AddImage(*columnBar, kPrimary.WithAlpha(0.10f));
  grid->columnHighlight = columnBar;
  eng::Object* greyLines = overlay->CreateChild("GreyLines");
  PlaceInGrid(*greyLines, n, 0, 0);
  AddImage(*greyLines, eng::Color::Clear());
  auto* cursorFrame = greyLines->AddComponent<eng::Outline>();
  cursorFrame->effectColor = kAccent;
  cursorFrame->effectDistance = c * 0.08f;
  grid->greyLines = greyLines;
  grid->FollowCursor();

  // The stored picture, laid over the cells after the reveal; the board's animation (switched
  // on with it) settles the solved board with a small pop, inwards so it stays on screen.
  eng::Object* finalImage = overlay->CreateChild("finalImage");
  finalImage->rect.Stretch();
  finalImage->SetActive(false);
  auto* picture = AddImage(*finalImage, eng::Color::White());
  grid->finalImage = picture;
  auto* solvedPop = root.AddComponent<eng::Animator>();
  solvedPop->states["Solved"] = eng::Animator::State{
      {{0, {1, 1}, 1, {0, 0}}, {0.18f, {0.97f, 0.97f}, 1, {0, 0}}, {0.45f, {1, 1}, 1, {0, 0}}}, false};
  solvedPop->Play("Solved");
  solvedPop->enabled = false;

  BuildHintCorner(root, *grid, n, L);
  if (n >= BoardZoom::kMinSide) root.AddComponent<BoardZoom>()->side = n;

  // The tutorials steer input with the blocker; only the 5 x 5 boards they use start with it.
  eng::Object* blocker = Child(root, "blocker", n == 5);
  AddImage(*blocker, eng::Color::Clear(), true);
  grid->blocker = blocker;
  if (BoardTemplate::addGuideLayers) BoardTemplate::addGuideLayers(*grid, root, n);  // above the blocker
}

void BuildLabel(eng::Object& root, int n, bool row) {
  const float c = BoardTemplate::CellSize(n);
  root.rect.sizeDelta = row ? eng::Vec2{kLabelSpan * c, c} : eng::Vec2{c, kLabelSpan * c};
  auto* text = root.AddComponent<eng::Text>();
  text->fontSize = c * kClueFont;
  text->bold = true;
  text->color = kInk;
  text->wrap = false;
  // Child 0, the strike mark: one image whose sprite is a veil that fades the number, with a
  // success stroke through its middle (one object, not two: a 25 x 25 board has 650 labels).
  eng::Object* strike = Child(root, "Strike", false);
  // No wider than the strip across it: the strips leave a gap between neighbours.
  strike->rect.sizeDelta = row ? eng::Vec2{0, -0.12f * c} : eng::Vec2{-0.12f * c, 0};
  AddImage(*strike, eng::Color::White())->sprite = BoardTemplate::StrikeSprite();
}

// Lengths of the longest row of labels and the longest column of labels, in the template's
// cells, as the labels stand.
eng::Vec2 ClueSpans(const eng::Object& root, int n) {
  const float c = BoardTemplate::CellSize(n);
  eng::Vec2 span{0, 0};
  auto longest = [&](const char* holderName, bool row, float& out) {
    const eng::Object* holder = root.Find(holderName);
    if (!holder) return;
    for (const auto& strip : holder->Children()) {
      if (strip->ChildCount() < 2) continue;
      float length = 0;
      for (const auto& label : strip->GetChild(1)->Children())
        if (label->activeSelf()) length += (row ? label->rect.sizeDelta.x : label->rect.sizeDelta.y) / c;
      out = std::max(out, length);
    }
  };
  longest("RowClues", true, span.x);
  longest("ColumnClues", false, span.y);
  return span;
}

struct ClueLabel {
  eng::Object* object;
  eng::Text* text;
  bool row;
};

std::vector<ClueLabel> ClueLabels(eng::Object& root) {
  std::vector<ClueLabel> out;
  for (const char* holderName : {"RowClues", "ColumnClues"}) {
    eng::Object* holder = root.Find(holderName);
    if (!holder) continue;
    for (const auto& strip : holder->Children()) {
      if (strip->ChildCount() < 2) continue;
      for (const auto& label : strip->GetChild(1)->Children())
        if (auto* text = label->GetComponent<eng::Text>()) out.push_back({label.get(), text, holderName[0] == 'R'});
    }
  }
  return out;
}

// Width of a number in ems of the clue type, measured once per text.
float WidthEm(const std::string& text) {
  static std::map<std::string, float> widths;
  if (auto it = widths.find(text); it != widths.end()) return it->second;
  constexpr int kProbe = 100;
  eng::FontLibrary& fonts = eng::FontLibrary::Get();
  _TTF_Font* font = fonts.Font(kProbe, true);
  // Without the font file the digits' own width stands in (DejaVu's digits are 0.7 em).
  const float em = font ? static_cast<float>(fonts.LineWidth(font, text)) / kProbe : 0.7f * static_cast<float>(text.size());
  return widths[text] = em;
}

// Type and labels at q times the board's plain clue type; above that type the labels grow
// with it.
void SizeLabels(const std::vector<ClueLabel>& labels, float c, float q) {
  const float grow = std::max(1.0f, q);
  for (const ClueLabel& l : labels) {
    l.text->fontSize = q * kClueFont * c;
    const float along = kLabelSpan * c * grow * (l.row && l.text->text.get().size() > 1 ? kTwoDigitRow : 1.0f);
    l.object->rect.sizeDelta = l.row ? eng::Vec2{along, c} : eng::Vec2{c, along};
  }
}

// The hidden copy of the board the picture is captured from: its first child holds one image
// per cell, in the board's row-major order.
void BuildPictureGrid(eng::Object& root, int n) {
  root.rect.sizeDelta = {2.56f, 2.56f};
  eng::Object* images = root.CreateChild("Images");
  images->rect.Stretch();
  for (int r = 0; r < n; ++r)
    for (int col = 0; col < n; ++col) {
      eng::Object* cellObject = images->CreateChild("Cell (" + std::to_string(r * n + col + 1) + ")");
      PlaceInGrid(*cellObject, n, r, col);
      AddImage(*cellObject, eng::Color::White());
    }
}

}  // namespace

eng::Object& BoardTemplate::BuildCellSign(Cell& cell, CellSign sign) {
  eng::Object& cellObject = *cell.gameObject();
  const float cellSide = cell.signSide;
  eng::Ref<eng::Object>* refs[] = {&cell.redCross_img, &cell.paid_img, &cell.mistake_img, &cell.colorFul_img};
  // Drawn over the cross and the signs before it, under those after it and the picture.
  size_t at = cell.cross_img ? cell.cross_img->GetSiblingIndex() + 1 : cellObject.ChildCount();
  for (size_t k = 0; k < static_cast<size_t>(sign); ++k)
    if (refs[k]->Get()) ++at;
  eng::Object* o = nullptr;
  switch (sign) {
    case CellSign::redCross: {
      o = Child(cellObject, "RedCross", false);
      CrossLook(*o, MarkPalette::Danger(), cellSide * 0.85f);
      // Boxed, so that it is not told from the player's cross by its colour alone.
      o->rect.Stretch(cellSide * 0.16f);
      auto* box = o->AddComponent<eng::Outline>();
      box->effectColor = MarkPalette::Danger();
      box->effectDistance = cellSide * 0.06f;
      break;
    }
    case CellSign::paid:
      o = Child(cellObject, "Paid", false);
      o->rect.anchorMax = {0.5f, 0.5f};
      AddImage(*o, kAccent)->sprite = NotchSprite();
      break;
    case CellSign::mistake: {
      o = Child(cellObject, "Mistake", false);
      o->rect.Stretch(cellSide * 0.04f);
      AddImage(*o, MarkPalette::Danger())->sprite = SlashSprite();
      // Three quick flashes, ending shown: the mark stays until the cell changes.
      eng::Animator::State flash;
      for (int k = 0; k <= 6; ++k) flash.keys.push_back({Cell::kFlashSeconds * k / 6, {1, 1}, k % 2 ? 0.15f : 1, {0, 0}});
      auto* flashAnim = o->AddComponent<eng::Animator>();
      flashAnim->states[Cell::kFlashState] = flash;
      // With reduced motion: one fade in, no blinking.
      flashAnim->states[Cell::kFadeState] = eng::Animator::State{{{0, {1, 1}, 0, {0, 0}}, {Cell::kFlashSeconds, {1, 1}, 1, {0, 0}}}, false};
      flashAnim->enabled = false;
      break;
    }
    case CellSign::colourful:
      o = Child(cellObject, "Colorful", false);
      AddImage(*o, eng::Color::White());
      break;
  }
  o->SetSiblingIndex(at);
  *refs[static_cast<size_t>(sign)] = o;
  return *o;
}

float BoardTemplate::FitToClues(eng::Object& root, int n, float largeType) {
  eng::Object* cells = root.Find("Cells");
  eng::Object* overlay = root.Find("Overlay");
  eng::Object* rows = root.Find("RowClues");
  eng::Object* columns = root.Find("ColumnClues");
  if (!cells || !overlay || !rows || !columns || n <= 0) return 0;
  const float c = CellSize(n), L = StripLength(n), side = L + n * c;
  // Beyond the labels: the strip's padding beside the grid, and a little air at the far end.
  constexpr float kRowExtra = 0.45f, kColumnExtra = 0.4f;
  // One type for every number of the board, so that neighbouring digits stand on one line: the
  // plain type, or smaller when the widest column number would not fit its column.
  const std::vector<ClueLabel> labels = ClueLabels(root);
  float widest = 0;
  for (const ClueLabel& l : labels)
    if (!l.row) widest = std::max(widest, WidthEm(l.text->text));
  const float fitQ = widest > 0 ? kColumnRoom / (widest * kClueFont) : 1.0f;
  SizeLabels(labels, c, 1);
  const eng::Vec2 plainSpan = ClueSpans(root, n);
  // The margins for type q: at least three labels' room each, so the corner keeps room for the
  // hint button.
  auto spanAt = [&](float q) {
    const float grow = std::max(1.0f, q);
    return eng::Vec2{std::max(3 * kLabelSpan, plainSpan.x * grow), std::max(3 * kLabelSpan, plainSpan.y * grow)};
  };
  auto fittedCell = [&](float q) {
    const eng::Vec2 span = spanAt(q);
    return std::min(side / (n + span.x + kRowExtra), side / (n + span.y + kColumnExtra));
  };
  // Up to the plain type the template's margins serve whenever the clues need all of them; a
  // larger type takes its room from the cells.
  auto cellAt = [&](float q) { return q <= 1 ? std::max(c, fittedCell(q)) : fittedCell(q); };
  auto typeAt = [&](float q) { return q * kClueFont * cellAt(q); };
  float q = std::min(1.0f, fitQ);
  if (largeType > typeAt(q) && fitQ > q) {
    // The type grows with q although the cells shrink; past fitQ the columns no longer hold it.
    float lo = q, hi = fitQ;
    if (typeAt(hi) <= largeType) {
      q = hi;
    } else {
      for (int i = 0; i < 40; ++i) {
        const float mid = (lo + hi) / 2;
        (typeAt(mid) < largeType ? lo : hi) = mid;
      }
      q = hi;
    }
  }
  SizeLabels(labels, c, q);
  const float cell = cellAt(q);
  if (q <= 1 && !(fittedCell(q) > c)) return q * kClueFont * c;  // the template's own margins
  const eng::Vec2 span = spanAt(q);
  const float k = cell / c;
  const float rowMargin = (span.x + kRowExtra) * cell, columnMargin = (span.y + kColumnExtra) * cell;
  const float width = rowMargin + n * cell, height = columnMargin + n * cell;
  const eng::Vec2 at{(side - width) / 2, (side - height) / 2};  // the block stays centred
  auto place = [](eng::Object& o, eng::Vec2 position, eng::Vec2 ownSize, float scale) {
    TopLeft(o, position, ownSize);
    o.rect.localScale = {scale, scale};
  };
  const float gap = 0.1f * cell;  // between the clue strips and the grid
  place(*cells, {at.x + rowMargin, at.y + columnMargin}, {n * c, n * c}, k);
  place(*overlay, {at.x + rowMargin, at.y + columnMargin}, {n * c, n * c}, k);
  place(*rows, {at.x, at.y + columnMargin}, {(rowMargin - gap) / k, n * c}, k);
  place(*columns, {at.x + rowMargin, at.y}, {n * c, (columnMargin - gap) / k}, k);
  if (eng::Object* corner = root.Find("Corner")) {
    // The hint corner keeps its square look, as large as the smaller margin allows.
    const float f = std::min(rowMargin, columnMargin) / L;
    place(*corner, {at.x + (rowMargin - L * f) / 2, at.y + (columnMargin - L * f) / 2}, {L, L}, f);
  }
  if (eng::Object* frame = root.Find("Frame")) {
    const float border = 0.15f * cell;
    TopLeft(*frame, {at.x - border, at.y - border}, {width + 2 * border, height + 2 * border});
  }
  return q * kClueFont * cell;
}

eng::SpritePtr BoardTemplate::StrikeSprite() {
  const bool blind = MarkPalette::colourBlind;
  return ThemedSprites::Get(blind ? "clue strike blue" : "clue strike", [blind](const look::Palette& p) {
    return MakeStrikeSprite(p, MarkPalette::Strike(blind));
  });
}

void BoardTemplate::PaintHinted(eng::Object& strip, eng::Color colour) {
  if (auto* image = strip.GetComponent<eng::Image>()) image->color = colour;
  if (auto* holder = strip.GetComponent<HintsHolder_GridSystem>())
    if (eng::Object* band = holder->hintedBand.Get()) band->SetActive(true);
}

std::string BoardTemplate::BoardPath(int n) { return "Prefabs/Grids/Grid " + std::to_string(n) + "x" + std::to_string(n); }
std::string BoardTemplate::PictureGridPath(int n) {
  return "Prefabs/ScreenshotGrids/Grid " + std::to_string(n) + "x" + std::to_string(n);
}
std::string BoardTemplate::RowLabelPath(int n) { return "Prefabs/Hints/Horizontal Text " + std::to_string(n); }
std::string BoardTemplate::ColumnLabelPath(int n) { return "Prefabs/Hints/Vertical Text " + std::to_string(n); }

int BoardTemplate::HintCost(int n) {
  switch (n) {
    case 5: return 10;
    case 10: return 15;
    case 15: return 20;
    case 20: return 25;
    default: return 30;
  }
}

float BoardTemplate::CellSize(int n) {
  switch (n) {
    case 5: return 0.36f;
    case 10: return 0.27f;
    case 15: return 0.178f;
    case 20: return 0.143f;
    default: return 0.14f;
  }
}

void BoardTemplate::RegisterAll(eng::Engine& engine) {
  for (int n : kSides) {
    engine.RegisterTemplate(BoardPath(n), [n](eng::Object& root) { BuildBoard(root, n); });
    engine.RegisterTemplate(PictureGridPath(n), [n](eng::Object& root) { BuildPictureGrid(root, n); });
    engine.RegisterTemplate(RowLabelPath(n), [n](eng::Object& root) { BuildLabel(root, n, true); });
    engine.RegisterTemplate(ColumnLabelPath(n), [n](eng::Object& root) { BuildLabel(root, n, false); });
  }
}

}  // namespace tess
