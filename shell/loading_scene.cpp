/*
 * Builds the opening screen and, after a delay, loads the game scene. Build creates the title and
 * an empty version label and hands that label to the component; Start fills it in and schedules
 * LoadMyScene.
 */
#include "shell/loading_scene.h"

#include <algorithm>

#include "shell/app_options.h"
#include "shell/look.h"
#include "shell/safe_area_adjuster.h"

namespace tess {

void LoadingScene::Awake() { engine().screen().neverSleep = true; }

void LoadingScene::Start() {
  if (eng::Text* t = versionText.Get()) t->text = "v" + engine().appVersion();
  // A host's own splash (the web page's cover) already counted towards the two seconds.
  double delay = kDelaySeconds;
  // Splash time is taken off the delay and the result held at zero: 0.5 s already shown leaves 1.5
  // s, while 3 s shown gives 0 and not a negative delay.
  if (const AppOptions* options = AppOptions::Of(engine())) delay = std::max(0.0, delay - options->splashShownSeconds);
  Invoke("LoadMyScene", static_cast<float>(delay), [this] { LoadMyScene(); });
}

void LoadingScene::LoadMyScene() { engine().LoadScene(kNextScene); }

void LoadingScene::Build(eng::Engine& engine) {
  eng::Object* canvas = engine.CreateRoot("LoadingCanvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->rect.Stretch();
  auto* background = canvas->AddComponent<eng::Image>();
  background->color = look::kBackground;
  auto* scene = canvas->AddComponent<LoadingScene>();

  eng::Object* title = canvas->CreateChild("title");
  title->rect.Place({0.5f, 0.5f}, {0, -60}, {900, 140});
  auto* t = title->AddComponent<eng::Text>();
  t->text = "Tessellane";
  t->fontSize = look::kHeading * 1.4f;
  t->bold = true;
  t->color = look::kInk;

  eng::Object* version = canvas->CreateChild("versionText");
  version->rect.Place({0.5f, 1}, {0, -120}, {600, 70});
  auto* v = version->AddComponent<eng::Text>();
  v->fontSize = look::kLabel;
  v->color = look::kInkSoft;
  // Without this reference Start skips the version text and the label stays blank.
  scene->versionText = v;
  version->AddComponent<SafeAreaAdjuster>();  // clear of a home bar
}

}  // namespace tess
