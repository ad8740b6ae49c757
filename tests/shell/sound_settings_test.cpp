// Music and effects: the stored switches as volumes across a restart, the random track, each
// effect at the place that plays it, and the settings panel's switches and control scheme.
#include <gtest/gtest.h>

#include <set>

#include "board/game_manager.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/ui_system.h"
#include "progress/keys/progress_keys.h"
#include "services/shop_ui.h"
#include "shell/help_ui.h"
#include "shell/settings_ui.h"
#include "shell/sound_manager.h"
#include "shell/sounds.h"
#include "tests/board/win_session.h"
#include "tutorial/tutorial_manager.h"

namespace tess::testing {
namespace {

// Fixture for a game session whose sounds are recorded but not heard. The silent backend and the
// seeded random source are installed before the base set-up, so whatever starts with the session
// already uses them.
class SoundTest : public WinSession {
 protected:
  // The fixed seed gives the same series of tracks on each run, so the checks on random choices
  // cannot pass one time and fail the next.
  eng::Random random{7};
  void SetUp() override {
    eng::Audio::Install(engine, eng::Audio::Backend::Silent);
    engine.SetRandom(&random);
    WinSession::SetUp();
  }
  // Looked up afresh on each call, so after Restart it gives the new scene's manager. A reference
  // kept from before the restart must not be used.
  SoundManager& sound() { return *SoundManager::instance.Get(); }
  // This refers to the live list, which grows as effects start. A test that compares before and
  // after must therefore save the count, not the reference.
  const std::vector<std::string>& played() { return eng::Audio::Install(engine).History(); }
  size_t Count(const std::string& clip) { return static_cast<size_t>(std::count(played().begin(), played().end(), clip)); }
  // A new game scene on the same store, as Home or the next app start makes.
  void Restart() {
    engine.LoadSceneNow("Game");
    engine.Tick();
  }
};

// Nothing has been stored yet, so this pins the defaults: both volumes at 1 and touch controls
// selected. The clip is asserted first because the following checks are about the track that
// plays.
TEST_F(SoundTest, FirstRunHasMusicAndEffectsOnAndATrackPlaying) {
  EXPECT_EQ(sound().MusicVolume(), 1);
  EXPECT_EQ(sound().EffectsVolume(), 1);
  ASSERT_NE(sound().bgMusic_asrc->clip, nullptr);
  EXPECT_TRUE(sound().bgMusic_asrc->loop);
  EXPECT_TRUE(sound().bgMusic_asrc->isPlaying());
  EXPECT_TRUE(gm().isTouchControlSelected);
}

// Only a stored 1 means on. Any other value in the table, such as 2 or -1, gives volume 0, so the
// number is never used as a volume itself.
TEST_F(SoundTest, StoredSwitchesAreTheVolumesAtEveryStart) {
  struct Case {
    int music, sfx;
    float musicVolume, effectsVolume;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {2, 1, 0, 1}, {1, -1, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.music) + "/" + std::to_string(c.sfx));
    store.SetInt(ProgressKeys::music_status, c.music);
    store.SetInt(ProgressKeys::sfx_status, c.sfx);
    // The switches are written straight to the store, so the scene must be loaded again before the
    // volumes can follow them.
    Restart();
    EXPECT_EQ(sound().MusicVolume(), c.musicVolume);
    EXPECT_EQ(sound().EffectsVolume(), c.effectsVolume);
  }
}

// Sixty draws must reach each track at least once and also repeat the current one at least once. A
// rule that skipped the current track would leave repeats at 0 and fail.
TEST_F(SoundTest, EachPuzzleStartsWithATrackChosenFromAllOfThem) {
  const auto& tracks = sound().bgMusicClips;
  ASSERT_GE(tracks.size(), 2u);
  std::set<const eng::AudioClip*> chosen;
  int repeats = 0;
  // Tracks are told apart by address. That holds here because the scene is not reloaded during the
  // loop.
  const eng::AudioClip* last = sound().bgMusic_asrc->clip.get();
  for (int i = 0; i < 60; ++i) {
    sound().ChangeBGMusic();
    const eng::AudioClip* now = sound().bgMusic_asrc->clip.get();
    chosen.insert(now);
    if (now == last) ++repeats;  // the current track may come again
    last = now;
  }
  EXPECT_EQ(chosen.size(), tracks.size());
  EXPECT_GT(repeats, 0);
}

// With an empty list there is no index to draw, so the change must end with the music stopped and
// without a logged error.
TEST_F(SoundTest, NoTracksMeansNoMusicRatherThanAFault) {
  sound().bgMusicClips.clear();
  const uint64_t errors = engine.ErrorCount();
  sound().ChangeBGMusic();
  EXPECT_FALSE(sound().bgMusic_asrc->isPlaying());
  EXPECT_EQ(engine.ErrorCount(), errors);
}

// Each effect is played where the game does what it stands for.
TEST_F(SoundTest, EffectsPlayWhereTheGameActs) {
  // The picture has two filled cells, both in the first row. Filling (0, 0) and then (0, 1) solves
  // it, which is what the later cases rely on.
  LoadSet("Sounds", "WM1", {{"Pic", {"11000", "00000", "00000", "00000", "00000"}, {}, ""}});
  Play(0);
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* clip;
  };
  // The cases share one board and must run in this order: the line needs the first fill, and the
  // capture needs the finished picture. The cross case puts the box tool back, or the last fill
  // would place a cross instead.
  const std::vector<Case> cases{
      {"a fill", [&] { gm().CellAt(0, 0)->OnClick_Cell(gm().CellAt(0, 0)->gameObject(), false); }, "fill"},
      {"a cross", [&] {
         gm().isboxSelected = false;
         gm().CellAt(4, 4)->OnClick_Cell(gm().CellAt(4, 4)->gameObject(), false);
         gm().isboxSelected = true;
       }, "cross"},
      {"a button", [&] { PlayButtonSound(); }, "button"},
      {"the last fill completes its row and column", [&] {
         gm().CellAt(0, 1)->OnClick_Cell(gm().CellAt(0, 1)->gameObject(), false);
       }, "line"},
      {"the picture is captured", [&] { FinishReveal(); }, "win"},
      {"a hint", [&] { sound().Play_hint_Clip(); }, "hint"},
      {"an unlock", [&] { sound().Play_UNLOCK_Clip(); }, "unlock"},
      {"a reward", [&] { sound().Play_reward_Clip(); }, "coin"},
      {"a flash", [&] { sound().Play_flash_Clip(); }, "flash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted just before each action, because earlier cases can add to the same clip: the first
    // fill already completes column 0, whose only filled cell it is.
    const size_t before = Count(c.clip);
    c.act();
    // At least one more, not exactly one, since an action may start the same clip more than once.
    EXPECT_GE(Count(c.clip), before + 1);
  }
  // Effects off: nothing is started.
  sound().SetEffectsVolume(0);
  // With the volume at 0 the history must not grow at all, so an effect is skipped and not merely
  // played silently.
  const size_t all = played().size();
  sound().Play_button_Clip();
  sound().Play_Place_BOX_Clip();
  EXPECT_EQ(played().size(), all);
}

// A loop point is a click when the waveform bends there more sharply than anywhere inside the
// loop; an effect clicks when it starts or stops away from zero. Effects stay below half of full
// scale, so a row and a column completed together over the music do not clip.
TEST(GameSoundsTest, LoopsJoinSmoothlyAndEffectsStartAndEndQuietly) {
  const GameSounds& g = Sounds();
  for (const eng::AudioClipPtr& track : g.music) {
    SCOPED_TRACE(track->name);
    const auto& s = track->Samples();
    const long n = static_cast<long>(s.size());
    // Four samples are the least that give two bends inside the loop to compare the joint with.
    ASSERT_GT(n, 3);
    // Wraps the index around the loop, so at(n) is the first sample and at(-1) the last. In C++ -1
    // % n is -1, and adding n before the second remainder turns it into n - 1. Widening to int
    // keeps the sums in bend from overflowing 16 bits.
    auto at = [&](long i) { return static_cast<int>(s[static_cast<size_t>(((i % n) + n) % n)]); };
    // The second difference: 0, 10, 20 is straight and gives 0, while 0, 10, 0 gives 20. A steep
    // but even slope therefore does not count as a click.
    auto bend = [&](long i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    int inside = 0;
    // Stops short of both ends, so no index wraps and the joint cannot raise the limit it is
    // measured against.
    for (long i = 1; i + 1 < n; ++i) inside = std::max(inside, bend(i));
    // Two bends reach across the joint: the one at the first sample uses the last, and the one at
    // the last sample uses the first.
    EXPECT_LE(std::max(bend(0), bend(n - 1)), inside);
  }
  for (const eng::AudioClipPtr& clip : {g.buttonClick, g.fill, g.cross, g.lineComplete, g.win, g.hint, g.coin, g.unlock, g.flash}) {
    SCOPED_TRACE(clip->name);
    ASSERT_FALSE(clip->Samples().empty());
    // 64 is about 0.2 percent of the 16-bit full scale of 32768, a step close enough to zero to
    // count as silence.
    EXPECT_LE(std::abs(clip->Samples().front()), 64);
    EXPECT_LE(std::abs(clip->Samples().back()), 64);
    int peak = 0;
    for (int16_t v : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // Two effects at the highest allowed peak add up to 2 * 16383 = 32766, which still fits a
    // 16-bit sample.
    EXPECT_LT(peak, 16384);
    EXPECT_LT(clip->Seconds(), 2.0);
  }
}

// Adds the settings panel to the sound fixture. A test that restarts must open the panel again,
// since the reference from the first Open belongs to the old scene.
class SettingsTest : public SoundTest {
 protected:
  Settings_UI& Open() {
    Settings_UI* panel = Settings_UI::Show();
    engine.Tick();
    return *panel;
  }
  // Looks at the object's own switch only and not at its parents, so it tells which of two paired
  // images is chosen. The reference must be set.
  static bool Shown(const eng::Ref<eng::Object>& o) { return o->activeSelf(); }
  // Runs even when a failed assertion ends a test early, so reduced motion cannot carry over into
  // the next test.
  void TearDown() override {
    eng::Animator::reducedMotion = false;  // the process-wide choice
    SoundTest::TearDown();
  }
};

// A stored 1 under controls selects the D-pad and a stored 0 turns the music off. The effects
// switch is left unset and must show as on. Both the panel and the board have to agree with the
// store.
TEST_F(SettingsTest, OpensShowingTheStoredChoicesAndTheVersion) {
  store.SetInt(ProgressKeys::controls, 1);
  store.SetInt(ProgressKeys::music_status, 0);
  Restart();
  Settings_UI& panel = Open();
  EXPECT_FALSE(Shown(panel.touchControls_SelectedImage));
  EXPECT_TRUE(Shown(panel.dPadControls_SelectedImage));
  EXPECT_TRUE(gm().dPadControls->activeSelf());
  EXPECT_FALSE(gm().touchControls->activeSelf());
  EXPECT_FALSE(Shown(panel.musicOnImage));
  EXPECT_TRUE(Shown(panel.musicOffImage));
  EXPECT_TRUE(Shown(panel.sfxOnImage));
  EXPECT_FALSE(Shown(panel.sfxOffImage));
  EXPECT_EQ(panel.versionText->text, "v" + engine.appVersion());
  EXPECT_TRUE(panel.dPadControls_Button->interactable);
}

// The board follows at once, with no restart or tick between the click and the checks. Exactly one
// of the two control sets is active after each choice.
TEST_F(SettingsTest, ControlSchemeIsStoredAndShownOnTheBoard) {
  Settings_UI& panel = Open();
  EXPECT_TRUE(Shown(panel.touchControls_SelectedImage));
  panel.OnClick_DPAD_CONTROLS();
  EXPECT_EQ(store.GetInt(ProgressKeys::controls), 1);
  EXPECT_FALSE(gm().isTouchControlSelected);
  EXPECT_TRUE(gm().dPadControls->activeSelf());
  EXPECT_FALSE(gm().touchControls->activeSelf());
  EXPECT_TRUE(Shown(panel.dPadControls_SelectedImage));
  EXPECT_FALSE(Shown(panel.touchControls_SelectedImage));
  panel.OnClick_TOUCH_CONTROLS();
  EXPECT_EQ(store.GetInt(ProgressKeys::controls), 0);
  EXPECT_TRUE(gm().isTouchControlSelected);
  EXPECT_TRUE(gm().touchControls->activeSelf());
  EXPECT_FALSE(gm().dPadControls->activeSelf());
}

TEST_F(SettingsTest, StraightDragsStartOffAndAreStoredAcrossARestart) {
  Settings_UI& panel = Open();
  EXPECT_EQ(panel.lineLockText->text, "Straight drags: Off");
  panel.OnClick_LINE_LOCK_();
  EXPECT_EQ(store.GetInt(ProgressKeys::lineLockedDrags), 1);
  EXPECT_EQ(panel.lineLockText->text, "Straight drags: On");
  Restart();
  EXPECT_EQ(Open().lineLockText->text, "Straight drags: On");
  // The panel is reached through its instance here, because the one opened first went with the old
  // scene.
  Settings_UI::instance->OnClick_LINE_LOCK_();
  EXPECT_EQ(store.GetInt(ProgressKeys::lineLockedDrags), 0);
}

TEST_F(SettingsTest, ComfortTilesStartAtTheFirstLookAndAreStoredAcrossARestart) {
  Settings_UI& panel = Open();
  EXPECT_EQ(panel.reduceMotionText->text, "Reduce motion: Off");
  EXPECT_EQ(panel.controlsSideText->text, "Controls on the right");
  EXPECT_FALSE(eng::Animator::reducedMotion);
  // The positions are read before the side is changed, as they are the values the mirrored layout
  // is compared with, both now and after the restart.
  const float boxX = gm().box_Button->rect.anchoredPosition.x;
  eng::Object* pad = gm().dPadControls.Get();
  const float upX = pad->Find("upButton")->rect.anchoredPosition.x;
  const float fillX = pad->Find("boxButton_DPAD")->rect.anchoredPosition.x;
  // Both offsets must differ from zero, because negating a zero would prove nothing.
  ASSERT_LT(upX, 0);  // as built: the direction pad left, the tools right
  ASSERT_GT(fillX, 0);

  panel.OnClick_REDUCE_MOTION_();
  panel.OnClick_CONTROLS_SIDE_();
  EXPECT_EQ(store.GetInt(ProgressKeys::reduceMotion), 1);
  EXPECT_EQ(store.GetInt(ProgressKeys::controlsOnLeft), 1);
  EXPECT_TRUE(eng::Animator::reducedMotion);
  EXPECT_EQ(panel.reduceMotionText->text, "Reduce motion: On");
  EXPECT_EQ(panel.controlsSideText->text, "Controls on the left");
  // Changing sides negates the horizontal offset. Doing it twice gives the first value back, which
  // the end of this test uses.
  EXPECT_FLOAT_EQ(gm().box_Button->rect.anchoredPosition.x, -boxX);
  // The tools change sides; the direction pad moves across whole, its left arrow still left.
  EXPECT_FLOAT_EQ(pad->Find("upButton")->rect.anchoredPosition.x, -upX);
  EXPECT_FLOAT_EQ(pad->Find("boxButton_DPAD")->rect.anchoredPosition.x, -fillX);
  // Mirroring each arrow on its own would swap left and right, so the pad's middle changes sides
  // while the arrows keep their order.
  EXPECT_LT(pad->Find("leftButton")->rect.anchoredPosition.x, pad->Find("rightButton")->rect.anchoredPosition.x);

  // A new start rebuilds the board as built and mirrors it once from the store.
  eng::Animator::reducedMotion = false;
  Restart();
  EXPECT_TRUE(eng::Animator::reducedMotion);
  EXPECT_FLOAT_EQ(gm().box_Button->rect.anchoredPosition.x, -boxX);
  EXPECT_FLOAT_EQ(gm().dPadControls->Find("upButton")->rect.anchoredPosition.x, -upX);
  Settings_UI& again = Open();
  EXPECT_EQ(again.reduceMotionText->text, "Reduce motion: On");
  EXPECT_EQ(again.controlsSideText->text, "Controls on the left");
  again.OnClick_REDUCE_MOTION_();
  again.OnClick_CONTROLS_SIDE_();
  EXPECT_FALSE(eng::Animator::reducedMotion);
  EXPECT_FLOAT_EQ(gm().box_Button->rect.anchoredPosition.x, boxX);
  EXPECT_FLOAT_EQ(gm().dPadControls->Find("upButton")->rect.anchoredPosition.x, upX);
}

// The stored value goes 0, 1, 2 and back to 0, and the label follows each tap.
TEST_F(SettingsTest, ThemeStartsLightAndEachTapMovesToTheNextStoredChoice) {
  Settings_UI& panel = Open();
  EXPECT_EQ(panel.themeText->text, "Theme: Light");
  for (auto [stored, label] : std::vector<std::pair<int, const char*>>{
           {1, "Theme: Dark"}, {2, "Theme: As the system"}, {0, "Theme: Light"}}) {
    panel.OnClick_THEME_();
    EXPECT_EQ(store.GetInt(ProgressKeys::theme), stored);
    EXPECT_EQ(panel.themeText->text, label);
  }
  // One more tap from Light stores 1, so the restart is tested with a value other than the
  // default.
  panel.OnClick_THEME_();
  Restart();
  EXPECT_EQ(Open().themeText->text, "Theme: Dark");
  // A value no version wrote reads as Light, and the next tap starts over from there.
  store.SetInt(ProgressKeys::theme, 7);
  Restart();
  Settings_UI& foreign = Open();
  EXPECT_EQ(foreign.themeText->text, "Theme: Light");
  // Since 7 is taken as 0, the next tap stores 1. Counting on from the raw number would store 8.
  foreign.OnClick_THEME_();
  EXPECT_EQ(store.GetInt(ProgressKeys::theme), 1);
}

// The rows scroll under a fixed header: at every screen shape the last row can be brought
// fully into the view by a drag, and the back button has not moved and still closes.
TEST_F(SettingsTest, EveryRowCanBeScrolledToAndBackStillCloses) {
  for (eng::Vec2 size : {eng::Vec2{360, 640}, eng::Vec2{540, 960}, eng::Vec2{1080, 1920}, eng::Vec2{1280, 720}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
    // Each pass sets a new size and then opens a new panel, the previous one having been closed at
    // the end of the loop body.
    engine.screen().width = static_cast<int>(size.x);
    engine.screen().height = static_cast<int>(size.y);
    Settings_UI& panel = Open();
    engine.RunSeconds(0.5);
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    ui.Layout();
    eng::Object* view = panel.rowsView->gameObject();
    eng::Object* back = engine.Find("card/backButton");
    eng::Object* rows = panel.rowsView->content.Get();
    ASSERT_TRUE(back && rows);
    const eng::Rect v = ui.ScreenRect(*view), backBefore = ui.ScreenRect(*back);
    const eng::Rect screen{0, 0, size.x, size.y};
    // The far corner is tested one pixel inside the edge, because x + w is already the first
    // position past the view.
    EXPECT_TRUE(screen.Contains({v.x, v.y}) && screen.Contains({v.x + v.w - 1, v.y + v.h - 1}));
    EXPECT_GT(ui.ScreenRect(*rows).h, v.h);  // more rows than fit: the column scrolls
    // A long upward drag from inside the view.
    ui.PointerDown({v.x + v.w / 2, v.y + v.h - 4});
    // Ten steps of an eighth of the view make 1.25 view heights. In a view 400 high the pointer
    // moves 50 at a time and ends 104 above the top edge, so the drag has to go on outside the
    // view.
    for (int step = 1; step <= 10; ++step) {
      ui.PointerMove({v.x + v.w / 2, v.y + v.h - 4 - step * v.h / 8});
      engine.Tick();
    }
    ui.PointerUp({v.x + v.w / 2, v.y + 4});
    engine.Tick();
    ui.Layout();
    eng::Object* last = rows->Children().back().get();
    const eng::Rect lastRow = ui.ScreenRect(*last);
    // The last row may be neither below the view nor pushed out over its top, so the scrolling
    // must stop at the end of the column.
    EXPECT_GE(lastRow.y, v.y);
    EXPECT_LE(lastRow.y + lastRow.h, v.y + v.h + 0.5f) << last->name;
    EXPECT_EQ(ui.ScreenRect(*back), backBefore);
    EXPECT_TRUE(Shown(panel.touchControls_SelectedImage));  // the drag clicked nothing
    panel.OnBackButtonPressed();
    // Closing takes some time. The instance must be gone before the next size, or Show could meet
    // the old panel.
    engine.RunSeconds(0.5);
    EXPECT_FALSE(Settings_UI::instance);
  }
}

// The new volume applies before the click would sound, so switching off adds nothing to the
// history and switching on adds exactly one click.
TEST_F(SettingsTest, EffectsSwitchClicksOnlyWhenTurnedOn) {
  Settings_UI& panel = Open();
  size_t clicks = Count("button");
  panel.OnClick_SFX_();  // off: silent
  EXPECT_EQ(store.GetInt(ProgressKeys::sfx_status), 0);
  EXPECT_EQ(sound().EffectsVolume(), 0);
  EXPECT_TRUE(Shown(panel.sfxOffImage));
  EXPECT_EQ(Count("button"), clicks);
  panel.OnClick_SFX_();  // on: the click confirms it
  EXPECT_EQ(store.GetInt(ProgressKeys::sfx_status), 1);
  EXPECT_EQ(sound().EffectsVolume(), 1);
  EXPECT_TRUE(Shown(panel.sfxOnImage));
  EXPECT_EQ(Count("button"), clicks + 1);
}

// The click is an effect, so it is counted even though the same tap silences the music.
TEST_F(SettingsTest, MusicSwitchClicksFirstThenSilencesTheMusic) {
  Settings_UI& panel = Open();
  size_t clicks = Count("button");
  panel.OnClick_MUSIC_();
  EXPECT_EQ(Count("button"), clicks + 1);
  EXPECT_EQ(store.GetInt(ProgressKeys::music_status), 0);
  EXPECT_EQ(sound().MusicVolume(), 0);
  EXPECT_TRUE(Shown(panel.musicOffImage));
  EXPECT_FALSE(Shown(panel.musicOnImage));
  panel.OnClick_MUSIC_();
  EXPECT_EQ(store.GetInt(ProgressKeys::music_status), 1);
  EXPECT_EQ(sound().MusicVolume(), 1);
  // A stored 2 is off: the switch turns it on.
  store.SetInt(ProgressKeys::music_status, 2);
  // The music was on just before 2 was written to the store. The tap must go by the stored value,
  // as flipping a remembered on would store 0.
  panel.OnClick_MUSIC_();
  EXPECT_EQ(store.GetInt(ProgressKeys::music_status), 1);
}

// Help and then the shop open while the panel stays alive beneath them, so opening another panel
// must not close this one.
TEST_F(SettingsTest, ShopAndHelpOpenOverThePanel) {
  Settings_UI& panel = Open();
  panel.OnClick_HELP_Button();
  EXPECT_NE(Help_UI::instance.Get(), nullptr);
  panel.OnClick_STORE_Button();
  EXPECT_NE(Shop_UI::instance.Get(), nullptr);
  EXPECT_NE(Settings_UI::instance.Get(), nullptr);
}

TEST_F(SettingsTest, DuringATutorialTheDpadIsOffAndTheOverlayHiddenUntilClosed) {
  // Stands in for the tutorial's own overlay, which is found by its tag. Both the tag and the
  // tutorial flag must be set before the panel opens, because that is when the overlay is hidden.
  eng::Object* overlay = engine.CreateRoot("TutorialOverlay");
  overlay->tag = "tutorialCanvas";
  TutorialManager::instance->isTutorial = true;
  Settings_UI& panel = Open();
  EXPECT_FALSE(panel.dPadControls_Button->interactable);
  EXPECT_FALSE(overlay->activeSelf());
  panel.OnBackButtonPressed();
  // Checked with no frame in between: the overlay returns as soon as back is pressed, while the
  // panel itself may take up to 0.3 seconds to go.
  EXPECT_TRUE(overlay->activeSelf());
  engine.RunSeconds(0.3);
  EXPECT_EQ(Settings_UI::instance.Get(), nullptr);
}

}  // namespace
}  // namespace tess::testing
