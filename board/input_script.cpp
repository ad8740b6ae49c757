/*
 * Teaches the script driver the board's own words: a cell as a touch target, checks on a cell, the
 * cursor and the stroke, and commands that open a puzzle or drag a held pointer. Each check or
 * command is a pair of functions: validate looks at the words alone and returns a usage text or an
 * empty string, and check then works on the live game. The checks read the state through the
 * GameManager and ButtonHandler instances at the moment they run, so nothing about a board is kept
 * between script steps.
 */
#include "board/input_script.h"

#include <optional>
#include <string>

#include "board/button_handler.h"
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/puzzle_start_popup_ui.h"
#include "engine/script_driver.h"
#include "engine/ui_system.h"

namespace tess {

namespace {

using Args = eng::ScriptDriver::Args;
using Driver = eng::ScriptDriver;

// Finds the cell named by the first two arguments on the board open now. On null, why holds the
// reason, which the callers pass on as the failure text; on success why is left untouched.
Cell* CellFor(const Args& args, std::string& why) {
  auto r = Driver::Index(args.at(0)), c = Driver::Index(args.at(1));
  if (!r || !c) {
    why = "cell needs a row and a column from 0";
    return nullptr;
  }
  GameManager* gm = GameManager::instance.Get();
  Cell* cell = gm ? gm->CellAt(*r, *c) : nullptr;
  // Tells a wrong position from a missing board: with a grid open, arguments 9 9 on a 5 x 5 board
  // give "no cell 9 9 on this board".
  if (!cell) why = gm && gm->currentActiveGrid ? "no cell " + args[0] + " " + args[1] + " on this board" : "no board is open";
  return cell;
}

// These words must stay the same as the ones the cell check's validate accepts, because check
// compares them as text.
const char* StateWord(CURRENT_STATUS s) {
  switch (s) {
    case CURRENT_STATUS::WHITE: return "white";
    case CURRENT_STATUS::BLUE: return "blue";
    case CURRENT_STATUS::CROSS: return "cross";
    case CURRENT_STATUS::RED_CROSS: return "redcross";
  }
  // Reached only by a value outside the four states; "?" is no accepted word, so such a cell fails
  // whichever state was expected.
  return "?";
}

}  // namespace

void RegisterInputScript() {
  // The receiver, not the cell: it is what a finger on the cell hits.
  eng::ScriptDriver::RegisterTarget("cell", 2, [](eng::Engine&, const Args& args, std::string& why) -> eng::Object* {
    Cell* cell = CellFor(args, why);
    if (!cell) return nullptr;
    // A cell without this child is still a valid target: the cell's own object stands in for it,
    // here and in move-to-cell.
    eng::Object* receiver = cell->gameObject()->Find("EventButton");
    return receiver ? receiver : cell->gameObject();
  });

  eng::ScriptDriver::Expectation state;
  state.validate = [](const Args& args) -> std::string {
    // The third word picks one of two kinds of check: the four states compare the cell's status,
    // the other four look at a sign drawn over it.
    if (args.size() != 3 || !Driver::Index(args[0]) || !Driver::Index(args[1]) ||
        (args[2] != "white" && args[2] != "blue" && args[2] != "cross" && args[2] != "redcross" &&
         args[2] != "mistake" && args[2] != "no-mistake" && args[2] != "paid" && args[2] != "unpaid"))
      return "usage: expect cell R C white|blue|cross|redcross|mistake|no-mistake|paid|unpaid";
    return "";
  };
  state.check = [](eng::Engine&, const Args& args) {
    std::string why;
    Cell* cell = CellFor(args, why);
    const std::string expected = "cell " + args[0] + " " + args[1] + " " + args[2];
    if (!cell) return eng::ScriptCheck::Failed(expected, why);
    // The signs over the look: the mistake slash and the paid notch.
    const bool mistakeWord = args[2] == "mistake" || args[2] == "no-mistake";
    if (mistakeWord || args[2] == "paid" || args[2] == "unpaid") {
      // A sign that does not exist counts as not shown, so "no-mistake" and "unpaid" hold on a
      // cell that has none.
      eng::Object* sign = (mistakeWord ? cell->mistake_img : cell->paid_img).Get();
      const bool shown = sign && sign->activeInHierarchy();
      const std::string seen = mistakeWord ? (shown ? "mistake" : "no-mistake") : (shown ? "paid" : "unpaid");
      return seen == args[2] ? eng::ScriptCheck::Held() : eng::ScriptCheck::Failed(expected, seen);
    }
    const std::string seen = StateWord(cell->currentStatus);
    return seen == args[2] ? eng::ScriptCheck::Held() : eng::ScriptCheck::Failed(expected, seen);
  };
  eng::ScriptDriver::RegisterExpectation("cell", std::move(state));

  // `expect cursor R C`: the D-pad's cursor is on that cell.
  eng::ScriptDriver::Expectation cursor;
  cursor.validate = [](const Args& args) -> std::string {
    return args.size() == 2 && Driver::Index(args[0]) && Driver::Index(args[1]) ? "" : "usage: expect cursor R C";
  };
  cursor.check = [](eng::Engine&, const Args& args) {
    const std::string expected = "the cursor on cell " + args[0] + " " + args[1];
    ButtonHandler* bh = ButtonHandler::instance.Get();
    eng::Object* on = bh ? bh->currentSelectedObject.Get() : nullptr;
    Cell* cell = on ? on->GetComponent<Cell>() : nullptr;
    if (!cell) return eng::ScriptCheck::Failed(expected, "no cursor cell");
    // Index yields an optional, and an empty one equals no row or column, so only a parsed number
    // can match. A mismatch reports the cell the cursor is really on.
    if (Driver::Index(args[0]) == cell->rowNum && Driver::Index(args[1]) == cell->colNum) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed(expected, "cell " + std::to_string(cell->rowNum) + " " + std::to_string(cell->colNum));
  };
  eng::ScriptDriver::RegisterExpectation("cursor", std::move(cursor));

  // `expect stroke open|closed`: whether marks made now would join a stroke still under way.
  eng::ScriptDriver::Expectation stroke;
  stroke.validate = [](const Args& args) -> std::string {
    return args.size() == 1 && (args[0] == "open" || args[0] == "closed") ? "" : "usage: expect stroke open|closed";
  };
  stroke.check = [](eng::Engine&, const Args& args) {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return eng::ScriptCheck::Failed("stroke " + args[0], "no board is open");
    // Read from the session at this moment, so the answer depends on where in a stroke the script
    // asks, such as between a move-to-cell and the release.
    const std::string seen = gm->session.StrokeOpen() ? "open" : "closed";
    return seen == args[0] ? eng::ScriptCheck::Held() : eng::ScriptCheck::Failed("stroke " + args[0], seen);
  };
  eng::ScriptDriver::RegisterExpectation("stroke", std::move(stroke));

  // Commands use the same pair as expectations, but here check performs the action and reports
  // Failed when it could not be done.
  eng::ScriptDriver::Expectation open;
  open.validate = [](const Args& args) -> std::string {
    // Only the count and the slash are tested here; whether the set and the puzzle exist comes out
    // when check tries to open them.
    if (args.size() != 2 || args[0].find('/') == std::string::npos)
      return "usage: open-puzzle FOLDER/SET PUZZLE";
    return "";
  };
  open.check = [](eng::Engine& engine, const Args& args) {
    // The scene's start-up (which opens the main menu) runs in the first frame; open over it.
    if (engine.StartsPending()) engine.Tick();
    if (!PuzzleStartPopup_UI::OpenPuzzle(args[0], args[1]))
      return eng::ScriptCheck::Failed("the start popup of " + args[1] + " in " + args[0], "it could not be opened (see the log)");
    // One frame passes with the popup open before the next script step runs.
    engine.Tick();
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("open-puzzle", std::move(open));

  // `move-to-cell R C`: the held pointer moves onto the cell, a frame; the press goes on (a
  // stroke seen half-way, before its release).
  eng::ScriptDriver::Expectation move;
  move.validate = [](const Args& args) -> std::string {
    return args.size() == 2 && Driver::Index(args[0]) && Driver::Index(args[1]) ? "" : "usage: move-to-cell R C";
  };
  move.check = [](eng::Engine& engine, const Args& args) {
    std::string why;
    Cell* cell = CellFor(args, why);
    if (!cell) return eng::ScriptCheck::Failed("cell " + args[0] + " " + args[1], why);
    eng::Object* receiver = cell->gameObject()->Find("EventButton");
    auto& ui = eng::UiSystem::Install(engine);
    // Without a press under way the move would not continue a stroke, so the step fails here
    // instead of passing with no effect.
    if (!ui.PointerHeld()) return eng::ScriptCheck::Failed("a pointer held down", "none is");
    // Aims at the middle of the receiver's screen rectangle, worked out now, so it follows the
    // current layout.
    ui.PointerMove(ui.ScreenRect(receiver ? *receiver : *cell->gameObject()).Center());
    // The frame runs with the pointer still down, as no release is sent here; several of these
    // commands in a row draw one stroke across cells.
    engine.Tick();
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("move-to-cell", std::move(move));
}

}  // namespace tess
