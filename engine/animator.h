// Named states played as short tweens ("PopUpAnim2", pulses); the UI system advances them.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ref.h"

namespace eng {

// Named states played as short tweens of scale, alpha and position.
class Animator : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::Animator; }
  struct Key {
    float time = 0;
    Vec2 scale{1, 1};
    float alpha = 1;
    Vec2 offset{0, 0};
  };
  struct State {
    std::vector<Key> keys;  // at least one; sorted by time
    bool loop = false;
  };
  std::map<std::string, State> states;
  std::string current;
  float elapsed = 0;
  bool playing = false;
  void Play(const std::string& stateName);
  // The animators a Play started that may still be playing, so that the UI system advances
  // those and does not search the scene for animators every frame.
  static std::vector<Ref<Animator>>& Started();
  bool HasState(const std::string& stateName) const { return states.count(stateName) > 0; }
  // A two-key state from `from` to `to` over `seconds`.
  void AddTween(const std::string& stateName, Key from, Key to, float seconds);
  // The pose at the current time of the current state (identity when there is none); the last
  // key holds once a state has finished. With reducedMotion only the fade is kept.
  Key Sample() const;
  // The player's reduce-motion choice, for every animator and motion effect: pulses, slides,
  // pops and bursts keep their fades and lose their scaling and movement.
  static inline bool reducedMotion = false;

 private:
  Key SampleKeys() const;
};

}  // namespace eng
