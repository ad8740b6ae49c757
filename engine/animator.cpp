/*
 * Plays named key sequences. Play restarts the chosen state from time 0 and lists the animator in
 * Started, while Sample works out the pose from current and elapsed without changing them. Nothing
 * here moves elapsed forward; the UI system does.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui_revision.h"

namespace eng {

void Animator::Play(const std::string& stateName) {
  current = stateName;
  elapsed = 0;
  // An unknown name still becomes current, and Sample then gives the identity pose.
  playing = states.count(stateName) > 0;
  if (Object* o = gameObject()) o->MarkUiChanged(kUiLayout);
  else UiRevision::Bump();
  if (playing) {
    auto& started = Started();
    if (std::find(started.begin(), started.end(), this) == started.end()) started.emplace_back(this);
  }
}

std::vector<Ref<Animator>>& Animator::Started() {
  static std::vector<Ref<Animator>> started;
  return started;
}

void Animator::AddTween(const std::string& stateName, Key from, Key to, float seconds) {
  from.time = 0;
  to.time = seconds > 0 ? seconds : 0;
  states[stateName] = State{{from, to}, false};
}

Animator::Key Animator::Sample() const {
  Key k = SampleKeys();
  if (reducedMotion) {
    k.scale = {1, 1};
    k.offset = {0, 0};
  }
  return k;
}

Animator::Key Animator::SampleKeys() const {
  auto it = states.find(current);
  if (it == states.end() || it->second.keys.empty()) return Key{};
  const auto& keys = it->second.keys;
  if (elapsed <= keys.front().time) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    if (elapsed < keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      // Here elapsed has reached a.time and is below b.time, so the divisor is above zero even
      // when other keys share a time. Halfway, 0.5 eases to 0.5 * 1.5 = 0.75.
      float t = (elapsed - a.time) / (b.time - a.time);
      t = t * (2 - t);  // ease out: motion settles rather than stops
      Key k;
      k.time = elapsed;
      k.scale = a.scale + (b.scale - a.scale) * t;
      k.alpha = a.alpha + (b.alpha - a.alpha) * t;
      k.offset = a.offset + (b.offset - a.offset) * t;
      return k;
    }
  }
  return keys.back();
}

}  // namespace eng
