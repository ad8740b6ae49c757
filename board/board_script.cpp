/*
 * Registers script words as pairs of lambdas: validate returns a usage or problem text, empty when
 * the arguments are well formed, and check runs against the live scene and reports Held, or Failed
 * with what was expected and what was found. Commands use the same pair, but their check acts on
 * the scene before reporting. The board, wallet and popup are looked up when a check runs, so
 * registering needs none of them. Several checks index or dereference their arguments directly and
 * so depend on validate having accepted them first.
 */
#include "board/board_script.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "board/game_manager.h"
#include "board/grid_line_scan.h"
#include "board/grid_system.h"
#include "board/puzzle_start_popup_ui.h"
#include "board/hints_holder_grid_system.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui_system.h"
#include "engine/script_driver.h"
#include "progress/model/coin_manager.h"

namespace tess {

namespace {

using Args = eng::ScriptDriver::Args;

// The whole text must be a number that fits an int: "12" and "-3" parse, while "12x", "+5", an
// empty text and an overflowing number give nullopt.
std::optional<int> Number(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Row and column numbers count from 0, as `cell R C` does.
eng::Object* Strip(bool row, const std::string& index, std::string& why) {
  const std::optional<int> i = Number(index);
  // Number lets negatives through, so they are refused here, before the cast to size_t below would
  // turn -1 into a huge index.
  if (!i || *i < 0) {
    why = std::string(row ? "rowclue" : "colclue") + " needs a line number from 0";
    return nullptr;
  }
  GridSystem* grid = GridSystem::instance.Get();
  if (!grid) {
    why = "no board is open";
    return nullptr;
  }
  const auto& strips = row ? grid->leftHints_Holder : grid->topHints_Holder;
  // An index past the last line gives null, as an empty reference does, and both are reported as a
  // line this board lacks.
  eng::Object* strip = static_cast<size_t>(*i) < strips.size() ? strips[*i].Get() : nullptr;
  if (!strip) why = "no " + std::string(row ? "row " : "column ") + index + " on this board";
  return strip;
}

// How many of the strip's clue labels show their strike mark, of how many.
std::pair<int, int> Struck(const eng::Object& strip) {
  int struck = 0, labels = 0;
  // The labels hang under the strip's second child; a strip without one counts as having no
  // labels.
  if (strip.ChildCount() < 2) return {0, 0};
  const eng::Object* container = strip.GetChild(1);
  for (size_t k = 0; k < container->ChildCount(); ++k) {
    const eng::Object* label = container->GetChild(k);
    ++labels;
    // A label's first child is its strike mark. It must be active in the hierarchy, so a mark
    // under a hidden parent does not count. Three labels with two marks showing give {2, 3}.
    if (label->ChildCount() > 0 && label->GetChild(0)->activeInHierarchy()) ++struck;
  }
  return {struck, labels};
}

// Called once for rows and once for columns. The lambdas capture the flag and the word by value
// because they outlive this call.
void RegisterLine(bool row) {
  const std::string word = row ? "rowclue" : "colclue";
  eng::ScriptDriver::RegisterTarget(word, 1, [row](eng::Engine&, const Args& args, std::string& why) {
    return Strip(row, args.at(0), why);
  });

  eng::ScriptDriver::Expectation state;
  state.validate = [word](const Args& args) -> std::string {
    if (args.size() != 2 || !Number(args[0]) ||
        (args[1] != "struck" && args[1] != "unstruck" && args[1] != "greyed" && args[1] != "ungreyed" &&
         args[1] != "danger" && args[1] != "fits"))
      return "usage: expect " + word + " N struck|unstruck|greyed|ungreyed|danger|fits";
    return "";
  };
  state.check = [row, word](eng::Engine&, const Args& args) {
    const std::string expected = word + " " + args[0] + " " + args[1];
    std::string why;
    eng::Object* strip = Strip(row, args[0], why);
    // A missing strip fails whichever state was asked for, so "ungreyed" cannot hold on a line
    // that does not exist.
    if (!strip) return eng::ScriptCheck::Failed(expected, why);
    if (args[1] == "greyed" || args[1] == "ungreyed") {
      auto* hints = strip->GetComponent<HintsHolder_GridSystem>();
      eng::Object* grey = hints ? hints->greyImage.Get() : nullptr;
      // A strip without the component or the grey image counts as ungreyed.
      const bool greyed = grey && grey->activeInHierarchy();
      // One comparison serves both words: an ungreyed strip asked for "ungreyed" compares false
      // with false and holds.
      return greyed == (args[1] == "greyed") ? eng::ScriptCheck::Held()
                                             : eng::ScriptCheck::Failed(expected, greyed ? "greyed" : "ungreyed");
    }
    if (args[1] == "danger" || args[1] == "fits") {
      auto* hints = strip->GetComponent<HintsHolder_GridSystem>();
      // Without the component the line counts as fitting.
      const bool danger = hints && hints->InDanger();
      return danger == (args[1] == "danger") ? eng::ScriptCheck::Held()
                                             : eng::ScriptCheck::Failed(expected, danger ? "danger" : "fits");
    }
    // A line is struck or unstruck as a whole; a partly struck one is neither.
    const auto [struck, labels] = Struck(*strip);
    // With 2 of 3 labels struck both are false, so either word fails. With no labels at all the
    // line counts as unstruck.
    const bool all = labels > 0 && struck == labels, none = struck == 0;
    if (args[1] == "struck" ? all : none) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed(expected, std::to_string(struck) + " of " + std::to_string(labels) + " labels struck");
  };
  eng::ScriptDriver::RegisterExpectation(word, std::move(state));
}

// An empty field means the script did not name that balance: expect leaves it unchecked and
// set-wallet leaves it unchanged.
struct WalletWant {
  std::optional<int> stars, coins, gems;
};

// "stars=N coins=N gems=N", any of the three, each once.
std::optional<WalletWant> ParseWallet(const Args& args, std::string& problem) {
  // Success is judged by `problem` still being empty at the end, so callers must pass in an empty
  // string. When several arguments are wrong, the last one is reported.
  WalletWant want;
  if (args.empty()) problem = "usage: expect wallet stars=N coins=N gems=N";
  for (const std::string& a : args) {
    const size_t eq = a.find('=');
    // Without an equals sign the whole argument becomes the key and the value stays empty, so a
    // bare "coins" is refused just as "coins=" is.
    const std::string key = a.substr(0, eq);
    std::optional<int> value = eq == std::string::npos ? std::nullopt : Number(a.substr(eq + 1));
    // Points at the field to fill; one that already has a value reveals a repeated name.
    std::optional<int>* slot = key == "stars" ? &want.stars : key == "coins" ? &want.coins : key == "gems" ? &want.gems : nullptr;
    if (!slot || !value) {
      problem = "expect wallet takes stars=N, coins=N and gems=N, not \"" + a + "\"";
    } else if (slot->has_value()) {
      problem = "expect wallet names " + key + " twice";
    } else {
      *slot = value;
    }
  }
  if (!problem.empty()) return std::nullopt;
  return want;
}

void RegisterWallet() {
  eng::ScriptDriver::Expectation wallet;
  wallet.validate = [](const Args& args) {
    std::string problem;
    ParseWallet(args, problem);
    return problem;
  };
  wallet.check = [](eng::Engine&, const Args& args) {
    std::string problem, expected = "wallet";
    for (const std::string& a : args) expected += " " + a;
    // Parsed again because validate hands over nothing but its text.
    const std::optional<WalletWant> want = ParseWallet(args, problem);
    CoinManager* coins = CoinManager::instance.Get();
    if (!want || !coins) return eng::ScriptCheck::Failed(expected, coins ? problem : "no wallet in this scene");
    // "coins=5" holds whatever the stars and gems are.
    const bool held = (!want->stars || *want->stars == coins->stars) && (!want->coins || *want->coins == coins->coins) &&
                      (!want->gems || *want->gems == coins->gems);
    if (held) return eng::ScriptCheck::Held();
    // A failure lists all three balances, including those the script did not name.
    return eng::ScriptCheck::Failed(expected, "stars=" + std::to_string(coins->stars) + " coins=" +
                                                  std::to_string(coins->coins) + " gems=" + std::to_string(coins->gems));
  };
  eng::ScriptDriver::RegisterExpectation("wallet", std::move(wallet));

  // `set-wallet coins=N ...`: the balances a scenario starts from, stored as the wallet stores
  // them (a shop purchase or a reward would do the same).
  eng::ScriptDriver::Expectation set;
  set.validate = [](const Args& args) {
    std::string problem;
    ParseWallet(args, problem);
    // ParseWallet's messages speak of expect wallet, so any problem is replaced by this command's
    // own usage.
    return problem.empty() ? problem : "usage: set-wallet stars=N coins=N gems=N";
  };
  set.check = [](eng::Engine& engine, const Args& args) {
    // Without this tick, the differences below could be taken from balances that are not loaded
    // yet.
    if (engine.StartsPending()) engine.Tick();  // the wallet loads its balances at start-up
    std::string problem;
    const std::optional<WalletWant> want = ParseWallet(args, problem);
    CoinManager* coins = CoinManager::instance.Get();
    if (!want || !coins) return eng::ScriptCheck::Failed("a wallet to set", coins ? problem : "no wallet in this scene");
    // Checked before any balance is touched, so a refused command leaves the wallet as it was.
    if (want->stars && *want->stars < coins->stars)
      return eng::ScriptCheck::Failed("stars=" + std::to_string(*want->stars), "stars only grow, and there are " +
                                                                              std::to_string(coins->stars));
    // The update calls take a difference, not a target: going from 120 coins to 50 passes -70.
    if (want->stars) coins->UpdateStars(*want->stars - coins->stars);
    if (want->coins) coins->UpdateCoins(*want->coins - coins->coins);
    if (want->gems) coins->UpdateGems(*want->gems - coins->gems, false);
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("set-wallet", std::move(set));

  // `play-afresh`: the open start popup's puzzle from an empty board, as a player who always
  // starts over: Start over when the puzzle's board is in progress, Play otherwise.
  eng::ScriptDriver::Expectation afresh;
  afresh.validate = [](const Args& args) -> std::string { return args.empty() ? "" : "usage: play-afresh"; };
  afresh.check = [](eng::Engine& engine, const Args&) {
    PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::instance.Get();
    if (!popup) return eng::ScriptCheck::Failed("an open start popup", "none");
    eng::Button* over = popup->startOverButton.Get();
    // The button's visibility decides the path: when it is absent or hidden, the puzzle is started
    // with Play.
    if (over && over->gameObject()->activeInHierarchy()) popup->OnClick_StartOver_Button();
    else popup->OnClick_PLAY_Button();
    // One frame runs before the command reports back, so the next script line finds the click
    // already processed.
    engine.Tick();
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("play-afresh", std::move(afresh));

  // `progress N`: prints "progress N" on its own line and flushes, so a harness that kills
  // the game knows which lines had been carried out.
  eng::ScriptDriver::Expectation progress;
  progress.validate = [](const Args& args) -> std::string {
    return args.size() == 1 && Number(args[0]) ? "" : "usage: progress N";
  };
  progress.check = [](eng::Engine&, const Args& args) {
    // The argument is printed as written, not as parsed: "007" stays "007".
    std::printf("progress %s\n", args[0].c_str());
    std::fflush(stdout);
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("progress", std::move(progress));
}

// `expect gridlines N`: the screen as the player sees it (the window's own frame when the script
// runs in one) shows N vertical and N horizontal grid lines across the middle of the open board,
// the guide every five cells wider than the hairlines.
void RegisterGridLines() {
  eng::ScriptDriver::Expectation lines;
  lines.validate = [](const Args& args) -> std::string {
    // Number is tested before it is dereferenced, which also makes the unchecked dereference in
    // check valid.
    if (args.size() != 1 || !Number(args[0]) || *Number(args[0]) < 2) return "usage: expect gridlines N (N >= 2)";
    return "";
  };
  lines.check = [](eng::Engine& engine, const Args& args) {
    const size_t want = static_cast<size_t>(*Number(args[0]));
    const std::string expected = args[0] + " vertical and " + args[0] + " horizontal grid lines, guides heavier";
    GridSystem* grid = GridSystem::instance.Get();
    GameManager* gm = GameManager::instance.Get();
    // The cell container is the grid's second child, so a grid with fewer children cannot be
    // measured.
    if (!grid || !gm || grid->gameObject()->ChildCount() < 2 || gm->currPuzzleSize <= 0)
      return eng::ScriptCheck::Failed(expected, "no board is open");
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    const eng::png::Image screen = ui.ScreenImage(3);
    const int n = gm->currPuzzleSize;
    // The scan is given the container's rectangle on the screen and the middle cell by integer
    // division: 2 on a board of 5, 12 on one of 25.
    const GridLineScan scan = GridLineScan::Of(screen, ui.ScreenRect(*grid->gameObject()->GetChild(1)), n, n / 2);
    const bool held = scan.vertical.size() == want && scan.horizontal.size() == want &&
                      GridLineScan::GuidesHeavier(scan.vertical) && GridLineScan::GuidesHeavier(scan.horizontal);
    if (held) return eng::ScriptCheck::Held();
    // Writes the count and then each width, so runs of 2, 1 and 1 read "3 (widths 2,1,1)".
    auto describe = [](const std::vector<int>& runs) {
      std::string widths;
      for (int w : runs) widths += (widths.empty() ? "" : ",") + std::to_string(w);
      return std::to_string(runs.size()) + " (widths " + widths + ")";
    };
    return eng::ScriptCheck::Failed(expected,
                                    "vertical " + describe(scan.vertical) + ", horizontal " + describe(scan.horizontal));
  };
  eng::ScriptDriver::RegisterExpectation("gridlines", std::move(lines));
}

}  // namespace

// RegisterWallet also brings in the commands set-wallet, play-afresh and progress, so leaving it
// out would remove those as well.
void RegisterBoardScript() {
  RegisterLine(true);
  RegisterLine(false);
  RegisterWallet();
  RegisterGridLines();
}

}  // namespace tess
