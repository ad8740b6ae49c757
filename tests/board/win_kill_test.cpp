// The game killed at random frames (and instants within them) between the winning move and
// the end of the completion booking, on a 5 x 5 and a 15 x 15 board: after every kill the store holds either the solved
// board still to be booked (and the next start books it when the puzzle is played) or the
// booked win with the board gone; never no board and no booking. TESS_WIN_KILL_ROUNDS sets the
// rounds per board (default 20, so that the suite stays quick; the full check is 200).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "content/puzzle_container.h"
#include "engine/resources.h"
#include "engine/sqlite_store.h"
#include "progress/keys/progress_keys.h"
#include "tests/helpers/killable_process.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

namespace fs = std::filesystem;

// Frames the win script runs from the winning move to its check of the completion panel: 3 s.
constexpr int kWinFrames = 180;

struct Board {
  const char* folder;  // the set file under the assets, without .xml
  const char* set;
  const char* puzzle;
  bool powerUps;  // the power-up panel opens with the board (not on a 5 x 5)
};
void PrintTo(const Board& b, std::ostream* os) { *os << b.puzzle; }

struct Wallet {
  int coins = 0, gems = 0, stars = 0;
  bool operator==(const Wallet&) const = default;
};

Wallet WalletOf(eng::KeyValueStore& store) {
  return {store.GetInt(ProgressKeys::coins_InGame, -1), store.GetInt(ProgressKeys::gems_InGame, -1),
          store.GetInt(ProgressKeys::stars_InGame, -1)};
}

class WinKill : public ::testing::TestWithParam<Board> {
 protected:
  void SetUp() override {
    const Board& b = GetParam();
    eng::Resources resources(TESS_SOURCE_ASSETS);
    PuzzleContainer set = PuzzleContainer::Load(resources, b.folder);
    set.ParsePuzzles();
    for (const Puzzle& p : set.puzzleArr)
      if (p.name == b.puzzle) {
        side_ = p.size;
        for (int r = 0; r < p.size; ++r)
          for (int c = 0; c < p.size; ++c) {
            solved_ += p.grid_arr.at(r, c) == 1 ? '1' : '0';
            if (p.grid_arr.at(r, c) == 1) fills_.emplace_back(r, c);
          }
      }
    ASSERT_FALSE(fills_.empty());
    open_ = std::string("frames 3\nopen-puzzle ") + b.folder + " " + b.puzzle +
            "\ntap @PuzzleStartPopup_UI.OnClick_PLAY_Button\nwait 1\n" +
            (b.powerUps ? "tap @PowerUps_UI.OnBackButtonPressed\nwait 0.5\n" : "");
  }

  std::string Script(const std::string& name, const std::string& text) const {
    const std::string path = dir_.File(name);
    std::ofstream(path) << text;
    return path;
  }
  static std::vector<std::string> Game(const std::string& data, const std::string& script, bool fresh) {
    std::vector<std::string> args = {TESS_GAME_EXE, "--headless", "--data-dir", data, "--script", script};
    if (fresh) args.push_back("--fresh-data");
    return args;
  }
  static std::string Cell(const std::pair<int, int>& rc) {
    return std::to_string(rc.first) + " " + std::to_string(rc.second);
  }
  std::string KeptStates(eng::KeyValueStore& store) const {
    const std::string kept = store.GetString(ProgressKeys::KeptBoard(GetParam().set, GetParam().puzzle), "");
    const size_t at = kept.find(std::string("\n") + GetParam().puzzle + "\n");
    return at == std::string::npos ? kept : kept.substr(at + std::string(GetParam().puzzle).size() + 2, solved_.size());
  }

  TempDir dir_;
  int side_ = 0;
  std::string solved_;  // the solved board's states, row by row
  std::vector<std::pair<int, int>> fills_;
  std::string open_;
};

TEST_P(WinKill, ASolvedBoardIsKeptUntilItsWinIsBooked) {
  const Board& b = GetParam();
  const int rounds = KillRounds("TESS_WIN_KILL_ROUNDS", 20);
  // Every fill but the last, kept by a first run; each round starts from a copy of it.
  const std::string almost = dir_.File("almost");
  {
    std::string text = open_;
    for (size_t i = 0; i + 1 < fills_.size(); ++i) text += "tap cell " + Cell(fills_[i]) + "\n";
    KillableProcess game(Game(almost, Script("almost.script", text), true));
    ASSERT_EQ(game.RunToEnd(), 0) << "the board cannot be played to its last fill";
  }
  // The winning move, then a numbered line after each frame up to the completion panel, so that
  // the kills spread over the game's frames whatever the machine's load makes of their time.
  std::string winText = open_ + "progress 0\ntap cell " + Cell(fills_.back()) + "\nprogress 1\n";
  for (int frame = 1; frame <= kWinFrames; ++frame) winText += "frames 1\nprogress " + std::to_string(frame + 1) + "\n";
  winText += "expect panel PuzzleComplete_UI open\nprogress " + std::to_string(kWinFrames + 2) + "\n";
  const std::string win = Script("win.script", winText);
  const std::string data = dir_.File("data");
  auto fromAlmost = [&] {
    fs::remove_all(data);
    fs::copy(almost, data, fs::copy_options::recursive);
  };

  // The frame the completion panel opens in (its booking is at its start): a run that stops at
  // the first frame that shows it.
  int panelLine = 0;
  {
    std::string probe = open_ + "progress 0\ntap cell " + Cell(fills_.back()) + "\nprogress 1\n";
    for (int frame = 1; frame <= kWinFrames; ++frame)
      probe += "frames 1\nprogress " + std::to_string(frame + 1) + "\nexpect panel PuzzleComplete_UI closed\n";
    fromAlmost();
    KillableProcess game(Game(data, Script("probe.script", probe), false));
    ASSERT_NE(game.RunToEnd([&](const std::string&) { ++panelLine; }), 0) << "no completion panel within the frames";
  }
  // Unkilled: the win is booked by the end of the frames.
  Wallet booked;
  {
    fromAlmost();
    KillableProcess game(Game(data, win, false));
    ASSERT_EQ(game.RunToEnd(), 0) << game.output();
    ASSERT_NE(game.output().find("progress " + std::to_string(kWinFrames + 2) + "\n"), std::string::npos) << game.output();
    auto store = eng::SqliteStore::Open(data + "/prefs.sqlite");
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->GetInt(ProgressKeys::IsComplete(b.set, b.puzzle), 0), 1);
    booked = WalletOf(*store);
  }

  // The board comes back solved: no power-up panel opens over it, and its win is finished.
  const std::string resume =
      Script("resume.script", std::string("frames 3\nopen-puzzle ") + b.folder + " " + b.puzzle +
                                  "\ntap @PuzzleStartPopup_UI.OnClick_PLAY_Button\nwait 3\nexpect panel PowerUps_UI closed\n"
                                  "expect panel PuzzleComplete_UI open\nexpect hintButton not-interactable\n");
  std::mt19937 rng(20270101);
  int keptSolved = 0, bookedWins = 0, resumed = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fromAlmost();
    // From the winning move to a little past the panel's opening, so that kills land on both
    // sides of the booking's commit; within a frame, at some instant of it.
    const int afterLines = std::uniform_int_distribution<int>(2, panelLine + std::max(2, panelLine / 4))(rng);
    const auto at = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1000)(rng));
    bool sawWin = false;
    {
      KillableProcess game(Game(data, win, false));
      game.KillAfterLines(afterLines, at, [&](const std::string& line) { sawWin = sawWin || line == "progress 1"; });
    }
    ASSERT_TRUE(sawWin);
    bool toBook = false;
    {
      auto store = eng::SqliteStore::Open(data + "/prefs.sqlite");
      ASSERT_NE(store, nullptr);
      const bool complete = store->GetInt(ProgressKeys::IsComplete(b.set, b.puzzle), 0) == 1;
      const std::string states = KeptStates(*store);
      if (complete) {
        EXPECT_EQ(states, "") << "booked, but the board is still kept";
        EXPECT_EQ(WalletOf(*store), booked) << "booked, but not paid as the unkilled win";
        ++bookedWins;
      } else {
        ASSERT_EQ(states, solved_) << "the win is not booked and the solved board is not kept";
        toBook = true;
        ++keptSolved;
      }
    }
    // The next start plays the kept board and books its win (every few rounds: each takes a start).
    if (!toBook || resumed >= 1 + round / 5) continue;
    {
      KillableProcess game(Game(data, resume, false));
      ASSERT_EQ(game.RunToEnd(), 0) << "the kept solved board did not finish its win";
    }
    auto store = eng::SqliteStore::Open(data + "/prefs.sqlite");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt(ProgressKeys::IsComplete(b.set, b.puzzle), 0), 1);
    EXPECT_EQ(KeptStates(*store), "");
    EXPECT_EQ(WalletOf(*store), booked);
    ++resumed;
  }
  std::printf("win kill %s: %d rounds, %d kept solved, %d booked, %d booked on the next start\n", b.puzzle, rounds,
              keptSolved, bookedWins, resumed);
}

INSTANTIATE_TEST_SUITE_P(Boards, WinKill,
                         ::testing::Values(Board{"Easy_Levels/01_First_Steps", "First Steps", "Heart", false},
                                           Board{"Medium_Levels/01_Seaside", "Seaside", "Sailboat", true}),
                         [](const auto& p) { return std::string(p.param.puzzle); });

}  // namespace
}  // namespace tess::testing
