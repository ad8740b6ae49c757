// A notice over whatever is shown: something the player must know that the game cannot fix
// (progress not being saved, missing content), with one button to close it.
#pragma once
#include <string>
#include <vector>

#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class Notice_UI : public Panel<Notice_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Notice_UI";
  static inline const std::vector<std::string> kSpokenTitle{"title", "message"};
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Text> title_text;
  eng::Ref<eng::Text> message_text;

  // Shows the notice with this title and message; a second notice while one is open adds its
  // message below the first.
  static Notice_UI* Tell(const std::string& title, const std::string& message);
  void OnBackButtonPressed();
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
