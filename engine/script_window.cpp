#include "engine/script_window.h"

#include <SDL.h>

#include "engine/png_codec.h"
#include "engine/renderer.h"
#include "engine/ui_system.h"

namespace eng {

std::unique_ptr<ScriptWindow> ScriptWindow::Open(Engine& engine, const WindowOptions& options, std::string& problem) {
  if (!Window::StartVideo(problem)) return nullptr;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    problem = std::string("cannot open the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The renderer players get; no vsync, so the virtual clock runs as fast as frames draw.
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, 0);
  if (!sdl) {
    problem = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<ScriptWindow>(new ScriptWindow(engine, window, sdl));
}

ScriptWindow::ScriptWindow(Engine& engine, SDL_Window* window, SDL_Renderer* sdl)
    : engine_(engine), ui_(UiSystem::Install(engine)), window_(window), sdl_(sdl),
      renderer_(std::make_unique<Renderer>(sdl)) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  auto& screen = engine_.screen();
  screen.SetSize(w, h);
  // The frame is read before it is presented: after a present the back buffer's content is
  // undefined on accelerated renderers.
  ui_.screenReader = [this](int channels) {
    png::Image img;
    int rw = 0, rh = 0;
    SDL_GetRendererOutputSize(sdl_, &rw, &rh);
    if (rw <= 0 || rh <= 0) return img;
    renderer_->Draw(ui_.CurrentDrawList());
    img.width = rw;
    img.height = rh;
    img.channels = channels == 3 ? 3 : 4;
    img.pixels.resize(static_cast<size_t>(rw) * rh * img.channels);
    const Uint32 format = img.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888;
    if (SDL_RenderReadPixels(sdl_, nullptr, format, img.pixels.data(), rw * img.channels) != 0) return png::Image{};
    if (img.channels == 4)
      for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // the screen is opaque
    SDL_RenderPresent(sdl_);
    return img;
  };
  engine_.AddSystem(this);
}

ScriptWindow::~ScriptWindow() {
  engine_.RemoveSystem(this);
  ui_.screenReader = nullptr;
  renderer_.reset();
  SDL_DestroyRenderer(sdl_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string ScriptWindow::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(sdl_, &info) == 0 && info.name ? info.name : "";
}

void ScriptWindow::LatePhase() {
  // The script is the only input: the window's own events are drained and dropped, so the
  // desktop does not think the program hangs.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  if (!drawn_ || ui_.FrameChanged() || ui_.Animating()) Present();
}

void ScriptWindow::Present() {
  drawn_ = true;
  renderer_->Draw(ui_.CurrentDrawList());
  SDL_RenderPresent(sdl_);
}

}  // namespace eng
