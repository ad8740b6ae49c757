/*
 * Builds a small scene with a title, a tap counter and a button, to show that drawing and input
 * work. A tap on the button runs the counter component on the same object, which raises its count,
 * rewrites the label it refers to and logs the number.
 */
#include "app/sample_scene.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_components.h"

namespace app {

namespace {

class SampleCounter : public eng::Behaviour {
 public:
  std::string ClassName() const override { return "SampleCounter"; }
  eng::Ref<eng::Text> label;
  int taps = 0;
  void OnClick_SAMPLE_Button() {
    ++taps;
    // The label may be gone or never set; the tap is still counted and logged.
    if (auto* t = label.Get()) t->text = "Taps: " + std::to_string(taps);
    eng::Log::Info("sample: tapped " + std::to_string(taps));
  }
};

}  // namespace

void RegisterSampleScene(eng::Engine& engine) {
  // This is the same name as GameScene::kName, so the two scenes compete for one entry and a
  // program should register just one of them.
  engine.RegisterScene("Game", [](eng::Engine& e) {
    eng::Object* canvas = e.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->rect.Stretch();

    eng::Object* title = canvas->CreateChild("titleText");
    // y grows downwards: -300 puts the title above the count and 300 puts the button below it.
    title->rect.anchoredPosition = {0, -300};
    title->rect.sizeDelta = {900, 160};
    auto* titleText = title->AddComponent<eng::Text>();
    titleText->text = "Tessellane";
    titleText->fontSize = 110;
    titleText->bold = true;

    eng::Object* count = canvas->CreateChild("countText");
    count->rect.anchoredPosition = {0, 0};
    count->rect.sizeDelta = {900, 100};
    auto* countText = count->AddComponent<eng::Text>();
    countText->text = "Taps: 0";

    eng::Object* button = canvas->CreateChild("sampleButton");
    button->rect.anchoredPosition = {0, 300};
    button->rect.sizeDelta = {500, 160};
    button->AddComponent<eng::Image>()->color = eng::Color::Hex(0x3D6BE0);
    auto* counter = button->AddComponent<SampleCounter>();
    counter->label = countText;
    auto* b = button->AddComponent<eng::Button>();
    // The raw pointer is usable because the counter and the button holding this handler are
    // components of one object.
    b->onClick.Add("SampleCounter.OnClick_SAMPLE_Button", [counter] { counter->OnClick_SAMPLE_Button(); });
    eng::Object* buttonLabel = button->CreateChild("label");
    buttonLabel->rect.Stretch();
    auto* bt = buttonLabel->AddComponent<eng::Text>();
    bt->text = "Tap me";
    bt->color = eng::Color::White();
  });
}

}  // namespace app
