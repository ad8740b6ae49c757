/*
 * Gives behaviours their class name, routines and timed calls; scheduling is forwarded to the
 * engine, which owns and resumes the coroutines. A timed call is itself a routine, started with
 * the flag that lets it outlive deactivation and named with the prefix "Invoke:". Cancelling and
 * querying go by that name, so the prefix must stay the same in all these functions.
 */
#include "engine/behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/object.h"

namespace eng {

Behaviour::~Behaviour() = default;

// Demangling costs thousands of instructions and every lifecycle call names its class, so each
// type is demangled once (main thread only, like the rest of the lifecycle).
std::string Behaviour::ClassName() const {
  static std::unordered_map<std::type_index, std::string> names;
  const std::type_info& type = typeid(*this);
  auto found = names.find(type);
  if (found != names.end()) return found->second;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Cuts the namespaces off: "eng::GameManager" is stored as "GameManager".
  size_t colons = full.rfind("::");
  return names.emplace(type, colons == std::string::npos ? full : full.substr(colons + 2)).first->second;
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled && !destroyed_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineId Behaviour::StartRoutine(std::string routineName, Routine routine) {
  return engine().StartRoutine(*this, std::move(routineName), std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { engine().StopRoutine(id); }

void Behaviour::StopAllRoutines() { engine().StopRoutinesOf(*this, false); }

namespace {
Routine InvokeOnce(float delay, std::function<void()> fn) {
  co_await WaitSeconds{delay};
  fn();
}
// Ends only when stopped or when fn throws. Each wait counts from the frame that made the last
// call, so lateness adds up: with 40 ms frames, a delay and repeat of 0.1 s call at 120, 240 and
// 360 ms.
Routine InvokeLoop(float delay, float repeat, std::function<void()> fn) {
  co_await WaitSeconds{delay};
  for (;;) {
    fn();
    if (repeat <= 0)
      co_await NextFrame{};
    else
      co_await WaitSeconds{repeat};
  }
}
}  // namespace

void Behaviour::Invoke(std::string callName, float delaySeconds, std::function<void()> fn) {
  engine().StartRoutine(*this, "Invoke:" + callName, InvokeOnce(delaySeconds, std::move(fn)), true);
}

void Behaviour::InvokeRepeating(std::string callName, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
  engine().StartRoutine(*this, "Invoke:" + callName,
                        InvokeLoop(delaySeconds, repeatSeconds, std::move(fn)), true);
}

// The trailing * makes the engine match by prefix, so plain routines of this behaviour keep
// running.
void Behaviour::CancelInvoke() { engine().StopRoutinesNamed(*this, "Invoke:*"); }

void Behaviour::CancelInvoke(const std::string& callName) {
  engine().StopRoutinesNamed(*this, "Invoke:" + callName);
}

bool Behaviour::IsInvoking(const std::string& callName) const {
  return engine().HasRoutineNamed(*this, "Invoke:" + callName);
}

}  // namespace eng
