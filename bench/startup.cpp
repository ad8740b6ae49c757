// The game as a whole process, as a player's launch meets it: headless start to one frame to
// exit, and in the window (when there is a display) start to the first frame drawn to exit.
// Each run's peak memory is reported beside its time.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tess-bench-start-XXXXXX").string();
  return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}

// Runs the game with `args` and returns its exit code; `peakKb` gets its peak resident size.
int RunGame(const std::vector<std::string>& args, long& peakKb) {
  std::vector<char*> argv;
  std::string exe = TESS_GAME_PATH;
  argv.push_back(exe.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, exe.c_str(), &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  if (rc != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  peakKb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
  long peak = 0, worst = 0;
  for (auto _ : state) {
    if (RunGame(args, peak) != 0) {
      state.SkipWithError("the game did not exit cleanly");
      return;
    }
    worst = std::max(worst, peak);
  }
  state.counters["peak_MB"] = static_cast<double>(worst) / 1024.0;
}

void BM_HeadlessOneFrame(benchmark::State& state) {
  const std::string data = TempDir();
  const std::string script = data + "/one.script";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("frames 1\n", f);
    std::fclose(f);
  }
  long unused = 0;
  RunGame({"--headless", "--data-dir", data, "--script", script}, unused);  // the first start makes the store
  Measure(state, {"--headless", "--data-dir", data, "--script", script});
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// --screenshot-at a moment inside the first frame: the window opens, draws the loading scene
// once, reads it back and exits.
void BM_WindowFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const std::string data = TempDir();
  const std::string shot = data + "/first.png";
  Measure(state, {"--data-dir", data, "--screenshot-at", "0.001", "--screenshot", shot});
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_WindowFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
