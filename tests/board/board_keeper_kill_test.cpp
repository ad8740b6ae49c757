// The game killed at random instants while a script fills a 15 x 15 board one picture cell at a
// time: the board kept in the store is always the board after the moves made so far (every one
// the script had finished, at most the one in progress beside them), and the next start of the
// game brings exactly that board back. TESS_RESUME_KILL_ROUNDS sets the number of rounds (default
// 50, so that the test suite stays quick; the full check is 200).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/board_keeper.h"
#include "content/puzzle_container.h"
#include "engine/resources.h"
#include "engine/sqlite_store.h"
#include "tests/helpers/killable_process.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

namespace fs = std::filesystem;

// Runs the game headless on `script`, killing it at `killAfter`; its stdout comes back in
// `output`. -1 when killed, else its exit code.
int RunGame(const std::string& dataDir, const std::string& script, bool fresh, std::chrono::microseconds killAfter,
            std::string& output) {
  std::vector<std::string> args = {TESS_GAME_EXE, "--headless", "--data-dir", dataDir, "--script", script};
  if (fresh) args.push_back("--fresh-data");
  KillableProcess game(args);
  if (!game.started()) ADD_FAILURE() << "the game does not start";
  const int code = game.RunFor(killAfter);
  output = game.output();
  return code;
}

// The highest N of the "progress N" lines.
int LastProgress(const std::string& output) {
  int last = 0;
  size_t at = 0;
  while ((at = output.find("progress ", at)) != std::string::npos) {
    at += 9;
    last = std::max(last, std::atoi(output.c_str() + at));
  }
  return last;
}

struct Session {
  std::vector<std::pair<int, int>> moves;  // the picture cells, in the order they are filled
  int side = 0;
};

Session SailboatSession() {
  eng::Resources resources(TESS_SOURCE_ASSETS);
  PuzzleContainer set = PuzzleContainer::Load(resources, "Medium_Levels/01_Seaside");
  set.ParsePuzzles();
  Session s;
  for (const Puzzle& p : set.puzzleArr)
    if (p.name == "Sailboat") {
      s.side = p.size;
      for (int r = 0; r < p.size; ++r)
        for (int c = 0; c < p.size; ++c)
          if (p.grid_arr.at(r, c) == 1) s.moves.emplace_back(r, c);
    }
  // The last picture cell would win the puzzle, and a won board is no longer kept.
  if (!s.moves.empty()) s.moves.pop_back();
  return s;
}

std::string WriteScript(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
  return path.string();
}

TEST(ResumeKill, TheKeptBoardHoldsEveryFinishedMoveWhereverTheGameIsKilled) {
  const int rounds = KillRounds("TESS_RESUME_KILL_ROUNDS", 50);
  const Session session = SailboatSession();
  ASSERT_EQ(session.side, 15);
  ASSERT_GT(session.moves.size(), 50u);
  const size_t cells = static_cast<size_t>(session.side) * session.side;

  TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path dir(temp.path());
  const std::string dataDir = (dir / "data").string();
  std::string play = "frames 3\nopen-puzzle Medium_Levels/01_Seaside Sailboat\ntap @PuzzleStartPopup_UI.OnClick_PLAY_Button\n"
                     "wait 1\ntap @PowerUps_UI.OnBackButtonPressed\nwait 0.5\nprogress 0\n";
  for (size_t i = 0; i < session.moves.size(); ++i)
    play += "tap cell " + std::to_string(session.moves[i].first) + " " + std::to_string(session.moves[i].second) +
            "\nprogress " + std::to_string(i + 1) + "\n";
  const std::string script = WriteScript(dir / "play.script", play);

  // One whole session unkilled, to spread the kills over its length.
  std::string output;
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(RunGame(dataDir, script, true, KillableProcess::kToTheEnd, output), 0) << "the session does not run to its end";
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

  std::mt19937 rng(20261224);
  int checkedRestarts = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(dataDir);  // a kill before the game's own --fresh-data must not show the last round
    const auto at = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, whole.count())(rng));
    const int code = RunGame(dataDir, script, true, at, output);
    ASSERT_TRUE(code == -1 || code == 0) << "the session failed unkilled (" << code << ")";
    const int done = LastProgress(output);

    // What the store holds: the board after `moves` fills, with `moves` the finished ones or
    // one more (the move in progress had reached the end of its frame).
    int moves = 0;
    {
      auto store = eng::SqliteStore::Open(dataDir + "/prefs.sqlite");
      ASSERT_TRUE(store);
      const std::string kept = store->GetString(BoardKeeper::KeyOf("Seaside", "Sailboat"), "");
      if (kept.empty()) {
        ASSERT_EQ(done, 0) << "moves were made but no board is kept";
        continue;
      }
      const size_t statesAt = kept.find("\nSailboat\n");
      ASSERT_NE(statesAt, std::string::npos) << kept;
      const std::string states = kept.substr(statesAt + 10, cells);
      ASSERT_EQ(states.size(), cells);
      moves = static_cast<int>(std::count(states.begin(), states.end(), '1'));
      ASSERT_TRUE(moves == done || moves == done + 1) << moves << " fills kept after " << done << " finished moves";
      for (size_t i = 0; i < session.moves.size(); ++i) {
        const auto [r, c] = session.moves[i];
        EXPECT_EQ(states[static_cast<size_t>(r) * session.side + c], static_cast<int>(i) < moves ? '1' : '0')
            << "move " << i;
      }
    }
    // Every tenth round the game starts again on that store and shows that board.
    if (round % 10 != 0) continue;
    std::string probe = "frames 3\nopen-puzzle Medium_Levels/01_Seaside Sailboat\nexpect inProgressText active\n"
                        "tap @PuzzleStartPopup_UI.OnClick_PLAY_Button\nwait 1\ntap @PowerUps_UI.OnBackButtonPressed\nwait 0.5\n";
    for (size_t i = 0; i < session.moves.size(); ++i)
      probe += "expect cell " + std::to_string(session.moves[i].first) + " " + std::to_string(session.moves[i].second) +
               (static_cast<int>(i) < moves ? " blue\n" : " white\n");
    const std::string probeScript = WriteScript(dir / "probe.script", probe);
    EXPECT_EQ(RunGame(dataDir, probeScript, false, KillableProcess::kToTheEnd, output), 0) << "the board that came back differs";
    ++checkedRestarts;
  }
  std::printf("resume kill: %d rounds, %d restarts checked, a session takes %lld ms\n", rounds, checkedRestarts,
              static_cast<long long>(whole.count() / 1000));
}

}  // namespace
}  // namespace tess::testing
