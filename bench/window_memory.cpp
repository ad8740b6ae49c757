// The game's memory as a player's phone would feel it: the headless walk's peak, and in the
// window (run under xvfb-run) the resident memory at the main menu, with the daily panel open,
// after it closes and on a 25 x 25 board, split into the GL stack and the game's own part.
// The GL stack is what a window that only presents one frame (gl_window) keeps resident, plus
// the further pages the game's drawing touches of the files that window maps too (the driver's
// code, shown apart); of the heap and anonymous maps the baseline's size is the stack's and the
// rest the game's: its heap and the textures it keeps in the driver.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// The walk: menu, daily panel open, closed, then a 25 x 25 board; `progress N` marks each stop.
// The game goes on running while its mappings are read, so each stop then idles a while (the
// menu until the daily panel opens itself, a second later).
constexpr const char* kWalk =
    "clock-at 2026-12-24T12:00:00Z\n"
    "frames 3\n"
    "wait 0.5\n"
    "expect panel MainMenu_UI open\n"
    "progress 1\n"
    "wait 1\n"
    "expect panel Reward_UI open\n"
    "progress 2\n"
    "wait 20\n"
    "tap @Reward_UI.OnBackButtonPressed\n"
    "wait 0.5\n"
    "expect panel Reward_UI closed\n"
    "progress 3\n"
    "wait 20\n"
    "open-puzzle Hard_Levels/02_Wild_Animals Giraffe\n"
    "tap @PuzzleStartPopup_UI.OnClick_PLAY_Button\n"
    "wait 1\n"
    "tap @HouseAds.Close\n"
    "wait 0.5\n"
    "tap @PowerUps_UI.OnBackButtonPressed\n"
    "wait 0.5\n"
    "expect panel PowerUps_UI closed\n"
    "expect playControls_Panel active\n"
    "progress 4\n"
    "wait 20\n";
constexpr const char* kStops[] = {"menu", "daily", "closed", "board"};
constexpr int kStopCount = 4;

// Resident kB per mapping: by file path, with the heap, the stack and anonymous maps as one.
using Mappings = std::map<std::string, long>;
constexpr const char* kAnonymous = "(heap and anonymous)";

Mappings ReadSmaps(pid_t pid) {
  Mappings out;
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::string line, current = kAnonymous;
  while (std::getline(in, line)) {
    const auto dash = line.find('-');
    const bool header = dash != std::string::npos && dash > 0 &&
                        line.find_first_not_of("0123456789abcdef") == dash && line.find(' ') > dash;
    if (header) {
      // address perms offset dev inode [path]
      std::size_t pos = 0;
      for (int field = 0; field < 5 && pos != std::string::npos; ++field) {
        pos = line.find_first_not_of(' ', line.find(' ', pos));
      }
      std::string path = pos == std::string::npos ? std::string() : line.substr(pos);
      const bool anonymous = path.empty() || path == "[heap]" || path == "[stack]" ||
                             path.rfind("[anon", 0) == 0;
      current = anonymous ? kAnonymous : path;
    } else if (line.rfind("Rss:", 0) == 0) {
      out[current] += std::strtol(line.c_str() + 4, nullptr, 10);
    }
  }
  return out;
}

long Total(const Mappings& m) {
  long kb = 0;
  for (const auto& [path, rss] : m) kb += rss;
  return kb;
}

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;  // its standard output
  int in = -1;          // its standard input
};

Child Spawn(std::vector<std::string> args) {
  Child child;
  int outPipe[2], inPipe[2];
  if (::pipe(outPipe) != 0) return child;
  if (::pipe(inPipe) != 0) {
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    return child;
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_adddup2(&io, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&io, outPipe[1], 1);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&io, inPipe[1]);
  posix_spawn_file_actions_addclose(&io, outPipe[0]);
  const int rc = posix_spawn(&child.pid, argv[0], &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  ::close(inPipe[0]);
  ::close(outPipe[1]);
  if (rc != 0) {
    child.pid = -1;
    ::close(inPipe[1]);
    ::close(outPipe[0]);
    return child;
  }
  child.in = inPipe[1];
  child.out = ::fdopen(outPipe[0], "r");
  return child;
}

// Reads the child's output; at each `progress N` stops it, reads its mappings into stops[N-1]
// and lets it go on. Returns its exit code.
int Follow(Child& child, std::vector<Mappings>& stops) {
  char line[512];
  while (child.out && std::fgets(line, sizeof line, child.out)) {
    int n = 0;
    if (std::sscanf(line, "progress %d", &n) == 1 && n >= 1 && n <= static_cast<int>(stops.size())) {
      ::kill(child.pid, SIGSTOP);
      stops[static_cast<std::size_t>(n - 1)] = ReadSmaps(child.pid);
      ::kill(child.pid, SIGCONT);
      if (stops.size() == 1) ::close(std::exchange(child.in, -1));  // the baseline may end
    }
  }
  if (child.out) std::fclose(child.out);
  if (child.in >= 0) ::close(child.in);
  int status = 0;
  if (::waitpid(child.pid, &status, 0) != child.pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tess-bench-memory-XXXXXX").string();
  return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}

std::string WriteWalk(const std::string& dir) {
  const std::string path = dir + "/walk.script";
  std::ofstream(path) << kWalk;
  return path;
}

// TESS_BENCH_GAME names another build of the game to measure (an earlier one, side by side).
std::string GamePath() {
  const char* other = std::getenv("TESS_BENCH_GAME");
  return other && *other ? other : TESS_GAME_PATH;
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

// The game's part of one stop: each mapping above what the baseline keeps of it.
struct Split {
  long total = 0, gl = 0, glTouched = 0, ownAnonymous = 0, ownCode = 0, ownFiles = 0;
  std::vector<std::pair<long, std::string>> own;  // kB, mapping
};

Split SplitOf(const Mappings& game, const Mappings& baseline) {
  Split s;
  const std::string exe = std::filesystem::weakly_canonical(GamePath()).string();
  for (const auto& [path, rss] : game) {
    const auto it = baseline.find(path);
    const long stack = it == baseline.end() ? 0 : std::min(rss, it->second);
    s.total += rss;
    s.gl += stack;
    const long mine = rss - stack;
    if (mine <= 0) continue;
    if (path != kAnonymous && it != baseline.end()) {
      s.glTouched += mine;
      continue;
    }
    if (path == kAnonymous) {
      s.ownAnonymous += mine;
    } else if (path == exe || path.find(".so") != std::string::npos) {
      s.ownCode += mine;
    } else {
      s.ownFiles += mine;
    }
    s.own.emplace_back(mine, path);
  }
  std::sort(s.own.rbegin(), s.own.rend());
  return s;
}

long Own(const Split& s) { return s.ownAnonymous + s.ownCode + s.ownFiles; }

void PrintBaseline(const char* size, const Mappings& baseline) {
  std::vector<std::pair<long, std::string>> rows;
  for (const auto& [path, rss] : baseline) rows.emplace_back(rss, path);
  std::sort(rows.rbegin(), rows.rend());
  std::printf("\nGL stack at %s (gl_window): %.1f MB resident\n", size, Mb(Total(baseline)));
  for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
    std::printf("  %7.1f MB  %s\n", Mb(rows[i].first), rows[i].second.c_str());
  }
}

void PrintSplit(const char* size, const char* stop, const Split& s) {
  std::printf(
      "%s %-6s total %6.1f MB = GL stack %5.1f + its pages the game touches %4.1f + own %5.1f "
      "(anonymous %5.1f, code %4.1f, files %4.1f)\n",
      size, stop, Mb(s.total), Mb(s.gl), Mb(s.glTouched), Mb(Own(s)), Mb(s.ownAnonymous), Mb(s.ownCode),
      Mb(s.ownFiles));
  for (std::size_t i = 0; i < s.own.size() && i < 4; ++i) {
    std::printf("    own %6.1f MB  %s\n", Mb(s.own[i].first), s.own[i].second.c_str());
  }
}

void BM_WindowMemory(benchmark::State& state, const char* size, const char* width, const char* height) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  std::vector<Mappings> baseline(1), game(kStopCount);
  const std::string dir = TempDir();
  const std::string walk = WriteWalk(dir);
  for (auto _ : state) {
    Child gl = Spawn({TESS_GL_WINDOW_PATH, width, height});
    if (gl.pid < 0 || Follow(gl, baseline) != 0 || baseline[0].empty()) {
      state.SkipWithError("the GL window did not open");
      break;
    }
    std::filesystem::remove_all(dir + "/data");
    std::filesystem::create_directories(dir + "/data");
    Child run = Spawn({GamePath(), "--window", "--size", size, "--data-dir", dir + "/data", "--script", walk});
    if (run.pid < 0 || Follow(run, game) != 0 ||
        std::any_of(game.begin(), game.end(), [](const Mappings& m) { return m.empty(); })) {
      state.SkipWithError("the game's walk did not finish");
      break;
    }
  }
  std::filesystem::remove_all(dir);
  if (baseline[0].empty() || game.back().empty()) return;
  PrintBaseline(size, baseline[0]);
  for (int i = 0; i < kStopCount; ++i) {
    const Split s = SplitOf(game[static_cast<std::size_t>(i)], baseline[0]);
    PrintSplit(size, kStops[i], s);
    state.counters[std::string(kStops[i]) + "_own_MB"] = Mb(Own(s));
    if (i == 0) state.counters["gl_MB"] = Mb(s.gl);
    if (i == kStopCount - 1) state.counters["gl_touched_MB"] = Mb(s.glTouched);
  }
  std::fflush(stdout);
}
BENCHMARK_CAPTURE(BM_WindowMemory, 540x960, "540x960", "540", "960")->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowMemory, 1080x1920, "1080x1920", "1080", "1920")->Iterations(1);

// The same walk headless: the peak resident size the process reached (as /usr/bin/time says).
void BM_HeadlessWalkPeak(benchmark::State& state) {
  const std::string dir = TempDir();
  const std::string walk = WriteWalk(dir);
  long worst = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir + "/data");
    std::filesystem::create_directories(dir + "/data");
    std::vector<Mappings> ignored(kStopCount);
    Child run = Spawn({GamePath(), "--headless", "--data-dir", dir + "/data", "--script", walk});
    if (run.pid < 0) {
      state.SkipWithError("the game did not start");
      break;
    }
    // Peak through the exit status' resource use: read the output, then reap with wait4.
    char line[512];
    while (run.out && std::fgets(line, sizeof line, run.out)) {
    }
    if (run.out) std::fclose(run.out);
    ::close(run.in);
    int status = 0;
    rusage usage{};
    if (::wait4(run.pid, &status, 0, &usage) != run.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game's walk did not finish");
      break;
    }
    worst = std::max(worst, usage.ru_maxrss);
  }
  std::filesystem::remove_all(dir);
  state.counters["peak_MB"] = Mb(worst);
}
BENCHMARK(BM_HeadlessWalkPeak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
