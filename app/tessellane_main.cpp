// The game executable: reads the command line, sets up the services, registers the game and
// runs it in a window or headless (a script, a screenshot, or one frame).
#include <cstdio>
#include <cstdlib>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <optional>
#include <string>
#include <vector>

#include "content/puzzle_container.h"
#include "engine/audio.h"
#include "engine/data_directory.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/script.h"
#include "engine/script_driver.h"
#include "engine/script_window.h"
#include "engine/sqlite_store.h"
#include "engine/ui_system.h"
#include "engine/window.h"
#include "progress/keys/progress_keys.h"
#include "shell/app_options.h"
#include "app/game_registry.h"
#include "shell/already_running_scene.h"
#include "shell/loading_scene.h"
#include "shell/look.h"
#include "shell/theme.h"
#include "platform/ads_sdk.h"
#include "platform/notification_listing.h"
#include "platform/notification_schedule.h"
#if defined(TESS_WEB_PAGE)
#include "app/web_page.h"
#endif

namespace {

// Another instance plays on this data directory: say so and change nothing. A player's window
// shows the notice until it is closed; a headless run can take its picture.
int AlreadyRunning(const tess::AppOptions& options, const std::string& dataDir) {
  std::fprintf(stderr, "tessellane: already running: %s\n", tess::AlreadyRunningScene::Message(dataDir).c_str());
  const bool playerWindow = !options.headless && !options.window && options.screenshotPath.empty();
  const bool picture = !options.screenshotPath.empty();
  if (!playerWindow && !picture) return 1;
  eng::MemoryStore store;
  eng::Resources resources(options.assetsDirectory);
  eng::Random random(0);
  eng::Engine engine;
  engine.SetPlatform(options.platform);
  engine.SetStore(&store);
  engine.SetResources(&resources);
  engine.SetRandom(&random);
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  eng::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  if (options.headless) engine.screen().SetSize(options.width, options.height);
  tess::AlreadyRunningScene::Register(engine, dataDir);
  if (!engine.Guard("loading the scene AlreadyRunning", [&] { engine.LoadSceneNow(tess::AlreadyRunningScene::kName); }))
    return 1;
  if (options.headless) {
    engine.RunSeconds(1);
    if (!ui.Screenshot(options.screenshotPath))
      std::fprintf(stderr, "tessellane: cannot write the screenshot %s\n", options.screenshotPath.c_str());
    return 1;
  }
#if !defined(TESS_WEB_PAGE)
  window.screenshotPath = options.screenshotPath;
  window.screenshotSeconds = 1;
  (void)eng::Window::Run(engine, window);
#endif
  return 1;
}

int Run(const tess::AppOptions& options) {
  // --open-puzzle names content: refuse it before anything runs when it is unsafe or missing.
  if (options.openPuzzle) {
    const tess::OpenPuzzleRequest& r = *options.openPuzzle;
    const std::string resource = r.folder + r.set;
    eng::Resources assets(options.assetsDirectory);
    if (!eng::Resources::IsSafeName(resource)) {
      std::fprintf(stderr, "tessellane: --open-puzzle: \"%s\" is unsafe: it would leave the assets folder\n",
                   eng::ScriptExcerpt(resource).c_str());
      return 2;
    }
    try {
      tess::PuzzleContainer set = tess::PuzzleContainer::Load(assets, resource);
      bool found = false;
      for (const tess::Puzzle& p : set.puzzleArr) found = found || p.name == r.puzzle;
      if (!found) {
        std::fprintf(stderr, "tessellane: --open-puzzle: no puzzle \"%s\" in %s\n", eng::ScriptExcerpt(r.puzzle).c_str(),
                     eng::ScriptExcerpt(resource).c_str());
        return 2;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tessellane: --open-puzzle: %s\n", eng::ScriptExcerpt(e.what(), 400).c_str());
      return 2;
    }
  }

  std::optional<std::string> chosen = eng::DataDirectory::Choose(options.dataDirectory, options.platform);
  if (!chosen) {
    std::fprintf(stderr, "tessellane: HOME is not set, so there is no folder to keep the progress in; "
                         "give one with --data-dir DIR\n");
    return 2;
  }
  const std::string dataDir = *chosen;
  if (options.listNotifications) {
    // Read only: listing never creates or changes the data directory.
    eng::WallClock clock;
    plat::NotificationSchedule schedule(options.platform, plat::LocalNotifications::SchedulePath(dataDir),
                                        [&clock] { return clock.NowEpochSeconds(); });
    std::printf("Reminders of %s\n%s", dataDir.c_str(),
                plat::NotificationListing(schedule.Pending(), clock.NowEpochSeconds(), clock.LocalOffsetSeconds()).c_str());
    return 0;
  }
  // The script is read and checked before the data directory is touched: a refused script
  // must not have emptied it.
  std::optional<eng::Script> script;
  if (!options.scriptPath.empty()) {
    tess::RegisterScriptWords();
    if (int refused = eng::ScriptDriver::LoadFile(options.scriptPath, script); refused != 0) return refused;
  }

  // One writer per data directory, held until the process ends.
  eng::DataDirectory::Prepared prepared = eng::DataDirectory::Prepare(dataDir, options.freshData, true);
  if (prepared.busy) return AlreadyRunning(options, dataDir);
  if (!prepared.ok) {
    std::fprintf(stderr, "tessellane: %s\n", prepared.error.c_str());
    return 2;
  }
  const bool usedBefore = prepared.usedBefore;

  // The services are made before the engine so that they outlive it: scene objects may still
  // write progress as they are destroyed. A store that cannot be used (a read-only folder, a
  // full disk) is left as it is and the session plays on in memory; the player is told.
  eng::SqliteStore::OpenOptions storeOptions;
  storeOptions.emptyFileIsDamage = usedBefore;
  std::string storeProblem;
  const std::string storePath = eng::files::Join(dataDir, "prefs.sqlite");
  std::unique_ptr<eng::KeyValueStore> store = eng::SqliteStore::Open(storePath, storeOptions, &storeProblem);
  if (!store) {
    // The session plays on from what the store holds, in memory.
    auto memory = std::make_unique<eng::MemoryStore>();
    eng::SqliteStore::ReadInto(storePath, *memory);
    memory->SetSaveProblem(storeProblem.empty() ? "the store cannot be opened" : storeProblem);
    store = std::move(memory);
  }

  // Held by pointer so that a host that outlives this function (the browser) can keep them.
  auto resourcesHeld = std::make_unique<eng::Resources>(options.assetsDirectory);
  eng::Resources& resources = *resourcesHeld;
  if (!eng::files::IsDirectory(resources.directory()))
    eng::Log::Warning("assets: no folder at " + resources.directory());

  // Headless runs repeat: without --seed they use seed 0.
  std::unique_ptr<eng::Random> random;
  if (options.seed) random = std::make_unique<eng::Random>(*options.seed);
  else if (options.headless) random = std::make_unique<eng::Random>(0);
  else random = std::make_unique<eng::Random>();

  auto engineHeld = std::make_unique<eng::Engine>();
  eng::Engine& engine = *engineHeld;
  engine.AddService(std::make_unique<tess::AppOptions>(options));
  engine.SetDataDirectory(dataDir);
  engine.SetPlatform(options.platform);
  engine.SetStore(store.get());
  engine.SetResources(&resources);
  engine.SetRandom(random.get());
  // The house-ad network answers loads as --ads says (flaky draws on the seeded random numbers);
  // its views are drawn in the game's palette.
  plat::HouseAds::colours = {tess::look::kBackdrop, tess::look::kOnBackdrop, tess::look::kBackground,
                             tess::look::kInk,      tess::look::kPrimary,    tess::look::kAccent,
                             tess::look::kOnAccent, tess::look::kPrimary,    tess::look::kOnPrimary};
  engine.AddService(std::make_unique<plat::HouseAds>(
      engine, options.ads == tess::AdsFill::NoFill  ? plat::HouseAds::Fill::NoFill
              : options.ads == tess::AdsFill::Flaky ? plat::HouseAds::Fill::Flaky
                                                    : plat::HouseAds::Fill::Fill));
  eng::Log::Info("tessellane " + engine.appVersion() + " (" + eng::PlatformName(options.platform) +
                 ", ads " + tess::AdsFillName(options.ads) + ") data directory " + dataDir);

  // Headless runs hear nothing: opening a device (and SDL's hot-plug thread on a machine with
  // no sound card) costs a start more than the rest of it. TESS_AUDIO_DEVICE=1 opens one anyway.
  if (options.headless && !std::getenv("TESS_AUDIO_DEVICE")) eng::Audio::Install(engine, eng::Audio::Backend::Silent);
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  engine.screen().insetTop = options.safeAreaInsets[0];
  engine.screen().insetRight = options.safeAreaInsets[1];
  engine.screen().insetBottom = options.safeAreaInsets[2];
  engine.screen().insetLeft = options.safeAreaInsets[3];
  if (options.headless) engine.screen().SetSize(options.width, options.height);
  eng::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  // A script in the real window: the window opens before the scene so the first layout has
  // its size, and the script's frames are presented in it.
  std::unique_ptr<eng::ScriptWindow> scriptWindow;
  if (options.window) {
    std::string windowProblem;
    scriptWindow = eng::ScriptWindow::Open(engine, window, windowProblem);
    if (!scriptWindow) {
      std::fprintf(stderr, "tessellane: %s\n", windowProblem.c_str());
      return 1;
    }
    eng::Log::Info("window: the script runs in the window, drawn by " + scriptWindow->RendererName());
  }

  tess::RegisterGame(engine);
  engine.screen().systemPrefersDark = options.systemPrefersDark;
  if (options.theme) engine.store().SetInt(tess::ProgressKeys::theme, *options.theme);
  tess::Theme::Apply(engine);
  if (!engine.Guard("loading the scene Loading", [&] { engine.LoadSceneNow(tess::LoadingScene::kName); })) return 1;
  // A screenshot at a set time shows whatever scene is up then; a script, a plain screenshot and
  // --open-puzzle wait for the game scene.
  const bool anyScene = options.screenshotSeconds > 0 && options.scriptPath.empty();

  // A screenshot of an opened puzzle shows the popup at rest, not halfway through its motion.
  const bool settle = options.openPuzzle.has_value();
  int code = 0;
  if (!options.headless && !options.window) {
    window.screenshotPath = options.screenshotPath;
    window.screenshotSeconds = options.screenshotSeconds;
    if (!anyScene) window.screenshotScene = tess::LoadingScene::kNextScene;
    window.screenshotWhenSettled = settle;
#if defined(TESS_WEB_PAGE)
    // The browser owns the frame loop and calls a frame at a time after this returns.
    window.hostPacesFrames = true;
    return tess::web::RunInPage({std::move(store), std::move(resourcesHeld), std::move(random), std::move(engineHeld)},
                                window);
#else
    code = eng::Window::Run(engine, window);
#endif
  } else {
    if (!anyScene) {
      // The loading scene's two seconds pass on the virtual clock; the script then starts before
      // the game scene's start-up, so its first lines can still set the clock.
      for (int i = 0; i < 60 * 60 && engine.ActiveSceneName() != tess::LoadingScene::kNextScene; ++i) engine.Tick();
      if (engine.ActiveSceneName() != tess::LoadingScene::kNextScene) {
        std::fprintf(stderr, "tessellane: the game scene never loaded\n");
        return 1;
      }
    }
    if (!options.scriptPath.empty()) {
      code = eng::ScriptDriver::RunLoaded(engine, *script, options.scriptPath);
    } else {
      engine.Tick();  // the first frame after start-up
      if (anyScene) engine.RunSeconds(options.screenshotSeconds - engine.Time());
      for (int frame = 0; settle && ui.Animating() && frame < 300; ++frame) engine.Tick();
    }
    if (code == 0 && !options.screenshotPath.empty() && !ui.Screenshot(options.screenshotPath)) {
      std::fprintf(stderr, "tessellane: cannot write the screenshot %s\n", options.screenshotPath.c_str());
      code = 1;
    }
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Panels animating in and out make and free textures of megabytes; glibc would raise its
  // mmap threshold on the first free and keep every later one in the heap, resident for good.
  // A fixed threshold (glibc's own starting value) hands each back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The GL driver makes and frees about half a megabyte in small blocks at every present; at
  // glibc's 128 kB trim threshold each idle present gave it back and faulted it in again.
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  tess::ParsedOptions parsed = tess::ParseAppOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tessellane: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(tess::AppOptions::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("tessellane %s\n", TESS_VERSION);
    return 0;
  }
  return Run(parsed.options);
}
