// A child process that the kill tests start and stop with SIGKILL at a chosen moment: after a
// time, or a little after it has printed some lines; or let run to its end. Its stdout is read as it goes (lines
// printed before the kill count too); its stderr goes nowhere.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace tess::testing {

class KillableProcess {
 public:
  // args[0] is the program.
  explicit KillableProcess(std::vector<std::string> args) {
    int fds[2];
    if (args.empty() || ::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    fd_ = fds[0];
    if (pid_ <= 0) Close();
  }
  ~KillableProcess() {
    if (running()) Kill();
    Close();
  }
  KillableProcess(const KillableProcess&) = delete;
  KillableProcess& operator=(const KillableProcess&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& output() const { return output_; }

  // RunFor's `after` for a run that is never killed.
  static constexpr std::chrono::microseconds kToTheEnd = std::chrono::microseconds::max();

  // Lets it run until it exits or `after` has passed, then kills it. Its exit code, 128 for
  // another end than exit, or -1 when it was killed.
  int RunFor(std::chrono::microseconds after) {
    if (after == kToTheEnd) return RunToEnd();
    if (!started()) return 128;
    ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + after;
    while (std::chrono::steady_clock::now() < deadline) {
      Drain();
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) return Ended(status);
      ::usleep(100);
    }
    Kill();
    Drain();
    return -1;
  }

  using OnLine = std::function<void(const std::string&)>;

  // Kills it `delay` after it has printed `lines` lines (0: `delay` after the start), and reads
  // on to the end of its output. Each whole line goes to `onLine`. True when the kill landed
  // before it ended by itself.
  bool KillAfterLines(int lines, std::chrono::microseconds delay, const OnLine& onLine) {
    if (!started()) return false;
    bool killed = false;
    auto killNow = [&] {
      ::usleep(static_cast<useconds_t>(delay.count()));
      ::kill(pid_, SIGKILL);
      killed = true;
    };
    if (lines <= 0) killNow();
    ReadLines(onLine, [&](int seen) {
      if (!killed && seen >= lines) killNow();
    });
    return killed && WIFSIGNALED(Reap());
  }

  // Lets it run to its end, however long the machine makes that (the test's own time limit
  // stops a hang). Each whole line goes to `onLine`. Its exit code, 128 for another end.
  int RunToEnd(const OnLine& onLine = {}) {
    if (!started()) return 128;
    ReadLines(onLine, [](int) {});
    const int status = Reap();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }

 private:
  bool running() const { return pid_ > 0; }
  // Reads the output to its end; `afterRead` gets the count of whole lines seen so far.
  void ReadLines(const OnLine& onLine, const std::function<void(int)>& afterRead) {
    int seen = 0;
    std::string pending;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
      if (n < 0) continue;
      pending.append(buffer, static_cast<size_t>(n));
      output_.append(buffer, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        if (onLine) onLine(pending.substr(0, nl));
        pending.erase(0, nl + 1);
        ++seen;
      }
      afterRead(seen);
    }
  }
  int Reap() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  int Ended(int status) {
    pid_ = -1;
    Drain();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  void Drain() {
    if (fd_ < 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<size_t>(n));
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string output_;
};

// The rounds of a kill test: `fallback`, or the number in the environment variable `name`.
inline int KillRounds(const char* name, int fallback) {
  const char* n = std::getenv(name);
  return n ? std::max(1, std::atoi(n)) : fallback;
}

}  // namespace tess::testing
