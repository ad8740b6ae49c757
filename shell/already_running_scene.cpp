/*
 * Builds a scene with the game's name on a plain canvas and raises a notice naming the data
 * directory once the scene starts. Register has to run before this scene is loaded, because it
 * also registers the template the notice is made from.
 */
#include "shell/already_running_scene.h"

#include "shell/look.h"
#include "shell/notice_ui.h"

namespace tess {

std::string AlreadyRunningScene::Message(const std::string& dataDirectory) {
  return "The game is already open with this progress (" + dataDirectory +
         "). Play on there: two games writing the same progress would lose some of it. This one "
         "has changed nothing and closes with its window.";
}

void AlreadyRunningScene::Start() { Notice_UI::Tell(kTitle, Message(dataDirectory_)); }

void AlreadyRunningScene::Register(eng::Engine& engine, const std::string& dataDirectory) {
  Notice_UI::RegisterTemplate(engine);
  engine.RegisterScene(kName, [dataDirectory](eng::Engine& e) {
    eng::Object* canvas = e.CreateRoot("MainCanvas");
    canvas->tag = "mainCanvas";
    canvas->AddComponent<eng::Canvas>();
    canvas->rect.Stretch();
    canvas->AddComponent<eng::Image>()->color = look::kBackground;
    eng::Object* title = canvas->CreateChild("title");
    title->rect.Place({0.5f, 0.5f}, {0, -660}, {900, 140});
    auto* t = title->AddComponent<eng::Text>();
    t->text = "Tessellane";
    t->fontSize = look::kHeading * 1.4f;
    t->bold = true;
    t->color = look::kInk;
    // The directory was copied into the lambda, so the caller's string may be gone by now. Start
    // reads this field, hence it is filled while the scene is being built.
    canvas->AddComponent<AlreadyRunningScene>()->dataDirectory_ = dataDirectory;
  });
}

}  // namespace tess
