// Calling an event's listeners the way the engine does for input: one by one inside the error
// boundary, each under its own name.
#pragma once
#include <memory>

#include "engine/engine.h"
#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {

// A handler may add or remove listeners, so a copy is walked; one that loads a scene at once
// destroys the owner, and the listeners of an owner that is gone are not called.
template <class... Args>
void Fire(Engine& engine, const Lifetime& owner, const Event<Args...>& ev, Args... args) {
  auto listeners = ev.Listeners();
  std::weak_ptr<const char> alive = owner.Token();
  for (auto& l : listeners) {
    if (alive.expired()) return;
    engine.Guard(l.name, [&] { l.fn(args...); });
  }
}

}  // namespace eng
