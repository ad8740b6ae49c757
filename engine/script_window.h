// A window for frames something else drives, such as a script on the virtual clock: after
// every engine frame it presents the picture when it changed, and the UI's screen image is read
// back from it, so a script sees what the players' renderer draws.
#pragma once
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/window.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class Renderer;
class UiSystem;

class ScriptWindow : public FrameSystem {
 public:
  // Opens the window with the platform's default renderer and makes the engine's screen its
  // size. Null, with the reason in `problem`, when no window can be opened.
  static std::unique_ptr<ScriptWindow> Open(Engine& engine, const WindowOptions& options, std::string& problem);
  ~ScriptWindow() override;
  ScriptWindow(const ScriptWindow&) = delete;
  ScriptWindow& operator=(const ScriptWindow&) = delete;

  void LatePhase() override;
  // The renderer SDL chose ("opengl", "software", ...).
  std::string RendererName() const;

 private:
  ScriptWindow(Engine& engine, SDL_Window* window, SDL_Renderer* sdl);
  void Present();

  Engine& engine_;
  UiSystem& ui_;
  SDL_Window* window_;
  SDL_Renderer* sdl_;
  std::unique_ptr<Renderer> renderer_;
  bool drawn_ = false;
};

}  // namespace eng
