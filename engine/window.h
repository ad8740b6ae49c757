// The desktop window: opens it, feeds SDL's mouse, touch and keys to the UI, runs the frame
// loop on the real clock and presents only when the picture changed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/key_code.h"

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
  std::string screenshotScene;   // non-empty: and only once this scene has been up two frames
  bool screenshotWhenSettled = false;  // and not while something animates (for up to 5 s)
  int maxFrames = 0;  // > 0: return after so many frames (tests, smoke runs)
  // The host calls Step at the display's pace (a browser's animation frames): no sleeping.
  bool hostPacesFrames = false;
};

class Window {
 public:
  // Runs until the window is closed (or the screenshot is written). Returns a process exit
  // code: 0, or 1 when no window could be opened or the screenshot could not be written.
  static int Run(Engine& engine, const WindowOptions& options = {});
  // Starts SDL's video for a window a player can see. False, with the reason, when there is
  // none: no display, or only SDL's invisible drivers (which it picks when no display is set),
  // unless SDL_VIDEODRIVER asked for one of those by name.
  static bool StartVideo(std::string& problem);

  // The same loop one frame at a time, for hosts that own the frame loop (a browser page calls
  // Step once per animation frame). Open returns null when no window could be opened.
  static std::unique_ptr<Window> Open(Engine& engine, const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // One frame: events, a tick of the real clock, and a draw when the picture changed. False
  // once the window was closed or the screenshot written; result() is then the exit code.
  bool Step();
  int result() const { return result_; }
  // A key pressed and let go, as if typed (a browser's back button is Escape).
  void PressKey(KeyCode key);
  // For hosts that pace frames: how long the game may sleep before its next Step, in seconds;
  // 0 when it needs the next frame (something animates, a pointer is held, a draw is owed or
  // a routine waits for a frame), negative when nothing is due until input arrives. The Step
  // after such a rest counts the time slept in full, so timers fire on time.
  double Rest();

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
  int result_ = 0;
};

}  // namespace eng
