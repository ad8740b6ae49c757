#include "engine/window.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/renderer.h"
#include "engine/ui_layout.h"
#include "engine/ui_system.h"

namespace eng {

namespace {

KeyCode MapKey(SDL_Keycode k) {
  // The ranges are mapped by offset, so KeyCode must keep its letters, digits and function keys
  // consecutive and in SDL's order: SDLK_c is A + 2.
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
    // The equals key counts as Plus because on many layouts plus is the same key with Shift held.
    case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS: case SDLK_KP_MINUS: return KeyCode::Minus;
    default: return KeyCode::Unknown;
  }
}

bool WriteWindowPng(SDL_Renderer* r, int w, int h, const std::string& path) {
  png::Image img;
  img.width = w;
  img.height = h;
  img.channels = 3;
  img.pixels.resize(static_cast<size_t>(w) * h * 3);
  // Rows are packed without padding, hence a pitch of w * 3 bytes. The pixels come from the
  // current render target, so this has to run after drawing and before presenting.
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), w * 3) != 0) return false;
  return png::WriteFile(path, img);
}

}  // namespace

struct Window::State {
  Engine& engine;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  UiSystem* ui = nullptr;
  Uint64 freq = 1, framePeriod = 1, last = 0;
  bool running = true, minimised = false, forceDraw = true;
  double restSeconds = 0;  // what the last Rest allowed: the next step may see that long a gap
  SDL_FingerID primaryFinger = 0;
  bool fingerDown = false;
  SDL_FingerID secondFinger = 0;
  bool secondDown = false;
  int frames = 0;
  int framesInScene = 0;  // frames in a row with WindowOptions::screenshotScene up
  int pw = 0, ph = 0;
  // The last frame, kept: a frame that changed a little draws only there, then shows it all.
  SDL_Texture* kept = nullptr;
  int keptW = 0, keptH = 0;
  bool keptValid = false;
  // The screen itself keeps what was drawn (a page's canvas that preserves its drawing
  // buffer): changes draw straight onto it, with no copy of the whole frame.
  bool screenKeepsFrame = false;

  State(Engine& e, const WindowOptions& o) : engine(e), options(o) {}
  ~State() {
    if (kept) SDL_DestroyTexture(kept);
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  Vec2 ToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    return Vec2{static_cast<float>(x) * pw / std::max(1, ww), static_cast<float>(y) * ph / std::max(1, wh)};
  }
  void Handle(const SDL_Event& e);
  void Draw();
  void DrawChanges(const DrawList& list);
};

// Over the last frame in the current target: everything, or only what the damage covers.
void Window::State::DrawChanges(const DrawList& list) {
  if (!keptValid || ui->DamageWhole()) {
    renderer->Draw(list);
  } else {
    Rect region{0, 0, -1, -1};
    for (const DrawCommand& c : ui->DamagedCommands()) region = Union(region, renderer->Extent(c));
    if (region.w > 0 && region.h > 0) renderer->DrawRegion(list, region);
  }
  keptValid = true;
}

void Window::State::Draw() {
  const DrawList& list = ui->CurrentDrawList();
  if (screenKeepsFrame) {
    if (keptW != pw || keptH != ph) keptValid = false;  // a resized canvas starts blank
    keptW = pw;
    keptH = ph;
    DrawChanges(list);
    return;
  }
  if (kept && (keptW != pw || keptH != ph)) {
    SDL_DestroyTexture(kept);
    kept = nullptr;
  }
  if (!kept && SDL_RenderTargetSupported(sdl)) {
    kept = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
    if (kept) {
      // Copied pixel for pixel: no blending, no filtering.
      SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(kept, SDL_ScaleModeNearest);
    }
    keptW = pw;
    keptH = ph;
    keptValid = false;
  }
  if (!kept || SDL_SetRenderTarget(sdl, kept) != 0) {
    renderer->Draw(list);
    return;
  }
  DrawChanges(list);
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_RenderCopy(sdl, kept, nullptr, nullptr);
}

bool Window::StartVideo(std::string& problem) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    problem = std::string("no display to open the window on (") + SDL_GetError() +
              "); run with --headless, or under a display such as xvfb-run";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // These drivers show nothing on screen, so they are accepted only if SDL_VIDEODRIVER names that
  // very driver. Otherwise the subsystems are shut down again, since no State exists yet to do it.
  if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    problem = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); run with "
              "--headless, or under a display such as xvfb-run";
    return false;
  }
  return true;
}

std::unique_ptr<Window> Window::Open(Engine& engine, const WindowOptions& options) {
  std::string problem;
  if (!StartVideo(problem)) {
    Log::Error("window: " + problem);
    return nullptr;
  }
  auto st = std::make_unique<State>(engine, options);
  // Touch and mouse are told apart here; SDL must not fake one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  st->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!st->window) {
    Log::Error(std::string("window: ") + SDL_GetError());
    return nullptr;
  }
  st->sdl = SDL_CreateRenderer(st->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!st->sdl) st->sdl = SDL_CreateRenderer(st->window, -1, SDL_RENDERER_SOFTWARE);
  if (!st->sdl) {
    Log::Error(std::string("renderer: ") + SDL_GetError());
    return nullptr;
  }
  st->renderer = std::make_unique<Renderer>(st->sdl);
#if defined(__EMSCRIPTEN__)
  // The page asks its canvas to keep its drawing buffer; trusted only when the context says so.
  EmscriptenWebGLContextAttributes attributes;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
  st->screenKeepsFrame = context > 0 &&
                         emscripten_webgl_get_context_attributes(context, &attributes) == EMSCRIPTEN_RESULT_SUCCESS &&
                         attributes.preserveDrawingBuffer;
#endif
  st->ui = &UiSystem::Install(engine);
  SDL_DisplayMode mode;
  int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  st->freq = SDL_GetPerformanceFrequency();
  st->framePeriod = st->freq / static_cast<Uint64>(hz);
  st->last = SDL_GetPerformanceCounter();
  return std::unique_ptr<Window>(new Window(std::move(st)));
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}
Window::~Window() = default;

int Window::Run(Engine& engine, const WindowOptions& options) {
  auto window = Open(engine, options);
  if (!window) return 1;
  while (window->Step()) {
  }
  return window->result();
}

void Window::PressKey(KeyCode key) {
  // Down and up are queued together, so both arrive in the same input phase and the key is never
  // seen as held across frames.
  if (key == KeyCode::Unknown) return;
  state_->ui->Key(key, true);
  state_->ui->Key(key, false);
}

double Window::Rest() {
  State& s = *state_;
  if (s.minimised) return -1;
  int mx = 0, my = 0;
  const bool mouseHeld = (SDL_GetMouseState(&mx, &my) & (SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK)) != 0;
  if (s.forceDraw || s.fingerDown || s.secondDown || mouseHeld || s.ui->FrameChanged() || s.ui->Animating() ||
      SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
    return 0;
  const int64_t ticks = s.engine.TicksUntilDue();
  // A quiet sound device rests too; the window wakes when it is due to.
  Audio* audio = s.engine.GetService<Audio>();
  const double audioDue = audio ? audio->RestWhenQuiet() : -1;
  if (ticks < 0 && audioDue < 0) return -1;
  const double due = ticks < 0 ? audioDue : static_cast<double>(ticks) / Engine::kTicksPerSecond;
  s.restSeconds = audioDue < 0 ? due : std::min(due, audioDue);
  return s.restSeconds;
}

void Window::State::Handle(const SDL_Event& e) {
  UiSystem& u = *ui;
  // A press may start a sound: a resting device opens before the press is handled.
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN)
    if (Audio* audio = engine.GetService<Audio>()) audio->Wake();
  switch (e.type) {
    case SDL_QUIT: running = false; break;
    case SDL_WINDOWEVENT:
      // A minimised window is the desktop's app in the background.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        minimised = true;
        engine.SetApplicationPaused(true);
      }
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        minimised = false;
        engine.SetApplicationPaused(false);
        last = SDL_GetPerformanceCounter();  // the time away does not pass in the game
      }
      forceDraw = true;
      keptValid = false;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      forceDraw = true;
      keptValid = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 at = ToPixels(e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) down ? u.PointerDown(at) : u.PointerUp(at);
      else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) down ? u.PanButtonDown(at) : u.PanButtonUp(at);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) u.PointerMove(ToPixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      u.Scroll(ToPixels(mx, my), e.wheel.preciseY * 120.0f);
      break;
    }
    case SDL_FINGERDOWN:
      if (!fingerDown) {  // the first finger is the primary pointer
        fingerDown = true;
        primaryFinger = e.tfinger.fingerId;
        u.PointerDown({e.tfinger.x * pw, e.tfinger.y * ph});
      } else if (!secondDown && e.tfinger.fingerId != primaryFinger) {  // a pinch or a pan
        secondDown = true;
        secondFinger = e.tfinger.fingerId;
        u.SecondPointerDown({e.tfinger.x * pw, e.tfinger.y * ph});
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown && e.tfinger.fingerId == primaryFinger) u.PointerMove({e.tfinger.x * pw, e.tfinger.y * ph});
      else if (secondDown && e.tfinger.fingerId == secondFinger) u.SecondPointerMove({e.tfinger.x * pw, e.tfinger.y * ph});
      break;
    case SDL_FINGERUP:
      if (fingerDown && e.tfinger.fingerId == primaryFinger) {
        fingerDown = false;
        u.PointerUp({e.tfinger.x * pw, e.tfinger.y * ph});
      } else if (secondDown && e.tfinger.fingerId == secondFinger) {
        secondDown = false;
        u.SecondPointerUp({e.tfinger.x * pw, e.tfinger.y * ph});
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) {
        KeyCode k = MapKey(e.key.keysym.sym);
        if (k != KeyCode::Unknown) u.Key(k, e.type == SDL_KEYDOWN);
      }
      break;
    default: break;
  }
}

bool Window::Step() {
  State& s = *state_;
  if (!s.running) return false;
  SDL_GetRendererOutputSize(s.sdl, &s.pw, &s.ph);
  if (s.pw != s.engine.screen().width || s.ph != s.engine.screen().height) {
    s.engine.screen().SetSize(s.pw, s.ph);
    s.forceDraw = true;
  }
  SDL_Event e;
  // While minimised nothing runs: the desktop waits for the window to come back. A host that
  // paces frames (a browser page) must never wait inside a frame, since nothing could arrive
  // to end the wait: it only skips the game's step until the page is shown again.
  const bool waitWhileMinimised = !s.options.hostPacesFrames;
  while (s.minimised && waitWhileMinimised ? SDL_WaitEvent(&e) : SDL_PollEvent(&e)) {
    s.Handle(e);
    if (s.minimised && !s.running) break;
  }
  if (!s.running || s.engine.QuitRequested()) return false;
  if (s.minimised) return true;
  Uint64 now = SDL_GetPerformanceCounter();
  // A long stall (a debugger, a dragged window) counts as a quarter second at most; a rest
  // the host took on the game's word counts in full.
  const double longest = std::max(0.25, s.restSeconds + 0.25);
  s.restSeconds = 0;
  double seconds = std::min(longest, static_cast<double>(now - s.last) / static_cast<double>(s.freq));
  s.last = now;
  s.engine.Tick(static_cast<int64_t>(seconds * Engine::kTicksPerSecond));
  ++s.frames;
  if (s.engine.screen().neverSleep && SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();
  s.framesInScene = s.engine.ActiveSceneName() == s.options.screenshotScene ? s.framesInScene + 1 : 0;
  UiSystem& ui = *s.ui;
  if (s.forceDraw || ui.FrameChanged() || ui.Animating() || !s.options.screenshotPath.empty()) {
    s.forceDraw = false;
    s.Draw();
    const bool settled = !s.options.screenshotWhenSettled || !ui.Animating() ||
                         s.engine.Time() >= s.options.screenshotSeconds + 5;
    if (!s.options.screenshotPath.empty() && s.frames >= s.options.screenshotFrame &&
        s.engine.Time() >= s.options.screenshotSeconds && settled &&
        (s.options.screenshotScene.empty() || s.framesInScene >= s.options.screenshotFrame)) {
      result_ = WriteWindowPng(s.sdl, s.pw, s.ph, s.options.screenshotPath) ? 0 : 1;
      if (result_) Log::Error("screenshot: could not write " + s.options.screenshotPath);
      s.running = false;
      return false;
    }
    SDL_RenderPresent(s.sdl);  // waits for the display's refresh (vsync)
  } else if (!s.options.hostPacesFrames) {
    // Nothing to show. With nothing moving and nothing due, sleep until an event or the
    // engine's next due time: an idle screen runs no frames at all. Otherwise sleep for the
    // rest of the frame instead of spinning.
    const double rest = s.options.maxFrames > 0 ? 0 : Rest();
    if (rest < 0) {
      SDL_WaitEvent(nullptr);
    } else if (rest > 0) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(std::ceil(rest * 1000), 3.6e6)));
    } else {
      Uint64 spent = SDL_GetPerformanceCounter() - now;
      if (spent < s.framePeriod) SDL_Delay(static_cast<Uint32>((s.framePeriod - spent) * 1000 / s.freq));
    }
  }
  if (s.options.maxFrames > 0 && s.frames >= s.options.maxFrames) {
    s.running = false;
    return false;
  }
  return true;
}

}  // namespace eng
