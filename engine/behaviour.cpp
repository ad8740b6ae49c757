#include "engine/behaviour.h"

#include <cctype>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/object.h"

namespace eng {

Behaviour::~Behaviour() = default;

std::string Behaviour::ShortClassName(std::string_view mangled) {
  // A class's mangled name is its length-prefixed identifier, or "N" those of its namespaces
  // and classes "E". Only that form is read: the whole demangler would be a sizeable part of
  // the web page, and classes of other forms (templates) keep their mangled name.
  const bool nested = !mangled.empty() && mangled.front() == 'N';
  std::string_view rest = nested ? mangled.substr(1) : mangled;
  std::string_view last;
  while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
    size_t length = 0, digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])) && length <= rest.size())
      length = length * 10 + static_cast<size_t>(rest[digits++] - '0');
    if (length == 0 || length > rest.size() - digits) return std::string(mangled);
    last = rest.substr(digits, length);
    rest.remove_prefix(digits + length);
  }
  if (last.empty() || rest != (nested ? "E" : "")) return std::string(mangled);
  return std::string(last);
}

// Every lifecycle call names its class, so each type is named once (main thread only, like the
// rest of the lifecycle).
std::string Behaviour::ClassName() const {
  static std::unordered_map<std::type_index, std::string> names;
  const std::type_info& type = typeid(*this);
  auto found = names.find(type);
  if (found != names.end()) return found->second;
  return names.emplace(type, ShortClassName(type.name())).first->second;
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
