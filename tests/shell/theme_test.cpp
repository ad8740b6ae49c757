// The theme: the stored choice and the system's say decide the palette; a switch in settings
// recolours the screens already built, icons included, at once; the stored pictures do not
// depend on it; the loading scene reads well in both palettes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/panel_script.h"
#include "board/puzzle_screenshot.h"
#include "engine/color_roles.h"
#include "engine/png_codec.h"
#include "engine/ui_system.h"
#include "progress/keys/progress_keys.h"
#include "progress/main_menu_ui.h"
#include "progress/puzzle_complete_ui.h"
#include "shell/icons.h"
#include "shell/loading_scene.h"
#include "shell/look.h"
#include "shell/settings_ui.h"
#include "shell/theme.h"
#include "tests/board/win_session.h"

namespace tess::testing {
namespace {

class ThemeTest : public WinSession {
 protected:
  void TearDown() override {
    look::ApplyPalette(look::LightPalette());  // the process-wide palette
    WinSession::TearDown();
  }
  eng::UiSystem& ui() { return eng::UiSystem::Install(engine); }
  // The colour the screen draws `o`'s text or image in now.
  eng::Color Drawn(eng::Object& o) {
    engine.Tick();
    ui().Layout();
    ui().BuildDrawList();
    const eng::Rect at = ui().ScreenRect(o);
    const bool text = o.GetComponent<eng::Text>() != nullptr;
    for (const eng::DrawCommand& c : ui().CurrentDrawList().commands)
      if (c.dst == at && (c.kind == eng::DrawCommand::Kind::Text) == text) return c.color;
    ADD_FAILURE() << o.name << " not drawn";
    return {};
  }
};

TEST_F(ThemeTest, TheStoredChoiceAndTheSystemDecideThePalette) {
  struct Case {
    int stored;
    std::optional<bool> system;
    bool dark;
  } cases[] = {
      {0, std::nullopt, false}, {0, true, false},  {1, std::nullopt, true},  {1, false, true},
      {2, std::nullopt, false}, {2, false, false}, {2, true, true},         {7, true, false}, {-1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + (c.system ? (*c.system ? " system dark" : " system light") : " system silent"));
    store.SetInt(ProgressKeys::theme, c.stored);
    engine.screen().systemPrefersDark = c.system;
    Theme::Apply(engine);
    EXPECT_EQ(&look::CurrentPalette(), c.dark ? &look::DarkPalette() : &look::LightPalette());
    EXPECT_EQ(eng::ColorRoles::Resolve(look::kInk), (c.dark ? look::DarkPalette() : look::LightPalette()).Of(look::kInk));
  }
}

TEST_F(ThemeTest, ASwitchInSettingsRecoloursTheBuiltScreensAndTheirIconsAtOnce) {
  MainMenu_UI::Show();
  engine.RunSeconds(0.5);
  eng::Object* title = engine.Find("title");
  eng::Object* lock = engine.Find("easyButton/lockIcon");
  ASSERT_TRUE(title && lock);
  eng::Image* lockImage = lock->GetComponent<eng::Image>();
  if (!lockImage) lockImage = lock->GetComponentInChildren<eng::Image>();
  ASSERT_TRUE(lockImage && lockImage->sprite);
  const eng::SpritePtr lightLock = lockImage->sprite;
  EXPECT_EQ(Drawn(*title), look::LightPalette().Of(look::kInk));

  Settings_UI* panel = Settings_UI::Show();
  engine.RunSeconds(0.5);
  panel->OnClick_THEME_();  // Light -> Dark
  EXPECT_EQ(store.GetInt(ProgressKeys::theme), 1);
  EXPECT_EQ(engine.Find("title"), title);  // the same objects, not a rebuilt menu
  EXPECT_EQ(Drawn(*title), look::DarkPalette().Of(look::kInk));
  EXPECT_NE(eng::SpritePtr(lockImage->sprite), lightLock);  // the two-colour icon drawn again in the dark ink
  EXPECT_EQ(ui().CurrentDrawList().clearColor, look::DarkPalette().Of(look::kBackground));

  panel->OnClick_THEME_();  // Dark -> as the system, which says nothing here: Light
  EXPECT_EQ(Drawn(*title), look::LightPalette().Of(look::kInk));
  EXPECT_EQ(eng::SpritePtr(lockImage->sprite), lightLock);  // the Light icon again, not a third copy
}

TEST_F(ThemeTest, StoredPicturesAreTheSameInEitherTheme) {
  const std::vector<std::string> rows = {"11100", "01110", "00111", "10101", "11011"};
  const std::vector<std::string> art(5, "AA AB AC AD AE");
  LoadSet("Themes", "WM1", {{"Light", rows, art, ""}, {"Dark", rows, art, ""}});
  auto win = [&](size_t index) {
    Play(index);
    Solve();
    FinishReveal();
    if (PuzzleComplete_UI* done = PuzzleComplete_UI::instance.Get()) done->OnClick_CONTINUE_Btn();
    engine.RunSeconds(0.5);
  };
  win(0);
  look::ApplyPalette(look::DarkPalette());
  win(1);
  auto light = eng::png::ReadFile(PuzzleScreenshot::PicturePath("Themes_Light"), 3);
  auto dark = eng::png::ReadFile(PuzzleScreenshot::PicturePath("Themes_Dark"), 3);
  ASSERT_TRUE(light && dark);
  EXPECT_TRUE(light->pixels == dark->pixels);
}

TEST_F(ThemeTest, TheLoadingSceneReadsInBothPalettes) {
  for (const look::Palette* palette : {&look::LightPalette(), &look::DarkPalette()}) {
    SCOPED_TRACE(palette->name);
    look::ApplyPalette(*palette);
    engine.screen().SetSize(540, 960);
    engine.LoadSceneNow(LoadingScene::kName);
    engine.RunFrames(3);
    const auto readings = TextReadings(engine);
    EXPECT_FALSE(readings.empty());
    for (const auto& r : readings) EXPECT_GE(r.ratio, kMinTextContrast) << r.text;
  }
}

}  // namespace
}  // namespace tess::testing
