// The command line of the game executable, parsed into options the game can read at run time.
// The engine never sees them: the app registers them as a service for the game rooms.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace tess {

enum class AdsFill { Fill, NoFill, Flaky };
const char* AdsFillName(AdsFill fill);

struct OpenPuzzleRequest {
  std::string folder;  // "Easy_Levels/" (with the slash, as resource folders are written)
  std::string set;     // "01_First_Steps": the set's resource name inside the folder
  std::string puzzle;  // the puzzle's name as written in the set file
};

// Registered as an engine service by the app; game code reads it through Of().
struct AppOptions : eng::Engine::ServiceBase {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool window = false;  // --window: a script runs in the real window instead of headless
  int width = 540, height = 960;  // the window's size, and the headless screen's
  // A simulated notch: pixels the screen's safe area leaves out at the top, right, bottom, left.
  float safeAreaInsets[4] = {0, 0, 0, 0};
  // The system's appearance as --system-theme gives it (the page passes the browser's); empty:
  // the system says nothing.
  std::optional<bool> systemPrefersDark;
  // --theme: the theme choice to store at start (0 Light, 1 Dark, 2 as the system), as if
  // chosen in settings; empty: the stored one stands.
  std::optional<int> theme;
  bool freshData = false;
  bool listNotifications = false;  // print the pending reminders of the data directory and exit
  std::string scriptPath;
  std::string screenshotPath;
  double screenshotSeconds = 0;  // game time after start-up before the screenshot
  std::string dataDirectory;    // empty: the platform's default
  std::string assetsDirectory;  // empty: the default assets folder
  eng::Platform platform = eng::Platform::Android;
  AdsFill ads = AdsFill::Fill;
  std::optional<uint64_t> seed;
  std::optional<OpenPuzzleRequest> openPuzzle;
  // False where no real store stands behind the shop (a web page): packs are not offered.
  bool purchases = true;
  // How long the host already showed its own splash; the loading scene shows only the rest.
  double splashShownSeconds = 0;

  // The options the app registered on this engine, or null (tests, tools).
  static const AppOptions* Of(const eng::Engine& engine);
  static std::string HelpText();
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // non-empty: the command line was refused, for this reason
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& args);  // without argv[0]

}  // namespace tess
