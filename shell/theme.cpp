/*
 * Turns the stored theme choice into the colours in use. Apply reads the choice from the store,
 * settles on light or dark and passes the result on, so a new choice must be stored first.
 */
#include "shell/theme.h"

#include "engine/ui_system.h"
#include "progress/keys/progress_keys.h"
#include "shell/look.h"
#include "shell/themed_sprites.h"

namespace tess {

Theme::Choice Theme::Stored(eng::KeyValueStore& store) {
  const int v = store.GetInt(ProgressKeys::theme, 0);
  return v == 1 ? Choice::Dark : v == 2 ? Choice::System : Choice::Light;
}

const char* Theme::Name(Choice c) {
  switch (c) {
    case Choice::Dark: return "Dark";
    case Choice::System: return "As the system";
    case Choice::Light: break;
  }
  return "Light";
}

bool Theme::IsDark(Choice c, std::optional<bool> systemPrefersDark) {
  // A system preference that is not known counts as light.
  return c == Choice::Dark || (c == Choice::System && systemPrefersDark.value_or(false));
}

void Theme::Apply(eng::Engine& engine) {
  const Choice choice = Stored(engine.store());
  const bool dark = IsDark(choice, engine.screen().systemPrefersDark);
  // The palette goes first, as the clear colour is read from look just after.
  look::ApplyPalette(dark ? look::DarkPalette() : look::LightPalette());
  eng::UiSystem::Install(engine).clearColor = look::kBackground;
  ThemedSprites::Refresh(engine);
  if (applied) applied(choice);
}

}  // namespace tess
