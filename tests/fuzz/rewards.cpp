// The reward constants and the daily rewards calendar as the game and the content checker read them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "content/content_checker.h"
#include "content/content_error.h"
#include "content/puzzle_rewards.h"
#include "engine/resources.h"

namespace {

// A folder of the fuzzer's own; its "rewards" and "constants" hold the current input.
const std::string& Folder() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/tess-fuzz-rewards-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) std::abort();
    return std::string(made);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto rewards = tess::PuzzleRewards::FromText(text);
    for (int s : {0, 5, 10, 15, 20, 25, -1}) {
      for (int d : {0, 1, 2, 3, 4, -1}) {
        int i = tess::PuzzleRewards::GetIndexOnBaseOfDifficultyAndSize(rewards, s, d);
        if (i < -1 || i >= static_cast<int>(rewards.puzzleConstants.size())) std::abort();
        if (i >= 0 && (rewards.puzzleConstants[static_cast<size_t>(i)].size != s ||
                       rewards.puzzleConstants[static_cast<size_t>(i)].difficulty != d))
          std::abort();
      }
    }
  } catch (const tess::ContentError&) {
  }
  // The daily calendar has no loader of its own; the checker reads it (and the constants) from
  // the folder. A plain write: syncing every input to disk would only slow the run.
  for (const char* name : {"/rewards.xml", "/constants.xml"}) {
    std::ofstream out(Folder() + name, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  eng::Resources resources(Folder());
  auto report = tess::ContentChecker::Check(resources);
  if (report.FaultCount() == 0) std::abort();  // the mode folders are empty, which is a fault
  return 0;
}
