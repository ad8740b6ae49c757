// The script language: what is refused before anything runs, how each command drives the
// engine through input and the clock, how expectations read the scene, the store and the data
// directory, and the failure message naming the line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/script_driver.h"
#include "engine/scroll_rect.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "tests/helpers/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::ScriptDriver;

// Only parses, so nothing here touches an engine. When Parse hands back a script, the error list
// must be empty: a text is either accepted whole or refused with its errors. The callers check how
// many errors came back and what they say.
std::vector<std::string> ParseErrors(const std::string& text) {
  std::vector<std::string> errors;
  auto script = ScriptDriver::Parse(text, "t.script", errors);
  if (script) {
    EXPECT_TRUE(errors.empty());
  }
  return errors;
}

TEST(ScriptSyntax, BadLinesAreRefusedWithTheirLineNumber) {
  // Each entry breaks one rule while its neighbour in the accepted list below keeps it: "wait
  // 0.25" is fine but "wait 7200" is not, "clock +86400" is fine but "clock +10000000000" is not.
  // The pref value 99999999999 is past the largest 32-bit integer, 2147483647.
  const char* bad[] = {
      "frames", "frames -1", "frames 2.5", "frames 999999999", "wait soon", "wait -1", "wait 7200",
      "clock later", "tap", "tap a b", "press", "release now", "drag a", "key Nope tap",
      "key up sideways", "screenshot shot.jpg", "expect", "expect x shiny", "expect x text",
      "expect x active please", "expect pref k = abc", "expect pref k 3", "expect pref k = 99999999999",
      "expect file ../outside exists", "expect file /etc/passwd exists", "expect file a maybe",
      "expect log", "bogus 3", "\"tap\" x",
      "expect x text \"unterminated", "tap @", "clock +10000000000", "clock -10000000000",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // The bad line stands third, after a good line and a comment, so the expected ":3:" proves
    // that comments count as lines. The good line after it must add no second error.
    auto errors = ParseErrors(std::string("frames 1\n# comment\n") + line + "\nframes 1\n");
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can only match at the start, so this is a starts-with test. The tests
    // below use the same form.
    EXPECT_EQ(errors[0].rfind("script t.script:3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("syntax error"), std::string::npos) << errors[0];
  }
}

// An extension whose check of its words throws refuses the script at that line, like any
// other bad line, instead of ending the program.
TEST(ScriptSyntax, AnExtensionThatThrowsWhileReadingRefusesItsLine) {
  // The first function checks the words while parsing and returns "" for good ones or the
  // complaint. The second would run the command and may be null here, since ParseErrors never runs
  // a script. The command has to be registered before the text is parsed.
  ScriptDriver::RegisterCommand("explode", {[](const ScriptDriver::Args& a) -> std::string {
                                              return std::stoi(a.at(0)) == 0 ? "zero" : "";
                                            },
                                            nullptr});
  auto errors = ParseErrors("explode 5\nexplode 99999999999999\nexplode\n");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("script t.script:2: explode 99999999999999: syntax error: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("script t.script:3: explode: syntax error: ", 0), 0u) << errors[1];
}

TEST(ScriptSyntax, EveryBadLineIsReportedAndGoodFormsAreAccepted) {
  auto errors = ParseErrors("frames x\nframes 1\r\nwait y\n");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(":1: frames x:"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find(":3: wait y:"), std::string::npos) << errors[1];

  // The raw string needs its S delimiter: the script contains )" in "Row (3)", which would end a
  // plain R"( literal early.
  EXPECT_TRUE(ParseErrors(R"S(# a comment line

frames 0          # trailing comment
wait 0.25
clock +86400
clock -60
tap "Row (3)"
tap @ButtonHandler.OnClik_D_PAD_Button(3)
press a/b
release
drag a b "c d"
key up tap
key x down
screenshot out/shot.png
expect "Cell (12)" active
expect a inactive
expect a interactable
expect a not-interactable
expect a text "Coins: \"5\" # not a comment"
expect pref coins_InGame = -3
expect pref path_of_difficulty = "Easy_Levels/"
expect pref isGameStartedFirstTime absent
expect file PuzzleImages/Set_Cat.png exists
expect log "cannot read"
)S").empty());
}

// A small scene: a button, a hidden panel, a label and a covered button.
class ScriptRun : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::MemoryStore store;
  // Must stay declared below engine, because members are initialised in declaration order and this
  // one installs itself into the engine.
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  // Names of the buttons whose onClick ran, in the order of the clicks. The tests compare the
  // whole list, so an extra click fails them as well as a missing one.
  std::vector<std::string> calls;
  std::string dataDir;

  tess::testing::TempDir temp_;  // removed after TearDown


  void SetUp() override {
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    ASSERT_FALSE(temp_.path().empty());
    dataDir = temp_.path();
    engine.SetDataDirectory(dataDir);
    engine.SetStore(&store);
    engine.screen().width = 540;
    engine.screen().height = 960;
    // The builder runs when the scene is loaded at the end of SetUp, after the data directory, the
    // store and the screen size are in place.
    engine.RegisterScene("Game", [this](eng::Engine& e) {
      eng::Object* canvas = e.CreateRoot("Canvas");
      canvas->AddComponent<eng::Canvas>();
      Button(canvas, "playButton", "Menu.OnClick_PLAY_Button", 100, 100);
      Button(canvas, "padButton", "ButtonHandler.OnClik_D_PAD_Button(3)", 100, 300);
      eng::Object* panel = canvas->CreateChild("pausePanel");
      panel->rect.Stretch();
      Button(panel, "resumeButton", "Pause.OnClick_RESUME_Button", 100, 500);
      // Only the panel is switched off. The button inside keeps its own active flag, which is why
      // a script sees it as inactive through a parent.
      panel->SetActive(false);
      eng::Object* label = canvas->CreateChild("coinsLabel");
      // The text sits on a child, not on coinsLabel itself, so the tests can show that a text
      // expectation on the parent finds it too.
      label->CreateChild("value")->AddComponent<eng::Text>()->text = "Coins: 5";
      eng::Object* locked = canvas->CreateChild("locked");
      // The group on the parent blocks the button below it; shopButton's own Button component is
      // left as it was created.
      locked->AddComponent<eng::CanvasGroup>()->interactable = false;
      Button(locked, "shopButton", "Shop.OnClick_SHOP_Button", 600, 100);
      // Something drawn over the hint button takes its taps.
      Button(canvas, "hintButton", "Board.OnClick_HINT_Button", 600, 500);
      eng::Object* cover = canvas->CreateChild("cover");
      // Covers x 550 to 850 and y 450 to 650, which takes in the whole hint button at x 600 to 800
      // and y 500 to 600. It has to be created after that button to lie over it.
      Place(cover, 550, 450, 300, 200);
      cover->AddComponent<eng::Image>();
      // A scrolling list whose last button starts below the view.
      eng::Object* view = canvas->CreateChild("listView");
      Place(view, 100, 700, 300, 300);
      view->AddComponent<eng::Image>();
      auto* scroll = view->AddComponent<eng::ScrollRect>();
      eng::Object* content = view->CreateChild("listContent");
      // The content is 1000 tall in a view of 300. firstRow spans 50 to 150 and lastRow 850 to
      // 950, so the two can't be in view together.
      Place(content, 0, 0, 300, 1000);
      scroll->content = content;
      Button(content, "firstRow", "List.OnClick_FIRST", 50, 50);
      Button(content, "lastRow", "List.OnClick_LAST", 50, 850);
    });
    engine.LoadSceneNow("Game");
  }
  // Puts both anchors and the pivot on the same corner, so x, y is a plain offset from the
  // parent's corner and w, h is the plain size, whatever the parent measures.
  static void Place(eng::Object* o, float x, float y, float w, float h) {
    o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
    o->rect.anchoredPosition = {x, y};
    o->rect.sizeDelta = {w, h};
  }
  // The handler text is what a script writes after "@", while the callback records the object's
  // name. The name is captured by value because the parameter is a reference that need not outlive
  // this call, and the click comes later.
  eng::Object* Button(eng::Object* parent, const std::string& name, const std::string& handler, float x, float y) {
    eng::Object* o = parent->CreateChild(name);
    Place(o, x, y, 200, 100);
    o->AddComponent<eng::Image>();
    o->AddComponent<eng::Button>()->onClick.Add(handler, [this, name] { calls.push_back(name); });
    return o;
  }
  // Runs the script; returns "" when every line held, else the failure.
  std::string Run(const std::string& text) {
    // A script that does not parse comes back as "refused: " and its first error, without running
    // a line. A failure while running comes back as the driver's own message, so a test that cares
    // which of the two happened must compare the text.
    std::vector<std::string> errors;
    auto script = ScriptDriver::Parse(text, "t.script", errors);
    if (!script) return "refused: " + (errors.empty() ? std::string() : errors[0]);
    // The driver lasts for one call, but the engine, the store, calls and the scroll position
    // carry over to the next Run in the same test.
    ScriptDriver driver(engine);
    std::string failure;
    return driver.Run(*script, failure) ? std::string() : failure;
  }
};

TEST_F(ScriptRun, TapsGoThroughHitTestingToTheButtonUnderThePoint) {
  // All three taps hold, though only two buttons record a click: a tap needs its target to be
  // found and visible, not its handler to run.
  EXPECT_EQ(Run("tap playButton\ntap @ButtonHandler.OnClik_D_PAD_Button(3)\ntap hintButton\n"), "");
  // The hint button is covered: the tap lands on the cover, as a player's would.
  EXPECT_EQ(calls, (std::vector<std::string>{"playButton", "padButton"}));
  EXPECT_NE(Run("tap @ButtonHandler.OnClik_D_PAD_Button"), "");  // arguments are part of the name
  EXPECT_NE(Run("tap @Pause.OnClick_RESUME_Button").find("saw no visible button bound to Pause.OnClick_RESUME_Button"),
            std::string::npos);
  EXPECT_NE(Run("tap resumeButton").find("saw resumeButton inactive"), std::string::npos);
}

TEST_F(ScriptRun, ATapInsideAScrollViewScrollsItsTargetInFirst) {
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  auto inView = [&](const char* name) {
    // Layout comes first so the rectangles reflect the scrolling done by the last script. Only the
    // vertical edges are compared, and the whole row has to fit.
    ui.Layout();
    const eng::Rect view = ui.ScreenRect(*engine.Find("listView")), r = ui.ScreenRect(*engine.Find(name));
    return r.y >= view.y && r.y + r.h <= view.y + view.h;
  };
  ASSERT_FALSE(inView("lastRow"));
  EXPECT_EQ(Run("tap lastRow\ntap @List.OnClick_FIRST\ntap lastRow\n"), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"lastRow", "firstRow", "lastRow"}));
  EXPECT_TRUE(inView("lastRow"));
  // To show lastRow's end at 950 in a view of 300, the content moves by at least 950 - 300 = 650,
  // well past firstRow's end at 150.
  EXPECT_FALSE(inView("firstRow"));  // the last tap scrolled back down, no further than it needed
}

TEST_F(ScriptRun, ExpectationsReadTheScene) {
  EXPECT_EQ(Run(R"S(expect playButton active
expect Canvas/pausePanel inactive
expect resumeButton inactive
expect @Pause.OnClick_RESUME_Button inactive
expect @Menu.OnClick_PLAY_Button active
expect playButton interactable
expect shopButton not-interactable
expect coinsLabel text "Coins: 5"
expect coinsLabel/value text "Coins: 5"
)S"),
            "");
  struct Case {
    const char* line;
    const char* message;
  };
  // Names and handlers treat "inactive" differently. A name must exist, so noSuchThing fails even
  // when expected inactive, whereas "@" with a handler holds as inactive when its button is there
  // but not visible, as for the resume button above.
  const Case cases[] = {
      {"expect resumeButton active", "expected resumeButton active, saw inactive (a parent is inactive)"},
      {"expect playButton inactive", "expected playButton inactive, saw active"},
      {"expect noSuchThing inactive", "saw no object at \"noSuchThing\""},
      {"expect @Menu.OnClick_PLAY_Button inactive", "saw a visible button Canvas/playButton"},
      {"expect shopButton interactable", "saw not-interactable"},
      {"expect coinsLabel interactable", "saw no Button on Canvas/coinsLabel"},
      {"expect coinsLabel text \"Coins: 6\"", "expected coinsLabel text \"Coins: 6\", saw text \"Coins: 5\""},
  };
  for (const Case& c : cases) {
    std::string failure = Run(std::string("frames 1\n") + c.line + "\n");
    EXPECT_EQ(failure.rfind(std::string("script t.script:2: ") + c.line + ": ", 0), 0u) << failure;
    EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
  }
}

TEST_F(ScriptRun, AFailedLineStopsTheRun) {
  uint64_t before = engine.FrameCount();
  EXPECT_NE(Run("frames 2\nexpect playButton inactive\nframes 100\n"), "");
  // Exactly two more frames show that the script did start and stopped at its second line. A
  // refused script would have added none, and a run to the end 102.
  EXPECT_EQ(engine.FrameCount(), before + 2);
}

TEST_F(ScriptRun, WaitFramesAndClockMoveTheirClocks) {
  // Pinned so that real time passing during the test can't shift the result.
  engine.wallClock().Pin(1'700'000'000);
  uint64_t frames = engine.FrameCount();
  EXPECT_EQ(Run("frames 3\nwait 0.5\nclock +3600\n"), "");
  // Half a second at 60 frames a second is 30 frames, on top of the 3. The clock command adds no
  // frames, and the frames leave the pinned wall clock alone, which moves by just the 3600
  // seconds.
  EXPECT_EQ(engine.FrameCount(), frames + 3 + 30);
  EXPECT_EQ(engine.wallClock().NowEpochSeconds(), 1'700'003'600);
}

TEST_F(ScriptRun, PrefsCompareValueAndType) {
  store.SetInt("coins_InGame", 25);
  store.SetString("path_of_difficulty", "Easy_Levels/");
  // Digits stored as text, to show that an unquoted 25 in a script asks for an integer and does
  // not match them.
  store.SetString("LastPlayClick", "25");
  EXPECT_EQ(Run("expect pref coins_InGame = 25\nexpect pref path_of_difficulty = \"Easy_Levels/\"\n"
                "expect pref never_written absent\n"),
            "");
  EXPECT_NE(Run("expect pref coins_InGame = 26").find("saw 25"), std::string::npos);
  EXPECT_NE(Run("expect pref LastPlayClick = 25").find("saw the text \"25\""), std::string::npos);
  EXPECT_NE(Run("expect pref coins_InGame = \"25\"").find("saw the integer 25"), std::string::npos);
  // A key never written is not equal to 0, even though a reader with a default of 0 would get 0.
  EXPECT_NE(Run("expect pref gems_InGame = 0").find("saw absent"), std::string::npos);
  EXPECT_NE(Run("expect pref coins_InGame absent").find("saw 25"), std::string::npos);
}

TEST_F(ScriptRun, FilesAndLogAreReadFromTheirPlaces) {
  ASSERT_TRUE(eng::files::WriteFileAtomic(eng::files::Join(dataDir, "PuzzleImages/Set_Cat.png"), "x"));
  // The script below looks for just the end of this line, so a log expectation matches part of a
  // line.
  eng::Log::Info("picture store: cannot read Set_Dog.png");
  EXPECT_EQ(Run(R"S(expect file PuzzleImages/Set_Cat.png exists
expect file PuzzleImages/Set_Dog.png absent
expect log "cannot read Set_Dog.png"
)S"),
            "");
  EXPECT_NE(Run("expect file PuzzleImages/Set_Cat.png absent").find("saw it exists"), std::string::npos);
  EXPECT_NE(Run("expect log \"no such line anywhere\"").find("expected a log line containing"), std::string::npos);
}

TEST_F(ScriptRun, DragPressesMovesAndReleasesInOrder) {
  std::vector<std::string> seen;
  for (const char* name : {"playButton", "padButton"}) {
    eng::Object* o = engine.Find(name);
    auto* r = o->AddComponent<eng::PointerReceiver>();
    r->onPointerEnter.Add("T.enter", [&seen, name] { seen.push_back(std::string(name) + ".enter"); });
    o->GetComponent<eng::Button>()->onRelease.Add("T.release", [&seen, name] { seen.push_back(std::string(name) + ".release"); });
  }
  EXPECT_EQ(Run("drag playButton padButton"), "");
  // The release is reported by the button that was pressed, although the pointer is over padButton
  // by then; padButton only sees the pointer enter.
  EXPECT_EQ(seen, (std::vector<std::string>{"playButton.enter", "padButton.enter", "playButton.release"}));
  EXPECT_TRUE(calls.empty());  // a drag is not a click
  seen.clear();
  // Pressed and released on the same button, this is a click, even with the two halves on separate
  // script lines.
  EXPECT_EQ(Run("press padButton\nrelease\n"), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"padButton"}));
}

TEST_F(ScriptRun, KeysReachTheirBindings) {
  std::vector<std::string> keys;
  ui.BindKey(eng::KeyCode::Up, [&](bool down) { keys.push_back(down ? "up down" : "up up"); });
  EXPECT_EQ(Run("key up tap\nkey UP down\nkey up up\n"), "");
  // A tap gives both a down and an up, so three script lines make four events. "UP" and "up" name
  // the same key.
  EXPECT_EQ(keys, (std::vector<std::string>{"up down", "up up", "up down", "up up"}));
}

TEST_F(ScriptRun, ScreenshotsAreWrittenAsPng) {
  std::string path = eng::files::Join(dataDir, "shot.png");
  EXPECT_EQ(Run("screenshot " + path), "");
  auto bytes = eng::files::ReadFile(path);
  ASSERT_TRUE(bytes.has_value());
  // A PNG file starts with the byte 0x89 and then the letters "PNG", hence the offset of 1.
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

TEST_F(ScriptRun, AScreenshotIntoAMissingFolderFailsAndMakesNoFolder) {
  std::string path = eng::files::Join(dataDir, "no/such/shot.png");
  EXPECT_NE(Run("screenshot " + path), "");
  // Looks for the topmost missing folder: if "no" was not made, nothing below it was either.
  EXPECT_FALSE(fs::exists(eng::files::Join(dataDir, "no")));
}

// Only a regular file of a script's size is read: /dev/zero, a folder or a huge file are
// refused with exit code 2 before anything runs.
TEST_F(ScriptRun, OnlyARegularFileOfBoundedSizeIsRun) {
  std::string big = eng::files::Join(dataDir, "big.script");
  {
    // Every line is valid and 9 bytes long, so the file ends up 1 to 9 bytes over the limit and
    // its size is the only reason to refuse it.
    std::string line = "frames 1\n";
    std::string text;
    while (text.size() <= ScriptDriver::kMaxScriptBytes) text += line;
    ASSERT_TRUE(eng::files::WriteFileAtomic(big, text));
  }
  std::string fine = eng::files::Join(dataDir, "fine.script");
  ASSERT_TRUE(eng::files::WriteFileAtomic(fine, "frames 1\n"));
  struct Case {
    std::string path;
    int code;
  };
  // The last case is the control: a small regular file in the same folder runs and gives 0.
  const Case cases[] = {{"/dev/zero", 2}, {dataDir, 2}, {big, 2}, {dataDir + "/absent.script", 2}, {fine, 0}};
  for (const Case& c : cases) EXPECT_EQ(ScriptDriver::RunFile(engine, c.path), c.code) << c.path;
}

// Errors show what was read escaped and cut short: a BOM, a NUL, a word of megabytes.
TEST(ScriptSyntax, BadInputIsShownEscapedAndCutShort) {
  const std::string huge(5u << 20, 'w');
  struct Case {
    std::string text;
    const char* shown;
  };
  // The BOM is a literal of its own because a hex escape takes every hex digit that follows, and
  // the f of "frames" is one. The NUL case passes its length, 7, since the string would otherwise
  // end at the NUL.
  const Case cases[] = {
      {"\xEF\xBB\xBF" "frames 1", "\\xEF\\xBB\\xBFframes 1"},
      {std::string("tap a\0b", 7), "tap a\\x00b"},
      {"\x1B[2Jframes 1", "\\x1B[2Jframes 1"},
      {huge, "more bytes)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors = ParseErrors(c.text);
    ASSERT_EQ(errors.size(), 1u) << c.shown;
    EXPECT_NE(errors[0].find(c.shown), std::string::npos) << errors[0];
    // The last case is a single word of 5 MiB (5242880 bytes), so this bound holds only if the
    // word is cut.
    EXPECT_LT(errors[0].size(), 600u);
    for (char ch : errors[0]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "raw byte in " << errors[0];
  }
}

TEST_F(ScriptRun, ExtensionsAddTargetsAndExpectations) {
  // The 1 is how many words the target takes after "button". Parsing refuses a line with fewer, so
  // a[0] exists when this runs. On a null return, the text in why becomes the "saw ..." part of
  // the failure.
  ScriptDriver::RegisterTarget("button", 1, [](eng::Engine& e, const ScriptDriver::Args& a, std::string& why) -> eng::Object* {
    if (a[0] == "play") return e.Find("playButton");
    why = "no button called " + a[0];
    return nullptr;
  });
  // The first function checks the words at parse time, so the second can rely on there being
  // exactly one.
  ScriptDriver::RegisterExpectation(
      "taps", {[](const ScriptDriver::Args& a) { return a.size() == 1 ? "" : "usage: expect taps N"; },
               [this](eng::Engine&, const ScriptDriver::Args& a) {
                 if (std::to_string(calls.size()) == a[0]) return eng::ScriptCheck::Held();
                 return eng::ScriptCheck::Failed("", std::to_string(calls.size()) + " taps");
               }});
  EXPECT_EQ(Run("tap button play\nexpect button play active\nexpect taps 1\n"), "");
  EXPECT_EQ(Run("expect taps 1 2").rfind("refused: script t.script:1: expect taps 1 2: syntax error: usage: expect taps N", 0), 0u);
  // Too few words are caught while parsing, so this is "refused"; an unknown button on the next
  // line is found only when the tap runs.
  EXPECT_EQ(Run("tap button"), "refused: script t.script:1: tap button: syntax error: button needs 1 argument");
  EXPECT_NE(Run("tap button stop").find("saw no button called stop"), std::string::npos);
  // Still one tap, from the first script of this test: the scripts in between were refused or
  // failed before clicking anything.
  EXPECT_EQ(Run("expect taps 5"), "script t.script:1: expect taps 5: expected taps 5, saw 1 taps");
}

}  // namespace
