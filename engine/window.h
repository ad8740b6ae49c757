// The desktop window: opens it, feeds SDL's mouse, touch and keys to the UI, runs the frame
// loop on the real clock and presents only when the picture changed.
#pragma once
#include <string>

namespace eng {

class Engine;

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Tessellane";
  // Non-empty: draw frames until the given count, write this PNG of the window and return.
  std::string screenshotPath;
  int screenshotFrame = 2;
  double screenshotSeconds = 0;  // and not before this much game time has passed
  int maxFrames = 0;  // > 0: return after so many frames (tests, smoke runs)
};

class Window {
 public:
  // Runs until the window is closed (or the screenshot is written). Returns a process exit
  // code: 0, or 1 when no window could be opened or the screenshot could not be written.
  static int Run(Engine& engine, const WindowOptions& options = {});
};

}  // namespace eng
