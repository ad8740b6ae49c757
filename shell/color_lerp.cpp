#include "shell/color_lerp.h"

#include "engine/color_roles.h"
#include "engine/engine.h"

namespace tess {

void ColorLerp::Start() {
  img = gameObject()->GetComponent<eng::Image>();
  InvokeRepeating("ScaleUp", 0, kPeriod, [this] { ScaleUp(); });
}

void ColorLerp::ScaleUp() {
  // Ends a fade still running, which would compete for the same colour.
  StopAllRoutines();
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine("ChangeColor", ChangeColor(color2, kHalf));
  Invoke("ScaleDown", kHalf, [this] { ScaleDown(); });
}

void ColorLerp::ScaleDown() {
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine("ChangeColor", ChangeColor(color1, kHalf));
}

eng::Routine ColorLerp::ChangeColor(eng::Color targetColor, float inTime) {
  float t = 0;
  while (t < 1) {
    // From the colour of this frame: it closes in on the target faster than a straight line.
    // In the palette's colours: a role-named end swings between what is drawn.
    if (eng::Image* image = img.Get()) {
      const eng::Color c = eng::ColorRoles::Resolve(image->color), to = eng::ColorRoles::Resolve(targetColor);
      image->color = {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a + (to.a - c.a) * t};
    }
    co_await eng::NextFrame{};
    t += inTime > 0 ? engine().DeltaTime() / inTime : 1;
  }
  if (eng::Image* image = img.Get()) image->color = targetColor;
}

}  // namespace tess
