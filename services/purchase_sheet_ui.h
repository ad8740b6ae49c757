// The in-app store's purchase sheet: the pack and its price, Buy or Cancel. Buy records the
// purchase in the store's log; the pack is credited when the store delivers it.
#pragma once
#include <string>

#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class PurchaseSheet_UI : public Panel<PurchaseSheet_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PurchaseSheet_UI";
  std::string product;
  eng::Ref<eng::Text> title_text;
  eng::Ref<eng::Text> price_text;
  eng::Ref<eng::Animator> anim;

  // The sheet for a catalogue product; null for an unknown one.
  static PurchaseSheet_UI* Open(const std::string& productId);
  void OnClick_Buy();
  void OnBackButtonPressed();
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
