// The board's signs beyond the four looks: a line that can no longer fit its clue is in danger
// whatever the settings; a wrong fill is slashed while mistakes are shown; a paid cell is
// notched; the colour-blind palette repaints strikes and danger.
#include <gtest/gtest.h>

#include "board/board_template.h"
#include "board/hints_holder_grid_system.h"
#include "engine/animator.h"
#include "engine/ui_system.h"
#include "progress/keys/progress_keys.h"
#include "shell/look.h"
#include "shell/mark_palette.h"
#include "shell/settings_ui.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

class BoardMarks : public BoardSession {
 protected:
  void TearDown() override { MarkPalette::colourBlind = false; }
  static HintsHolder_GridSystem& Holder(eng::Object& strip) { return *strip.GetComponent<HintsHolder_GridSystem>(); }
  static bool Danger(eng::Object& strip) {
    const bool framed = strip.GetChild(2)->activeSelf();
    EXPECT_EQ(framed, Holder(strip).InDanger()) << strip.name;
    return framed;
  }
  static eng::Color Digits(eng::Object& strip) { return strip.GetChild(1)->GetChild(0)->GetComponent<eng::Text>()->color; }
  // A sign never shown is not made.
  static bool Shown(const eng::Ref<eng::Object>& sign) { return sign && sign->activeSelf(); }
  bool Slashed(int r, int c) { return Shown(At(r, c).mistake_img); }
  bool Notched(int r, int c) { return Shown(At(r, c).paid_img); }
  void Switch(const char* key, bool on) {
    store.SetInt(key, on ? 1 : 0);
    Settings_UI::applyMarks();
  }
};

// Row 0 is "1 1" on a 5 x 5; row 1 is "0"; column 0 is "1 1 1".
const std::vector<std::string> k5 = {"10100", "00000", "10010", "01110", "10001"};

TEST_F(BoardMarks, ALineIsInDangerExactlyWhileItsMarksCannotFitWhateverTheSettings) {
  Open(k5);
  for (bool mistakesShown : {false, true}) {
    SCOPED_TRACE(mistakesShown ? "mistakes shown" : "mistakes not shown");
    Switch(ProgressKeys::showMistakes, mistakesShown);
    for (int c = 0; c < 5; ++c) Mark(0, c, 'B');  // an over-full "1 1" says so at once
    EXPECT_TRUE(Danger(RowStrip(0)));
    EXPECT_EQ(Digits(RowStrip(0)), MarkPalette::DangerText());
    EXPECT_FALSE(Danger(ColumnStrip(0))) << "one fill still fits 1 1 1";
    Mark(0, 1, 'W');
    Mark(0, 3, 'W');
    EXPECT_TRUE(Danger(RowStrip(0))) << "B W B W B is three runs";
    Mark(0, 4, 'W');
    EXPECT_FALSE(Danger(RowStrip(0)));
    EXPECT_EQ(Digits(RowStrip(0)), look::kInk);
    Mark(1, 2, 'X');
    EXPECT_FALSE(Danger(RowStrip(1))) << "a cross fits the clue 0";
    Mark(1, 2, 'B');
    EXPECT_TRUE(Danger(RowStrip(1)));
    // Crosses stay empty: column 0 "1 1 1" with rows 1 and 3 crossed leaves 0, 2, 4.
    Mark(1, 0, 'X');
    Mark(3, 0, 'X');
    EXPECT_FALSE(Danger(ColumnStrip(0)));
    Mark(2, 0, 'X');
    EXPECT_TRUE(Danger(ColumnStrip(0)));
    // Undo takes the cross back, and the danger with it.
    gm().session.Apply(Move{{}, CURRENT_STATUS::WHITE, MoveSource::undo});
    At(2, 0).AfterStateChange();
    EXPECT_FALSE(Danger(ColumnStrip(0)));
    Mark(2, 0, 'X');
    gm().RestartGame();
    for (int i = 0; i < 5; ++i) {
      EXPECT_FALSE(Danger(RowStrip(i))) << i;
      EXPECT_FALSE(Danger(ColumnStrip(i))) << i;
    }
  }
}

TEST_F(BoardMarks, AWrongFillIsSlashedWhileMistakesAreShownUntilItChanges) {
  Open(k5);
  Mark(0, 1, 'B');  // not in the picture
  EXPECT_FALSE(Slashed(0, 1)) << "off at first";
  Switch(ProgressKeys::showMistakes, true);
  EXPECT_TRUE(Slashed(0, 1)) << "a fill made before the switch is shown too";
  Mark(0, 3, 'B');
  EXPECT_TRUE(Slashed(0, 3));
  auto* flash = At(0, 3).mistake_img->GetComponent<eng::Animator>();
  EXPECT_TRUE(flash->playing && flash->current == Cell::kFlashState) << "a fresh mistake flashes";
  engine.RunSeconds(Cell::kFlashSeconds + 0.1);
  EXPECT_TRUE(Slashed(0, 3)) << "and stays marked";
  EXPECT_NEAR(flash->Sample().alpha, 1.0f, 1e-4);
  // With reduced motion a fresh mistake fades in once instead of blinking.
  eng::Animator::reducedMotion = true;
  Mark(0, 3, 'W');
  Mark(0, 3, 'B');
  EXPECT_EQ(flash->current, Cell::kFadeState);
  eng::Animator::reducedMotion = false;
  struct Case {
    int r, c;
    char how;
    bool slashed;
  } cases[] = {{0, 0, 'B', false},  // in the picture
               {0, 3, 'W', false}, {0, 3, 'X', false}, {0, 3, 'B', true},
               {1, 1, 'X', false}, {1, 1, 'R', false}};
  for (const Case& k : cases) {
    Mark(k.r, k.c, k.how);
    EXPECT_EQ(Slashed(k.r, k.c), k.slashed) << k.r << "," << k.c << " " << k.how;
  }
  // Neither the count nor the game-over panel of mistakes comes into it.
  EXPECT_EQ(gm().mistakes, 0);
  Switch(ProgressKeys::showMistakes, false);
  EXPECT_FALSE(Slashed(0, 1));
  EXPECT_FALSE(Slashed(0, 3));
}

TEST_F(BoardMarks, ACellCoinsSolvedIsNotchedUntilThePlayerChangesIt) {
  Open(k5);
  Mark(2, 0, 'B');
  // A hint's walk over row 2; (2, 0) already showed its solution.
  for (int c = 0; c < 5; ++c) At(2, c).SolveCellCorrectly(nullptr, MoveSource::hint);
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(Notched(2, c)) << c << ": filled or crossed, and paid";
  EXPECT_FALSE(Notched(3, 1));
  At(2, 0).OnClick_Cell(nullptr, false);  // the fill tool empties it: the player's again
  EXPECT_FALSE(Notched(2, 0));
  EXPECT_TRUE(Notched(2, 3));
  gm().RestartGame();
  EXPECT_FALSE(Notched(2, 3));
}

// The red cross, the signs and the picture's colour are made when first shown, each in its
// drawing place whatever the order they come in: over the cross, the red cross, the notch, the
// slash, then the picture.
TEST_F(BoardMarks, SignsAreMadeWhenFirstShownInTheirDrawingPlace) {
  Open(k5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const Cell& cell = At(r, c);
      EXPECT_FALSE(cell.redCross_img || cell.paid_img || cell.mistake_img || cell.colorFul_img) << r << ", " << c;
    }
  Switch(ProgressKeys::showMistakes, true);
  Mark(0, 1, 'B');                                                  // a mistake: slashed
  At(0, 1).SolveCellCorrectly(nullptr, MoveSource::hint);           // crossed, and notched
  Mark(0, 1, 'R');
  Cell& cell = At(0, 1);
  cell.MadeSign(CellSign::colourful);  // as the reveal does
  ASSERT_TRUE(cell.redCross_img && cell.paid_img && cell.mistake_img);
  std::vector<std::string> names;
  for (auto& child : cell.gameObject()->Children()) names.push_back(child->name);
  EXPECT_EQ(names, (std::vector<std::string>{"EventButton", "White", "Blue", "Cross", "RedCross", "Paid", "Mistake", "Colorful"}));
  EXPECT_TRUE(Shown(cell.redCross_img));
  EXPECT_FALSE(Slashed(0, 1)) << "a red cross is no fill";
  // Each is made once: showing it again reuses it.
  eng::Object* red = cell.redCross_img.Get();
  Mark(0, 1, 'W');
  EXPECT_FALSE(Shown(cell.redCross_img));
  Mark(0, 1, 'R');
  EXPECT_EQ(cell.redCross_img.Get(), red);
  EXPECT_EQ(cell.gameObject()->ChildCount(), names.size());
}

// Made while the board is on screen, a sign is placed in its cell alone: its first show is
// laid out and redrawn as showing it again is, not over the whole screen.
TEST_F(BoardMarks, ASignShownForTheFirstTimeRedrawsOnlyWhereItChanged) {
  Open(k5);
  Switch(ProgressKeys::showMistakes, true);
  engine.RunSeconds(1);
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  struct Case {
    const char* name;
    int r, c;
    char how;
    eng::Ref<eng::Object> Cell::*sign;
  };
  // A fill and its slash come in one cell at once, which the UI lays out whole (as it does two
  // children shown under one parent in a frame); a red cross comes alone.
  const Case cases[] = {{"red cross", 1, 2, 'R', &Cell::redCross_img}, {"red cross in another column", 1, 4, 'R', &Cell::redCross_img}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    eng::Rect damage[2];
    for (int time = 0; time < 2; ++time) {
      const uint64_t updates = ui.FrameUpdates();
      Mark(k.r, k.c, k.how);
      engine.Tick();
      EXPECT_EQ(ui.FrameUpdates(), updates + 1);
      EXPECT_FALSE(ui.DamageWhole());
      damage[time] = ui.Damage();
      const eng::Object* sign = (At(k.r, k.c).*k.sign).Get();
      ASSERT_TRUE(sign);
      const eng::Rect shown = ui.ScreenRect(*sign);
      EXPECT_TRUE(eng::Union(damage[time], shown) == damage[time]) << "the sign is redrawn";
      Mark(k.r, k.c, 'W');
      engine.RunSeconds(1);
    }
    // Both times the cell and the strips its line changed, never the screen.
    for (const eng::Rect& d : damage) EXPECT_TRUE(d.w < engine.screen().width && d.h < engine.screen().height);
  }
}

TEST_F(BoardMarks, TheColourBlindPaletteRepaintsStrikesDangerAndRedCrossesOnTheLiveBoard) {
  Open(k5);
  for (int c = 0; c < 5; ++c) Mark(0, c, 'B');
  Mark(2, 0, 'B');
  Mark(2, 3, 'B');  // row 2 "1 1" matches: struck
  Mark(4, 2, 'R');
  auto strikeOf = [](eng::Object& strip) { return strip.GetChild(1)->GetChild(0)->GetChild(0)->GetComponent<eng::Image>()->sprite.get(); };
  auto barOf = [](eng::Object& strip) { return strip.GetChild(2)->GetChild(0)->GetComponent<eng::Image>()->color.get(); };
  auto redOf = [&] { return At(4, 2).redCross_img->GetComponent<eng::Text>()->color.get(); };
  for (bool blind : {true, false}) {
    SCOPED_TRACE(blind ? "colour-blind palette" : "first palette");
    Switch(ProgressKeys::colourBlindPalette, blind);
    EXPECT_EQ(MarkPalette::colourBlind, blind);
    EXPECT_EQ(strikeOf(RowStrip(2)), BoardTemplate::StrikeSprite());
    EXPECT_EQ(barOf(RowStrip(0)), MarkPalette::Danger(blind));
    EXPECT_EQ(Digits(RowStrip(0)), MarkPalette::DangerText(blind));
    EXPECT_EQ(redOf(), MarkPalette::Danger(blind));
  }
  EXPECT_NE(MarkPalette::Danger(true), MarkPalette::Danger(false));
  EXPECT_NE(MarkPalette::Strike(true), MarkPalette::Strike(false));
}

}  // namespace
}  // namespace tess::testing
