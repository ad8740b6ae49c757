// The runtime: scene roots, lifecycle calls, the frame loop, routines, destroys, scenes and
// templates, and the services game code reaches through it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/wall_clock.h"

namespace eng {

class KeyValueStore;
class Resources;
class Random;

// Which phone platform the game believes it runs on.
enum class Platform { Android, IOS, Editor, Desktop };
const char* PlatformName(Platform p);

// Hooks for the parts of the frame that belong to other engine pieces (input, layout, draw).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void InputPhase() {}  // before updates
  virtual void LatePhase() {}   // after destroys: layout and drawing
};

// Screen facts the game may ask for; set by the window or the headless runner.
struct ScreenInfo {
  int width = 1080;
  int height = 1920;
  float safeX = 0, safeY = 0, safeW = 1080, safeH = 1920;  // safe area in pixels, from the top left
  // What a notch, rounded corners or a home bar take from each edge, in pixels (simulated on
  // the desktop); the safe area is the screen less these.
  float insetTop = 0, insetRight = 0, insetBottom = 0, insetLeft = 0;
  bool neverSleep = false;
  // The system's light or dark appearance, where the platform tells it (the browser's
  // prefers-color-scheme; simulated on the desktop); empty when it says nothing.
  std::optional<bool> systemPrefersDark;
  // A new screen size: the safe area follows it, less the insets (never below zero size).
  void SetSize(int w, int h) {
    width = w;
    height = h;
    const float l = insetLeft > 0 ? insetLeft : 0, t = insetTop > 0 ? insetTop : 0;
    const float r = insetRight > 0 ? insetRight : 0, b = insetBottom > 0 ? insetBottom : 0;
    safeX = l < w ? l : static_cast<float>(w);
    safeY = t < h ? t : static_cast<float>(h);
    safeW = w - safeX - r > 0 ? w - safeX - r : 0;
    safeH = h - safeY - b > 0 ? h - safeY - b : 0;
  }
};

class Engine {
 public:
  using TemplateBuilder = std::function<void(Object& root)>;
  using SceneBuilder = std::function<void(Engine&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine game code runs in; one at a time (tests create and drop their own).
  static Engine& Current();
  static bool HasCurrent();

  // ---- frame loop ----
  static constexpr int64_t kTicksPerSecond = 1'000'000'000;
  static constexpr int64_t kFrameTicks60 = 16'666'667;
  void Tick(int64_t deltaTicks = kFrameTicks60);
  void RunFrames(int frames);
  void RunSeconds(double seconds);  // frames of 1/60 s until that much virtual time passed
  int64_t TimeTicks() const { return timeTicks_; }
  double Time() const { return static_cast<double>(timeTicks_) / kTicksPerSecond; }
  float DeltaTime() const { return static_cast<float>(deltaTicks_) / kTicksPerSecond; }
  // The last frame's step in ticks, for timers that must not drift through float sums.
  int64_t DeltaTicks() const { return deltaTicks_; }
  uint64_t FrameCount() const { return frameCount_; }
  // Behaviours created and not yet started: a scene just loaded whose start-up has not run.
  bool StartsPending() const { return !pendingStarts_.empty(); }
  // Ticks of game time until the frame loop next has work of its own: 0 when a routine waits
  // for the next frame or a start or scene load is pending, -1 when nothing waits at all. A
  // routine waiting for the end of a frame runs at the end of whichever frame comes next and
  // asks for none. A host that may sleep between frames (a browser page) wakes by then.
  int64_t TicksUntilDue() const;
  WallClock& wallClock() { return wallClock_; }
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // ---- objects ----
  // The objects whose drawn fields changed since the UI last laid out (read by the UI).
  UiChanges& uiChanges() { return uiChanges_; }
  Object* CreateRoot(std::string name);
  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
  // Deferred to the end of this frame, or to the first frame end after the delay.
  void Destroy(Object* object, float delaySeconds = 0);
  // Kept, with its subtree, across scene loads. Only roots can be kept.
  void DontDestroyOnLoad(Object* root);
  // Path of names from a root ("Canvas/playButton"), or a path below any object, first match
  // in tree order, active or not.
  Object* Find(std::string_view path) const;
  Object* FindWithTag(std::string_view tag, bool activeOnly = true) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag, bool activeOnly = true) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& root : roots_) root->GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // Calls fn on every object in tree order.
  void ForEachObject(const std::function<void(Object&)>& fn) const;

  // ---- scenes and templates ----
  void RegisterScene(std::string sceneName, SceneBuilder builder);
  bool HasScene(std::string_view sceneName) const;
  void LoadScene(std::string sceneName);    // at the end of this frame
  void LoadSceneNow(std::string sceneName); // at once (start-up, tests)
  const std::string& ActiveSceneName() const { return activeScene_; }
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  bool HasTemplate(std::string_view path) const;
  // Builds the template under parent (nullptr: a root); throws for an unknown path.
  Object* Instantiate(std::string_view path, Object* parent);
  // Runs fn as the construction of a new subtree: lifecycle calls wait until it returns.
  Object* Construct(std::string name, Object* parent, const TemplateBuilder& fn);

  // ---- routines (called through Behaviour) ----
  RoutineId StartRoutine(Behaviour& owner, std::string routineName, Routine routine,
                         bool survivesDeactivation = false);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Behaviour& owner, bool includeInvokes);
  void StopRoutinesNamed(const Behaviour& owner, const std::string& routineName);
  bool HasRoutineNamed(const Behaviour& owner, const std::string& routineName) const;
  size_t RoutineCount() const;

  // ---- the app's life on the device ----
  // Tells every active behaviour that the app went into (true) or came back from (false) the
  // background; each call under the error boundary. A repeated state is not told again.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return applicationPaused_; }
  // The game asks to end (the player chose to leave it); the window's loop ends after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // ---- error boundary ----
  // Runs fn; an exception is logged with `what` and ends only this call. True on success.
  bool Guard(std::string_view what, const std::function<void()>& fn);
  uint64_t ErrorCount() const { return errorCount_; }

  // ---- services ----
  KeyValueStore& store();
  void SetStore(KeyValueStore* store) { store_ = store; }
  Resources& resources();
  void SetResources(Resources* resources) { resources_ = resources; }
  Random& random();
  void SetRandom(Random* random) { random_ = random; }
  Platform platform() const { return platform_; }
  void SetPlatform(Platform p) { platform_ = p; }
  const std::string& dataDirectory() const { return dataDirectory_; }
  void SetDataDirectory(std::string dir) { dataDirectory_ = std::move(dir); }
  std::string appVersion() const;
  ScreenInfo& screen() { return screen_; }

  // UI selection: the last pressed button's object (set by input).
  Ref<Object> currentSelectedObject;

  // Typed singletons of the engine's own pieces (input, drawing, audio), looked up by type.
  template <class T>
  T* GetService() const {
    for (auto& s : services_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_.push_back(std::move(service));
    return ref;
  }

  struct ServiceBase {
    virtual ~ServiceBase() = default;
  };

 private:
  friend class Object;
  friend class Behaviour;
  struct RoutineSlot;
  struct PendingDestroy {
    Ref<Object> object;
    int64_t dueTicks;
  };

  bool UnderConstruction() const { return constructionDepth_ > 0; }
  std::unique_ptr<Object> TakeRoot(Object* root);
  void RegisterBehaviour(Behaviour& b);
  void ActivateSubtree(Object& root);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void DestroyNow(Object* object);
  void CallDestroyHooks(Object& object);
  void ForgetBehaviours(Object& object);
  void EndConstruction();
  void RunStarts();
  void RunUpdates();
  void RunRoutines(bool endOfFrame);
  bool ResumeSlot(RoutineSlot& slot);
  void RunDestroys();
  void CompactRegistry();

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Behaviour*> behaviours_;  // in creation order; null where destroyed
  std::vector<Behaviour*> updaters_;    // those of them that may have an Update of their own
  std::vector<Ref<Behaviour>> pendingStarts_;
  // Behaviours attached while something was being built, woken when the outermost build ends
  // (those outside the built subtree would otherwise never be).
  std::vector<Ref<Behaviour>> constructedBehaviours_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  RoutineSlot* runningSlot_ = nullptr;
  uint64_t nextRoutineId_ = 1;
  std::vector<PendingDestroy> destroys_;
  std::vector<Object*> persistentRoots_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<FrameSystem*> systems_;
  std::vector<std::unique_ptr<ServiceBase>> services_;
  int constructionDepth_ = 0;
  bool inEndOfFramePhase_ = false;
  bool quitRequested_ = false;
  bool applicationPaused_ = false;
  int64_t timeTicks_ = 0;
  int64_t deltaTicks_ = 0;
  uint64_t frameCount_ = 0;
  uint64_t errorCount_ = 0;
  WallClock wallClock_;
  UiChanges uiChanges_;
  KeyValueStore* store_ = nullptr;
  Resources* resources_ = nullptr;
  Random* random_ = nullptr;
  std::unique_ptr<KeyValueStore> defaultStore_;
  std::unique_ptr<Resources> defaultResources_;
  std::unique_ptr<Random> defaultRandom_;
  Platform platform_ = Platform::Android;
  std::string dataDirectory_;
  ScreenInfo screen_;
  Engine* previous_ = nullptr;
};

}  // namespace eng
