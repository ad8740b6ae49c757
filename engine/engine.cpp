/*
 * Runs the game frame by frame. Tick advances the virtual clock, then goes through input, starts,
 * updates, routines, end-of-frame routines, destroys, a queued scene load and drawing, in that
 * order. Scene and template builders run with a construction depth raised, and their behaviours
 * wake when the outermost build ends. Behaviours and routines that end in mid-frame are nulled or
 * marked, and CompactRegistry drops them between phases, so indexes stay good while a loop runs.
 * Calls into behaviours and frame systems are wrapped so that an exception is logged and counted
 * and the frame goes on.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/resources.h"

namespace eng {

namespace detail {
// Turns a wait into whole ticks of a nanosecond, going through microseconds. 0.3f gives about
// 300000.012 micros, rounds to 300000 and becomes 300,000,000 ticks, which 18 frames of 16,666,667
// (300,000,006) just cover. A positive wait under half a microsecond comes out as 0.
int64_t SecondsToTicks(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  // Waits come in as floats (0.3f is 0.30000001...): round to whole microseconds first so a
  // wait of 0.3 s ends on the frame at 0.3 s, not one later.
  double micros = seconds * 1e6;
  // Caps huge and infinite waits before llround and the multiplication by 1000 could overflow.
  // Half the range, not all of it, leaves room for callers to add the current time.
  if (micros > 9.0e15) return INT64_MAX / 2;
  return std::llround(micros) * (Engine::kTicksPerSecond / 1'000'000);
}
}  // namespace detail

namespace {
Engine* gCurrent = nullptr;
}

const char* PlatformName(Platform p) {
  switch (p) {
    case Platform::Android: return "android";
    case Platform::IOS: return "ios";
    case Platform::Editor: return "editor";
    case Platform::Desktop: return "desktop";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "android";
}

// One running routine. The slot owns the coroutine frame, which is freed by hand through the
// handle. dueTicks has a meaning only for waits in seconds, while dueFrame applies to each kind of
// wait.
struct Engine::RoutineSlot {
  RoutineId id = 0;
  Behaviour* owner = nullptr;
  std::weak_ptr<const char> ownerToken;
  std::string name;
  std::string ownerClass;  // for the log, when the owner is already gone
  Routine::Handle handle;
  bool survivesDeactivation = false;
  bool finished = false;
  RoutineWait::Kind kind = RoutineWait::Kind::None;
  int64_t dueTicks = 0;
  uint64_t dueFrame = 0;

  // The token is tested first because owner is a raw pointer: it may be read only while the token
  // has not expired.
  bool OwnerAlive() const { return !ownerToken.expired() && !owner->destroyed_; }
};

// Engines nest: a new one becomes current and remembers the one before, which the destructor puts
// back.
Engine::Engine() : previous_(gCurrent) { gCurrent = this; }

Engine::~Engine() {
  while (!roots_.empty()) DestroyNow(roots_.back().get());
  // Objects go first, so their OnDisable and OnDestroy hooks still find routines and services in
  // place. The coroutine frames are then destroyed explicitly, since dropping a slot does not do
  // it.
  for (auto& slot : routines_)
    if (slot->handle) slot->handle.destroy();
  routines_.clear();
  services_.clear();
  if (gCurrent == this) gCurrent = previous_;
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

// ---- frame loop ----

void Engine::Tick(int64_t deltaTicks) {
  if (deltaTicks < 0) deltaTicks = 0;
  timeTicks_ += deltaTicks;
  deltaTicks_ = deltaTicks;
  ++frameCount_;
  // Loops over a copy, because a system may add or remove systems during its phase and that would
  // invalidate the iterators.
  for (auto* s : std::vector<FrameSystem*>(systems_)) Guard("input", [&] { s->InputPhase(); });
  RunStarts();
  RunUpdates();
  RunRoutines(false);
  // ResumeSlot reads this flag: a routine that waits for the end of the frame again during this
  // phase must run in the next frame, not in this one.
  inEndOfFramePhase_ = true;
  RunRoutines(true);
  inEndOfFramePhase_ = false;
  RunDestroys();
  if (!pendingScene_.empty()) {
    // The request is taken out before loading, so a LoadScene made while the new scene is built
    // stays queued for the next frame. An unknown name throws inside the guard and is logged.
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    Guard("LoadScene " + next, [&] { LoadSceneNow(next); });
  }
  CompactRegistry();
  for (auto* s : std::vector<FrameSystem*>(systems_)) Guard("draw", [&] { s->LatePhase(); });
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick(kFrameTicks60);
}

// Stops at the first frame that reaches the end, so it may overshoot by part of a frame. One
// second takes 60 frames: the frame step is rounded up, and 60 of them make 1,000,000,020 ticks.
void Engine::RunSeconds(double seconds) {
  int64_t end = timeTicks_ + detail::SecondsToTicks(seconds);
  while (timeTicks_ < end) Tick(kFrameTicks60);
}

// The pointer is not owned: a system must be removed before it is deleted. Systems are called in
// the order they were added.
void Engine::AddSystem(FrameSystem* system) { systems_.push_back(system); }

void Engine::RemoveSystem(FrameSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// Repeats until nothing is queued, so a behaviour enabled by another's Start gets its own Start in
// the same frame, before the updates.
void Engine::RunStarts() {
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      // An inactive behaviour is dropped from the queue here, and EnableBehaviour queues it again
      // when it is next enabled. One queued twice is skipped the second time by started_.
      if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
      // Set before the call, so a Start that throws is not run again.
      b->started_ = true;
      Guard(b->ClassName() + ".Start", [b] { b->Start(); });
    }
  }
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  // By index, with the size read afresh, because a hook may create behaviours. Those are appended
  // and are told as well.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->isActiveAndEnabled() || b->gameObject()->IsDestroyPending()) continue;
    Guard(b->ClassName() + ".OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  }
}

void Engine::RunUpdates() {
  // The count is fixed up front: behaviours registered during the pass wait for the next frame.
  // Destroyed ones leave a null in their slot, so the positions of the others do not shift.
  size_t count = updaters_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = updaters_[i];
    if (!b || !b->started_ || !b->isActiveAndEnabled() || b->gameObject()->IsDestroyPending()) continue;
    // The name is made only when Update throws: demangling it for every behaviour in every
    // frame cost more than the updates themselves.
    // An Update that loaded a scene at once may have destroyed itself; its slot is then null.
    auto nameOf = [&] { return updaters_[i] == b ? b->ClassName() : std::string("a destroyed behaviour"); };
    try {
      b->Update();
    } catch (const std::exception& e) {
      ++errorCount_;
      Log::Error("exception in " + nameOf() + ".Update: " + e.what());
    } catch (...) {
      ++errorCount_;
      Log::Error("exception in " + nameOf() + ".Update");
    }
    // Only the base Update clears the flag: a frame no longer visits what has nothing to do.
    if (updaters_[i] == b && !b->updates_) updaters_[i] = nullptr;
  }
}

// ---- objects ----

Object* Engine::CreateRoot(std::string name) {
  // The list holds pointers to objects, so the address returned stays good when the list grows.
  roots_.push_back(std::make_unique<Object>(*this, std::move(name)));
  return roots_.back().get();
}

// Hands ownership of a root to the caller, or returns null when the object is not a root. The
// pointer is moved out before the erase, which would otherwise delete the object.
std::unique_ptr<Object> Engine::TakeRoot(Object* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// Queues the object for RunDestroys. Without a delay the whole subtree is marked at once, so its
// updates stop for the rest of this frame. With a delay it goes on running unmarked until the time
// comes.
void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  int64_t delay = detail::SecondsToTicks(delaySeconds);
  if (delay == 0) {
    std::function<void(Object&)> mark = [&](Object& o) {
      o.destroyPending_ = true;
      for (auto& c : o.children_) mark(*c);
    };
    mark(*object);
  }
  destroys_.push_back({Ref<Object>(object), timeTicks_ + delay});
}

void Engine::DontDestroyOnLoad(Object* root) {
  // Climbs to the root, so passing any object in a tree keeps the entire tree.
  if (!root) return;
  while (root->Parent()) root = root->Parent();
  if (std::find(persistentRoots_.begin(), persistentRoots_.end(), root) == persistentRoots_.end())
    persistentRoots_.push_back(root);
}

// By index, and to the end of lists that grow: a hook may add children or components to the
// objects being destroyed.
void Engine::CallDestroyHooks(Object& object) {
  // A hook may destroy this very object. The reference then turns null and ends both loops before
  // they touch freed lists.
  Ref<Object> alive(&object);
  for (size_t i = 0; alive && i < object.children_.size(); ++i) CallDestroyHooks(*object.children_[i]);
  for (size_t i = 0; alive && i < object.components_.size(); ++i) {
    auto* b = object.components_[i]->AsBehaviour();
    if (!b || b->destroyed_) continue;
    if (b->enabledCalled_) {
      // Cleared before the call, so a hook that disables its own behaviour does not get OnDisable
      // twice.
      b->enabledCalled_ = false;
      Guard(b->ClassName() + ".OnDisable", [b] { b->OnDisable(); });
    }
    // A behaviour that never had Awake gets no OnDestroy either, as when a build fails half-way.
    if (b->awoken_) Guard(b->ClassName() + ".OnDestroy", [b] { b->OnDestroy(); });
    b->destroyed_ = true;
    StopRoutinesOf(*b, true);
    if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b)
      behaviours_[b->registryIndex_] = nullptr;
    // Nulled rather than erased: other behaviours hold their own index into this list, and
    // RunUpdates may be walking it right now.
    if (b->updaterIndex_ < updaters_.size() && updaters_[b->updaterIndex_] == b) updaters_[b->updaterIndex_] = nullptr;
  }
}

// Whatever the hooks missed (a child moved while its siblings were visited) leaves the registry
// without hooks, so that nothing freed below is ever updated.
void Engine::ForgetBehaviours(Object& object) {
  for (auto& child : object.children_) ForgetBehaviours(*child);
  for (auto& c : object.components_) {
    auto* b = c->AsBehaviour();
    if (!b || b->destroyed_) continue;
    b->destroyed_ = true;
    b->enabledCalled_ = false;
    // Slots are matched to owners by address. One left unfinished could be taken for a routine of
    // a later behaviour that happens to be allocated at the same place.
    StopRoutinesOf(*b, true);
    if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b)
      behaviours_[b->registryIndex_] = nullptr;
    if (b->updaterIndex_ < updaters_.size() && updaters_[b->updaterIndex_] == b) updaters_[b->updaterIndex_] = nullptr;
  }
}

// Runs the hooks while the object is still in the tree, then silences what they missed, then
// detaches it and frees it. The order matters: hooks may look up parents and siblings, and nothing
// may point into the subtree once it is freed.
void Engine::DestroyNow(Object* object) {
  if (!object) return;
  Ref<Object> guard(object);
  CallDestroyHooks(*object);
  if (!guard) return;  // a hook already removed it
  ForgetBehaviours(*object);
  // The list of kept roots holds raw pointers, so the entry must go before the object does.
  persistentRoots_.erase(std::remove(persistentRoots_.begin(), persistentRoots_.end(), object),
                         persistentRoots_.end());
  std::unique_ptr<Object> owned =
      object->parent_ ? object->parent_->DetachChild(object) : TakeRoot(object);
  owned.reset();
}

void Engine::RunDestroys() {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  // Splits the queue before any hook runs. A Destroy called from a hook lands in the new queue and
  // waits for the next frame. An object queued twice is gone by its second entry, whose reference
  // is then null.
  for (auto& d : destroys_) (d.dueTicks <= timeTicks_ ? due : later).push_back(std::move(d));
  destroys_ = std::move(later);
  for (auto& d : due)
    if (Object* o = d.object.Get()) DestroyNow(o);
}

// Looks for the first name at any depth, parents before children, and resolves the rest below each
// match. For "Canvas/playButton", a Canvas without a playButton does not end the search: its
// children and the other roots are still tried.
Object* Engine::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  Object* found = nullptr;
  std::function<bool(Object&)> visit = [&](Object& o) {
    if (o.name == first) {
      if (Object* hit = rest.empty() ? &o : o.Find(rest)) {
        found = hit;
        return true;
      }
    }
    for (auto& c : o.children_)
      if (visit(*c)) return true;
    return false;
  };
  for (auto& root : roots_)
    if (visit(*root)) break;
  return found;
}

// Walks the live lists, so fn must not add, remove or destroy objects. Collect them first and
// change them afterwards, as FindAllWithTag allows.
void Engine::ForEachObject(const std::function<void(Object&)>& fn) const {
  std::function<void(Object&)> visit = [&](Object& o) {
    fn(o);
    for (auto& c : o.children_) visit(*c);
  };
  for (auto& root : roots_) visit(*root);
}

Object* Engine::FindWithTag(std::string_view tag, bool activeOnly) const {
  auto all = FindAllWithTag(tag, activeOnly);
  return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag, bool activeOnly) const {
  std::vector<Object*> out;
  ForEachObject([&](Object& o) {
    if (o.tag == tag && (!activeOnly || o.activeInHierarchy())) out.push_back(&o);
  });
  return out;
}

// ---- lifecycle ----

void Engine::RegisterBehaviour(Behaviour& b) {
  b.registryIndex_ = behaviours_.size();
  behaviours_.push_back(&b);
  b.updaterIndex_ = updaters_.size();
  updaters_.push_back(&b);
}

// Calls Awake once in a lifetime, even when the behaviour itself is switched off, then OnEnable if
// it is on, and queues Start for the next RunStarts. Each flag is set before its hook, so a hook
// that leads back here does not repeat it.
void Engine::EnableBehaviour(Behaviour& b) {
  if (b.destroyed_) return;
  if (!b.awoken_) {
    b.awoken_ = true;
    Behaviour* p = &b;
    Guard(b.ClassName() + ".Awake", [p] { p->Awake(); });
    // Awake may have destroyed the behaviour or switched its object off, and OnEnable must not
    // follow then.
    if (b.destroyed_ || !b.gameObject()->activeInHierarchy()) return;
  }
  if (b.enabled && !b.enabledCalled_) {
    b.enabledCalled_ = true;
    Behaviour* p = &b;
    Guard(b.ClassName() + ".OnEnable", [p] { p->OnEnable(); });
    if (!b.started_) pendingStarts_.emplace_back(&b);
  }
}

void Engine::DisableBehaviour(Behaviour& b) {
  // OnDisable is paired with an earlier OnEnable: without one there is nothing to undo.
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  Behaviour* p = &b;
  Guard(b.ClassName() + ".OnDisable", [p] { p->OnDisable(); });
  StopRoutinesOf(b, false);
}

void Engine::CompactRegistry() {
  // Looks for a null first, so a frame in which nothing ended does not rewrite every index. The
  // removal keeps creation order, and the stored indexes are then set to the new places.
  if (std::find(behaviours_.begin(), behaviours_.end(), nullptr) != behaviours_.end()) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
  }
  if (std::find(updaters_.begin(), updaters_.end(), nullptr) != updaters_.end()) {
    updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), nullptr), updaters_.end());
    for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updaterIndex_ = i;
  }
  // A routine is on the call stack, so neither its slot nor its coroutine frame may be freed.
  // Finished slots wait for a later call.
  if (runningSlot_) return;
  auto dead = [](const std::unique_ptr<RoutineSlot>& s) { return s->finished; };
  for (auto& s : routines_)
    if (s->finished && s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
}

// ---- scenes and templates ----

void Engine::RegisterScene(std::string sceneName, SceneBuilder builder) {
  scenes_[std::move(sceneName)] = std::move(builder);
}

bool Engine::HasScene(std::string_view sceneName) const { return scenes_.find(sceneName) != scenes_.end(); }

// Only the name is kept: a second request in the same frame replaces the first, and an empty name
// counts as none.
void Engine::LoadScene(std::string sceneName) { pendingScene_ = std::move(sceneName); }

void Engine::LoadSceneNow(std::string sceneName) {
  auto it = scenes_.find(sceneName);
  // Checked before anything is destroyed, so a wrong name leaves the present scene as it was.
  if (it == scenes_.end()) throw std::runtime_error("no scene named \"" + sceneName + "\"");
  std::vector<Object*> doomed;
  for (auto& r : roots_)
    if (std::find(persistentRoots_.begin(), persistentRoots_.end(), r.get()) == persistentRoots_.end())
      doomed.push_back(r.get());
  // Held as references because the hooks of one root may destroy another that is still on the
  // list.
  std::vector<Ref<Object>> refs(doomed.begin(), doomed.end());
  for (auto& r : refs)
    if (Object* o = r.Get()) DestroyNow(o);
  // What the old scene wrote goes into the store's main file, not only its log.
  store().Checkpoint();
  activeScene_ = sceneName;
  // A copy, because the builder may register this scene name again and so replace the function
  // while it runs.
  SceneBuilder builder = it->second;
  ++constructionDepth_;
  try {
    builder(*this);
  } catch (...) {
    // Without this the engine would count as under construction for good, and EndConstruction
    // would wake nothing any more.
    --constructionDepth_;
    EndConstruction();
    throw;
  }
  // Only the outermost build activates. A template instantiated by the scene builder takes the
  // depth from 2 to 1 and wakes nothing; the scene then takes it to 0, when every object an Awake
  // may look for exists.
  if (--constructionDepth_ == 0) {
    std::vector<Ref<Object>> roots;
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
      if (Object* o = r.Get(); o && o->activeSelf()) o->PropagateActivation(true);
  }
  EndConstruction();
}

void Engine::EndConstruction() {
  if (constructionDepth_ > 0) return;
  // Waking a behaviour may build more objects, which fill the list again, so batches are taken
  // until it stays empty.
  while (!constructedBehaviours_.empty()) {
    auto batch = std::move(constructedBehaviours_);
    constructedBehaviours_.clear();
    for (auto& ref : batch)
      if (Behaviour* b = ref.Get(); b && !b->destroyed_ && b->gameObject()->activeInHierarchy()) EnableBehaviour(*b);
  }
}

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) {
  templates_[std::move(path)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

Object* Engine::Instantiate(std::string_view path, Object* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) throw std::runtime_error("no template at \"" + std::string(path) + "\"");
  // The object is named after the last part of the path: "ui/popups/Shop" gives "Shop", and a path
  // without a slash is used whole.
  size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  TemplateBuilder builder = it->second;
  return Construct(std::move(name), parent, builder);
}

Object* Engine::Construct(std::string name, Object* parent, const TemplateBuilder& fn) {
  Object* root = parent ? parent->CreateChild(std::move(name)) : CreateRoot(std::move(name));
  Ref<Object> ref(root);
  ++constructionDepth_;
  try {
    fn(*root);
  } catch (...) {
    --constructionDepth_;
    // The half-built subtree is destroyed before EndConstruction, which would otherwise wake its
    // behaviours.
    if (ref) DestroyNow(root);
    EndConstruction();
    throw;
  }
  if (--constructionDepth_ == 0 && ref && root->activeInHierarchy()) root->PropagateActivation(true);
  EndConstruction();
  // Null when the builder or a hook run on activation destroyed the new object, so callers must
  // check.
  return ref.Get();
}

// ---- routines ----

RoutineId Engine::StartRoutine(Behaviour& owner, std::string routineName, Routine routine,
                               bool survivesDeactivation) {
  // 0 means that no routine was started; real ids begin at 1.
  if (!routine) return 0;
  if (owner.destroyed_ || (!survivesDeactivation && !owner.gameObject()->activeInHierarchy())) {
    Log::Warning("routine " + owner.ClassName() + "." + routineName +
                 " not started: its object is inactive");
    return 0;
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = nextRoutineId_++;
  slot->owner = &owner;
  slot->ownerToken = owner.Token();
  slot->name = std::move(routineName);
  slot->ownerClass = owner.ClassName();
  slot->handle = routine.Release();
  slot->survivesDeactivation = survivesDeactivation;
  RoutineSlot* raw = slot.get();
  RoutineId id = raw->id;
  routines_.push_back(std::move(slot));
  // The body runs at once, inside this call, up to its first wait. It may be finished before the
  // caller gets the id. The raw pointer stays good if the body starts other routines, because only
  // the owning pointers move when the list grows.
  ResumeSlot(*raw);
  return id;
}

bool Engine::ResumeSlot(RoutineSlot& slot) {
  // A routine may start another, which resumes inside it. The outer slot is put back afterwards,
  // so CompactRegistry still sees that one is running.
  RoutineSlot* outer = runningSlot_;
  runningSlot_ = &slot;
  slot.kind = RoutineWait::Kind::None;
  slot.handle.resume();
  runningSlot_ = outer;
  auto& promise = slot.handle.promise();
  if (promise.error) {
    ++errorCount_;
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error("exception in routine " + slot.ownerClass + "." + slot.name + ": " + e.what());
    } catch (...) {
      Log::Error("exception in routine " + slot.ownerClass + "." + slot.name);
    }
    promise.error = nullptr;
    slot.finished = true;
  }
  if (slot.handle.done()) slot.finished = true;
  // Also true when the body stopped itself through StopRoutine, in which case the wait it asked
  // for is ignored.
  if (slot.finished) return false;
  auto wait = promise.wait;
  slot.kind = wait.kind;
  switch (wait.kind) {
    case RoutineWait::Kind::Seconds:
      slot.dueTicks = timeTicks_ + wait.nanos;
      slot.dueFrame = frameCount_ + 1;  // never in the frame it began waiting
      break;
    case RoutineWait::Kind::NextFrame: slot.dueFrame = frameCount_ + 1; break;
    // Begun during the updates of frame 10 it is due in frame 10; begun in the end-of-frame phase
    // of frame 10 it is due in frame 11.
    case RoutineWait::Kind::EndOfFrame: slot.dueFrame = inEndOfFramePhase_ ? frameCount_ + 1 : frameCount_; break;
    case RoutineWait::Kind::None: slot.dueFrame = frameCount_ + 1; slot.kind = RoutineWait::Kind::NextFrame; break;
  }
  return true;
}

void Engine::RunRoutines(bool endOfFrame) {
  // Routines started during the pass have already run to their first wait, so they are left for a
  // later pass.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineSlot* slot = routines_[i].get();
    if (slot->finished) continue;
    if (!slot->OwnerAlive()) {
      slot->finished = true;
      continue;
    }
    bool due = false;
    if (endOfFrame)
      due = slot->kind == RoutineWait::Kind::EndOfFrame && frameCount_ >= slot->dueFrame;
    else if (slot->kind == RoutineWait::Kind::Seconds)
      due = frameCount_ >= slot->dueFrame && timeTicks_ >= slot->dueTicks;
    else if (slot->kind == RoutineWait::Kind::NextFrame)
      due = frameCount_ >= slot->dueFrame;
    if (!due) continue;
    // A routine due while its object is inactive ends for good: it is not paused until the object
    // comes back.
    if (!slot->survivesDeactivation && !slot->owner->gameObject()->activeInHierarchy()) {
      slot->finished = true;
      continue;
    }
    ResumeSlot(*slot);
  }
  CompactRegistry();
}

// Takes the smallest time left over timed routines and destroys. At 2.0 s, with one due at 2.5 s
// and one at 2.2 s, it gives 200,000,000; an overdue one counts as 0. Updates are not considered,
// so -1 does not mean that no behaviour has an Update.
int64_t Engine::TicksUntilDue() const {
  if (!pendingStarts_.empty() || !pendingScene_.empty() || !constructedBehaviours_.empty()) return 0;
  int64_t soonest = -1;
  auto consider = [&](int64_t due) {
    const int64_t left = due > timeTicks_ ? due - timeTicks_ : 0;
    if (soonest < 0 || left < soonest) soonest = left;
  };
  for (const auto& slot : routines_) {
    if (slot->finished) continue;
    // A routine at the end of every frame (keeping the board) runs at the end of whichever
    // frame comes next: it is no reason for one to come.
    if (slot->kind == RoutineWait::Kind::EndOfFrame) continue;
    if (slot->kind != RoutineWait::Kind::Seconds) return 0;
    consider(slot->dueTicks);
  }
  for (const auto& d : destroys_) consider(d.dueTicks);
  return soonest;
}

// Only marks the slot, so a routine may stop itself while it runs; CompactRegistry frees it later.
void Engine::StopRoutine(RoutineId id) {
  for (auto& s : routines_)
    if (s->id == id) s->finished = true;
}

// With includeInvokes false, routines started to survive deactivation go on, as DisableBehaviour
// needs; destruction passes true and ends them all.
void Engine::StopRoutinesOf(const Behaviour& owner, bool includeInvokes) {
  for (auto& s : routines_)
    if (s->owner == &owner && (includeInvokes || !s->survivesDeactivation)) s->finished = true;
}

// A trailing '*' matches by prefix: "blink*" stops "blink" and "blinkFast", and "*" alone stops
// every routine of the owner. HasRoutineNamed has no such pattern and compares the name as it
// stands.
void Engine::StopRoutinesNamed(const Behaviour& owner, const std::string& routineName) {
  bool prefix = !routineName.empty() && routineName.back() == '*';
  std::string stem = prefix ? routineName.substr(0, routineName.size() - 1) : routineName;
  for (auto& s : routines_)
    if (s->owner == &owner && (prefix ? s->name.rfind(stem, 0) == 0 : s->name == stem)) s->finished = true;
}

bool Engine::HasRoutineNamed(const Behaviour& owner, const std::string& routineName) const {
  for (auto& s : routines_)
    if (s->owner == &owner && !s->finished && s->name == routineName) return true;
  return false;
}

// Finished slots may still be in the list until the next compaction, so they are left out of the
// count.
size_t Engine::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished; }));
}

// ---- error boundary ----

bool Engine::Guard(std::string_view what, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    ++errorCount_;
    Log::Error("exception in " + std::string(what) + ": " + e.what());
  } catch (...) {
    ++errorCount_;
    Log::Error("exception in " + std::string(what));
  }
  return false;
}

// ---- services ----

KeyValueStore& Engine::store() {
  if (!store_) {
    if (!defaultStore_) defaultStore_ = std::make_unique<MemoryStore>();
    store_ = defaultStore_.get();
  }
  return *store_;
}

Resources& Engine::resources() {
  if (!resources_) {
    if (!defaultResources_) defaultResources_ = std::make_unique<Resources>();
    resources_ = defaultResources_.get();
  }
  return *resources_;
}

// The default generator is kept once made, so setting null after another one goes on with its
// sequence instead of starting a new one.
Random& Engine::random() {
  if (!random_) {
    if (!defaultRandom_) defaultRandom_ = std::make_unique<Random>();
    random_ = defaultRandom_.get();
  }
  return *random_;
}

std::string Engine::appVersion() const { return TESS_VERSION; }

}  // namespace eng
