#include "engine/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/renderer.h"
#include "engine/ui_system.h"

namespace eng {

namespace {

KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LCTRL: case SDLK_RCTRL: return KeyCode::Ctrl;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyCode::Shift;
    default: return KeyCode::Unknown;
  }
}

bool WriteWindowPng(SDL_Renderer* r, int w, int h, const std::string& path) {
  png::Image img;
  img.width = w;
  img.height = h;
  img.channels = 3;
  img.pixels.resize(static_cast<size_t>(w) * h * 3);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), w * 3) != 0) return false;
  return png::WriteFile(path, img);
}

}  // namespace

int Window::Run(Engine& engine, const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: ") + SDL_GetError());
    return 1;
  }
  // Touch and mouse are told apart here; SDL must not fake one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Error(std::string("window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    Log::Error(std::string("renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }
  int result = 0;
  {
    Renderer renderer(sdl);
    UiSystem& ui = UiSystem::Install(engine);
    SDL_DisplayMode mode;
    int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 framePeriod = freq / static_cast<Uint64>(hz);
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true, minimised = false, forceDraw = true;
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;
    int frames = 0;
    int pw = 0, ph = 0;
    auto toPixels = [&](int x, int y) {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window, &ww, &wh);
      return Vec2{static_cast<float>(x) * pw / std::max(1, ww), static_cast<float>(y) * ph / std::max(1, wh)};
    };
    while (running) {
      SDL_GetRendererOutputSize(sdl, &pw, &ph);
      if (pw != engine.screen().width || ph != engine.screen().height) {
        engine.screen().width = pw;
        engine.screen().height = ph;
        engine.screen().safeX = engine.screen().safeY = 0;
        engine.screen().safeW = static_cast<float>(pw);
        engine.screen().safeH = static_cast<float>(ph);
        forceDraw = true;
      }
      SDL_Event e;
      // While minimised nothing runs: wait for the window to come back.
      while (minimised ? SDL_WaitEvent(&e) : SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT: running = false; break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) minimised = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
              minimised = false;
              last = SDL_GetPerformanceCounter();  // the time away does not pass in the game
            }
            forceDraw = true;
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) ui.PointerDown(toPixels(e.button.x, e.button.y));
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) ui.PointerUp(toPixels(e.button.x, e.button.y));
            break;
          case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) ui.PointerMove(toPixels(e.motion.x, e.motion.y));
            break;
          case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            ui.Scroll(toPixels(mx, my), e.wheel.preciseY * 120.0f);
            break;
          }
          case SDL_FINGERDOWN:
            if (!fingerDown) {  // the first finger is the primary pointer
              fingerDown = true;
              primaryFinger = e.tfinger.fingerId;
              ui.PointerDown({e.tfinger.x * pw, e.tfinger.y * ph});
            }
            break;
          case SDL_FINGERMOTION:
            if (fingerDown && e.tfinger.fingerId == primaryFinger) ui.PointerMove({e.tfinger.x * pw, e.tfinger.y * ph});
            break;
          case SDL_FINGERUP:
            if (fingerDown && e.tfinger.fingerId == primaryFinger) {
              fingerDown = false;
              ui.PointerUp({e.tfinger.x * pw, e.tfinger.y * ph});
            }
            break;
          case SDL_KEYDOWN:
          case SDL_KEYUP:
            if (!e.key.repeat) {
              KeyCode k = MapKey(e.key.keysym.sym);
              if (k != KeyCode::Unknown) ui.Key(k, e.type == SDL_KEYDOWN);
            }
            break;
          default: break;
        }
        if (minimised && !running) break;
      }
      if (!running) break;
      Uint64 now = SDL_GetPerformanceCounter();
      // A long stall (a debugger, a dragged window) counts as a quarter second at most.
      double seconds = std::min(0.25, static_cast<double>(now - last) / static_cast<double>(freq));
      last = now;
      engine.Tick(static_cast<int64_t>(seconds * Engine::kTicksPerSecond));
      ++frames;
      if (forceDraw || ui.FrameChanged() || ui.Animating() || !options.screenshotPath.empty()) {
        forceDraw = false;
        renderer.Draw(ui.CurrentDrawList());
        if (!options.screenshotPath.empty() && frames >= options.screenshotFrame &&
            engine.Time() >= options.screenshotSeconds) {
          result = WriteWindowPng(sdl, pw, ph, options.screenshotPath) ? 0 : 1;
          if (result) Log::Error("screenshot: could not write " + options.screenshotPath);
          break;
        }
        SDL_RenderPresent(sdl);  // waits for the display's refresh (vsync)
      } else {
        // Nothing to show: sleep for the rest of the frame instead of spinning.
        Uint64 spent = SDL_GetPerformanceCounter() - now;
        if (spent < framePeriod) SDL_Delay(static_cast<Uint32>((framePeriod - spent) * 1000 / freq));
      }
      if (options.maxFrames > 0 && frames >= options.maxFrames) break;
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return result;
}

}  // namespace eng
