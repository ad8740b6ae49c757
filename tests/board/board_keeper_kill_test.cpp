// The game killed at random instants while a script fills a 15 x 15 board one picture cell at a
// time: the board kept in the store is always the board after the moves made so far (every one
// the script had finished, at most the one in progress beside them), and the next start of the
// game brings exactly that board back. TESS_RESUME_KILL_ROUNDS sets the number of rounds (default
// 50, so that the test suite stays quick; the full check is 200).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace tess::testing {
namespace {

namespace fs = std::filesystem;

// Runs the game headless on `script`; its stdout comes back through `out` (non-blocking).
pid_t StartGame(const std::string& dataDir, const std::string& script, bool fresh, int& out) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {TESS_GAME_EXE, "--headless", "--data-dir", dataDir, "--script", script};
  if (fresh) args.push_back("--fresh-data");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, TESS_GAME_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  out = pipeFds[0];
  return pid;
}

void Drain(int fd, std::string& text) {
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
}

// Waits for the game, killing it at `killAfter`; -1 when killed, else its exit code.
int Finish(pid_t pid, int fd, std::chrono::microseconds killAfter, std::string& output) {
  const auto deadline = std::chrono::steady_clock::now() + killAfter;
  int status = 0;
  int code = -1;
  while (std::chrono::steady_clock::now() < deadline) {
    Drain(fd, output);
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      break;
    }
    ::usleep(100);
  }
  if (code == -1) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  Drain(fd, output);
  ::close(fd);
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
  int rounds = 50;
  if (const char* n = std::getenv("TESS_RESUME_KILL_ROUNDS")) rounds = std::max(1, std::atoi(n));
  const Session session = SailboatSession();
  ASSERT_EQ(session.side, 15);
  ASSERT_GT(session.moves.size(), 50u);
  const size_t cells = static_cast<size_t>(session.side) * session.side;

  std::string tmpl = (fs::temp_directory_path() / "tess-resume-kill-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir(tmpl);
  const std::string dataDir = (dir / "data").string();
  std::string play = "frames 3\nopen-puzzle Medium_Levels/01_Seaside Sailboat\ntap @PuzzleStartPopup_UI.OnClick_PLAY_Button\n"
                     "wait 1\ntap @PowerUps_UI.OnBackButtonPressed\nwait 0.5\nprogress 0\n";
  for (size_t i = 0; i < session.moves.size(); ++i)
    play += "tap cell " + std::to_string(session.moves[i].first) + " " + std::to_string(session.moves[i].second) +
            "\nprogress " + std::to_string(i + 1) + "\n";
  const std::string script = WriteScript(dir / "play.script", play);

  // One whole session unkilled, to spread the kills over its length.
  int fd = -1;
  std::string output;
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = StartGame(dataDir, script, true, fd);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Finish(pid, fd, std::chrono::seconds(60), output), 0) << "the session does not run to its end";
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

  std::mt19937 rng(20261224);
  int checkedRestarts = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    output.clear();
    fs::remove_all(dataDir);  // a kill before the game's own --fresh-data must not show the last round
    pid = StartGame(dataDir, script, true, fd);
    ASSERT_GT(pid, 0);
    const auto at = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, whole.count())(rng));
    const int code = Finish(pid, fd, at, output);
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
    output.clear();
    pid = StartGame(dataDir, probeScript, false, fd);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Finish(pid, fd, std::chrono::seconds(60), output), 0) << "the board that came back differs";
    ++checkedRestarts;
  }
  std::printf("resume kill: %d rounds, %d restarts checked, a session takes %lld ms\n", rounds, checkedRestarts,
              static_cast<long long>(whole.count() / 1000));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tess::testing
