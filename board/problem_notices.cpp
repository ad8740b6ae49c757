/*
 * Looks for conditions the player should know about and reports them through a notice and the log.
 * Update makes three independent checks, each behind a flag in ToldThisRun: missing content and a
 * recovered store are looked at once, while the saving check repeats on each frame until it has
 * something to report. The flags live in an engine service, not in the behaviour, so a new
 * ProblemNotices finds them already set.
 */
#include "board/problem_notices.h"

#include <filesystem>
#include <memory>
#include <string>

#include "board/game_manager.h"
#include "progress/model/coin_manager.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "shell/notice_ui.h"

namespace tess {

namespace {

// What this run has told already; kept by the engine, so a reload of the game scene does not
// tell it again.
struct ToldThisRun : eng::Engine::ServiceBase {
  bool content = false;
  bool saving = false;
  bool recovered = false;
};

// Creates the service on first use; later calls, from any instance, get the same flags.
ToldThisRun& Told(eng::Engine& engine) {
  if (auto* told = engine.GetService<ToldThisRun>()) return *told;
  return engine.AddService(std::make_unique<ToldThisRun>());
}

void Tell(const std::string& title, const std::string& message) {
  eng::Log::Error(title + ": " + message);
  Notice_UI::Tell(title, message);
}

}  // namespace

void ProblemNotices::Update() {
  ToldThisRun& told = Told(engine());
  if (!told.content) {
    // Set before looking, so the folder listings below happen once per run even when nothing is
    // wrong.
    told.content = true;
    GameManager* gm = GameManager::instance.Get();
    // The order of the two tests matters: the second reads through puzzleRewards(), which this one
    // has shown to be present. Without a game manager both are skipped, and the puzzle folders are
    // still checked.
    if (gm && !gm->puzzleRewards())
      Tell("The game's constants are missing",
           "The reward constants could not be read from " + engine().resources().directory() +
               ". Your wallet is not loaded, and no balance is saved in this run.");
    else if (gm && !gm->puzzleRewards()->starting_Currency)
      Tell("The game's constants are missing",
           "The reward constants in " + engine().resources().directory() +
               " have no starting amounts. Your wallet is not loaded, and no balance is saved in this run.");
    // One non-empty folder is enough to stay silent; the notice needs all four to be empty.
    bool anySet = false;
    for (const char* folder : {"Tutorials/", "Easy_Levels/", "Medium_Levels/", "Hard_Levels/"})
      anySet = anySet || !engine().resources().ListFolder(folder).empty();
    if (!anySet)
      Tell("No puzzles", "No puzzle sets were found in " + engine().resources().directory() + ".");
  }
  if (!told.recovered) {
    told.recovered = true;
    if (auto recovery = engine().store().RecoveredAtOpen()) {
      const std::string kept = std::filesystem::path(recovery->movedTo).filename().string();
      CoinManager* wallet = CoinManager::instance.Get();
      // Stays empty without a wallet, so the message then simply omits the balances.
      std::string now;
      if (wallet)
        now = " You have " + std::to_string(wallet->coins) + " coins, " + std::to_string(wallet->gems) + " gems and " +
              std::to_string(wallet->stars) + " stars.";
      if (recovery->rowsKept > 0)
        Tell("Progress damaged", "The file that keeps your progress was damaged. The game kept all it could still "
                                 "read: " + std::to_string(recovery->rowsKept) + " saved entries." + now +
                                     " The damaged file is kept as " + kept + ".");
      else
        Tell("Progress damaged", "The file that keeps your progress was damaged and none of it could be read, so "
                                 "the game starts afresh. The damaged file is kept as " + kept + ".");
    }
  }
  if (!told.saving) {
    std::string why = engine().store().SaveProblem();
    if (!why.empty()) {
      // Raised only once a problem exists, unlike the other two flags, so a failure that begins
      // later in play is still caught.
      told.saving = true;
      Tell("Progress is not being saved", "Nothing you do in this session will be kept: " + why + ".");
    }
  }
}

}  // namespace tess
