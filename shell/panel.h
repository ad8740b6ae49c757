// The pattern every panel class shares: one live instance, Show() that builds it from its
// template under the main canvas, and the three shapes of closing.
#pragma once
#include <stdexcept>
#include <string>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_components.h"
#include "shell/safe_area_adjuster.h"
#include "shell/spoken_title.h"

namespace tess {

// Close delays of the two close animations, in seconds.
inline constexpr float kPopUpCloseDelay = 0.3f;        // after "PopUpAnim2"
inline constexpr float kSettingsCloseDelay = 0.1667f;  // after "Settings Panel 0"
inline constexpr const char* kPopUpCloseState = "PopUpAnim2";
inline constexpr const char* kSettingsCloseState = "Settings Panel 0";

// The first active canvas, in the engine's order, whose object is tagged "mainCanvas"; null
// when none is (the panel then goes to the scene root).
eng::Object* FindMainCanvas(eng::Engine& engine);
// GameManager.mainCanvas, or null without a live GameManager. The session controller hands
// in how to read it, so that the panel pattern needs nothing of the board.
eng::Object* GameManagerMainCanvas();
void SetGameManagerMainCanvasSource(eng::Object* (*source)());
// Whether a tutorial is being played; the tutorial controller hands in how to tell.
bool TutorialRunning();
void SetTutorialRunningSource(bool (*source)());
// The button sound, when the sound controller exists.
void PlayButtonSound();

// Hides the tutorial overlay while a panel is open during a tutorial; remembers what it hid.
void HideTutorialOverlay(eng::Ref<eng::Object>& tutorialCanvas_temp);
// Shows it again at the panel's close (tutorial only, and only what was hidden).
void RestoreTutorialOverlay(const eng::Ref<eng::Object>& tutorialCanvas_temp);

// T derives from Panel<T> and provides `static constexpr const char* kTemplatePath`. A panel
// placed under GameManager.mainCanvas also defines `static eng::Object* PanelParent()`. A panel
// whose title is not the text named "title" names the objects that hold it in
// `static inline const std::vector<std::string> kSpokenTitle`.
template <class T>
class Panel : public eng::Behaviour {
 public:
  // The live panel of the class; written only by Show(). It reads as empty once the panel
  // object is destroyed, so the next Show() builds a fresh one.
  static inline eng::Ref<T> instance;

  static T* Show() {
    // A panel whose immediate destroy is already pending is gone for the player; a panel in
    // its animated close is still on screen and is returned.
    if (T* live = instance.Get(); live && !live->gameObject()->IsDestroyPending()) return live;
    eng::Engine& engine = eng::Engine::Current();
    eng::Object* copy = engine.Instantiate(T::kTemplatePath, T::PanelParent());
    T* panel = copy ? copy->GetComponent<T>() : nullptr;
    if (!panel) {
      if (copy) engine.Destroy(copy);
      throw std::runtime_error(std::string("template \"") + T::kTemplatePath +
                               "\" carries no panel of its class");
    }
    // Panels over the whole screen keep what they hold inside its safe area.
    if (copy->Parent() && copy->Parent() == FindMainCanvas(engine)) SafeAreaAdjuster::AttachToPanel(*copy);
    if constexpr (requires { T::kSpokenTitle; }) copy->AddComponent<SpokenTitle>()->names = T::kSpokenTitle;
    else copy->AddComponent<SpokenTitle>();
    instance = panel;
    return panel;
  }

  static eng::Object* PanelParent() { return FindMainCanvas(eng::Engine::Current()); }

  // True once an animated close has begun (the panel is on its way out).
  bool IsClosing() const { return closing_; }

 protected:
  // Immediate close: destroyed at the end of this frame.
  void CloseImmediately(bool playSound) {
    if (playSound) PlayButtonSound();
    closing_ = true;
    engine().Destroy(gameObject());
  }
  // Animated close: sound, the close state on `anim`, destroyed after the delay. The panel
  // stays the instance until then.
  void CloseAnimated(eng::Animator* anim, const char* state, float delaySeconds,
                     bool playSound = true) {
    if (playSound) PlayButtonSound();
    if (anim) anim->Play(state);
    closing_ = true;
    engine().Destroy(gameObject(), delaySeconds);
  }
  // Navigating close: the next panel first, then sound and an immediate destroy.
  template <class Next>
  void CloseNavigating() {
    Next::Show();
    CloseImmediately(true);
  }

 private:
  bool closing_ = false;
};

}  // namespace tess
