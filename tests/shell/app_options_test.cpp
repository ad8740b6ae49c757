// The game's command line: every flag read into the options, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/puzzle_container.h"
#include "engine/resources.h"
#include "shell/app_options.h"

namespace {

// Feeds argument lists straight to ParseAppOptions, which returns an options struct together with
// an error text. An accepted line must leave the error empty and fill the expected fields; a
// refused one must leave some error text. The cases share nothing, as each call starts from a
// fresh list. One test instead takes the example out of the help text and looks it up in the
// assets folder, so it depends on the puzzle files as well as on the parser.
TEST(AppOptions, FlagsAreReadIntoTheOptions) {
  // Both ways of giving a value are mixed on purpose, "--data-dir /tmp/d" and "--assets=/a", and
  // --open-puzzle takes two arguments after it.
  auto p = tess::ParseAppOptions({"--headless", "--data-dir", "/tmp/d", "--assets=/a", "--platform", "editor",
                                 "--ads", "flaky", "--seed", "18446744073709551615", "--fresh-data",
                                 "--open-puzzle", "Easy_Levels/01_Animals", "Big Cat", "--screenshot", "s.png"});
  ASSERT_EQ(p.error, "");
  const tess::AppOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.freshData);
  EXPECT_EQ(o.dataDirectory, "/tmp/d");
  EXPECT_EQ(o.assetsDirectory, "/a");
  EXPECT_EQ(o.platform, eng::Platform::Editor);
  EXPECT_EQ(o.ads, tess::AdsFill::Flaky);
  // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value, so a seed read through a
  // signed or floating-point type would fail here. The next size up, 99999999999999999999, is in
  // the table of refusals.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  ASSERT_TRUE(o.openPuzzle);
  // "Easy_Levels/01_Animals" is split at the slash, and the slash stays with the folder. The
  // puzzle is an argument of its own, which is why its name can hold a space.
  EXPECT_EQ(o.openPuzzle->folder, "Easy_Levels/");
  EXPECT_EQ(o.openPuzzle->set, "01_Animals");
  EXPECT_EQ(o.openPuzzle->puzzle, "Big Cat");
  EXPECT_EQ(o.screenshotPath, "s.png");

  // An empty list gives the defaults. `d` is kept for the default checks spread over the rest of
  // this test.
  auto d = tess::ParseAppOptions({});
  EXPECT_EQ(d.options.platform, eng::Platform::Android);
  EXPECT_EQ(d.options.ads, tess::AdsFill::Fill);
  EXPECT_FALSE(d.options.headless);
  // A script without --window turns headless on by itself; the windowed case further down shows
  // the exception.
  EXPECT_TRUE(tess::ParseAppOptions({"--script", "x.script"}).options.headless);
  EXPECT_FALSE(d.options.listNotifications);
  EXPECT_TRUE(tess::ParseAppOptions({"--notifications", "--data-dir", "/tmp/d"}).options.listNotifications);
  EXPECT_EQ(tess::ParseAppOptions({"--screenshot-at", "1.5"}).options.screenshotSeconds, 1.5);
  auto notch = tess::ParseAppOptions({"--safe-area", "88,0,34.5,12"});
  ASSERT_EQ(notch.error, "");
  EXPECT_EQ(notch.options.safeAreaInsets[0], 88);
  EXPECT_EQ(notch.options.safeAreaInsets[1], 0);
  // 34.5, like 1.5 and 0.75 elsewhere in this test, is exact in binary, so plain equality is
  // enough.
  EXPECT_EQ(notch.options.safeAreaInsets[2], 34.5f);
  EXPECT_EQ(notch.options.safeAreaInsets[3], 12);
  auto page = tess::ParseAppOptions({"--no-purchases", "--splash-shown", "0.75"});
  ASSERT_EQ(page.error, "");
  EXPECT_FALSE(page.options.purchases);
  EXPECT_EQ(page.options.splashShownSeconds, 0.75);
  EXPECT_TRUE(d.options.purchases);
  EXPECT_EQ(d.options.splashShownSeconds, 0);

  auto w = tess::ParseAppOptions({"--window", "--script", "x.script", "--size", "360x640"});
  ASSERT_EQ(w.error, "");
  EXPECT_TRUE(w.options.window);
  EXPECT_FALSE(w.options.headless);  // the script runs in the window
  EXPECT_EQ(w.options.width, 360);
  EXPECT_EQ(w.options.height, 640);
  EXPECT_EQ(d.options.width, 540);
  EXPECT_EQ(d.options.height, 960);
}

// The example in --help is one a newcomer can paste: its set and puzzle are shipped.
TEST(AppOptions, TheHelpsExamplePuzzleExists) {
  const std::string help = tess::AppOptions::HelpText();
  const std::string flag = "(e.g. --open-puzzle ";
  const size_t at = help.find(flag);
  ASSERT_NE(at, std::string::npos);
  const size_t end = help.find(')', at);
  std::vector<std::string> words;
  std::string word;
  // The added space ends the last word; without it that word would stay in `word` and never reach
  // the list. Runs of spaces give no empty words.
  for (char ch : help.substr(at + flag.size(), end - at - flag.size()) + " ") {
    if (ch != ' ') word += ch;
    else if (!word.empty()) words.push_back(std::exchange(word, ""));
  }
  // Splitting at spaces means the example must use a one-word puzzle name: "Big Cat" would give
  // three words and fail here.
  ASSERT_EQ(words.size(), 2u) << help.substr(at, end - at);
  eng::Resources assets(std::string(TESS_TEST_DIR) + "/../assets");
  const tess::PuzzleContainer set = tess::PuzzleContainer::Load(assets, words[0]);
  bool found = false;
  for (const tess::Puzzle& p : set.puzzleArr) found = found || p.name == words[1];
  EXPECT_TRUE(found) << words[1] << " in " << words[0];
}

TEST(AppOptions, BadCommandLinesAreRefused) {
  // Only the presence of an error counts here, not its wording. The entries cover missing values,
  // trailing letters ("12abc"), overflow, a value handed to a plain switch ("--headless=yes"),
  // NaN, and lists that are too short or too long, since --safe-area takes exactly four numbers.
  const std::vector<std::vector<std::string>> bad = {
      {"--platform", "windows"}, {"--ads", "always"}, {"--seed", "-1"}, {"--seed", "12abc"},
      {"--seed", "99999999999999999999"}, {"--seed"}, {"--data-dir"}, {"--open-puzzle", "Easy_Levels/01_Animals"},
      {"--open-puzzle", "01_Animals", "Cat"}, {"--open-puzzle", "Easy_Levels/", "Cat"}, {"--frobnicate"},
      {"--headless=yes"}, {"--notifications=all"}, {"--screenshot-at", "-1"}, {"--safe-area", "88,0,34"}, {"--safe-area", "88,0,34,0,1"},
      {"--safe-area", "88,,34,0"}, {"--safe-area", "88,0,34,"}, {"--safe-area", "-1,0,0,0"}, {"--safe-area", "a,b,c,d"}, {"--screenshot-at", "soon"}, {"--screenshot-at", "nan"}, {"stray"},
      {"--headless=yes"}, {"--notifications=all"}, {"--screenshot-at", "-1"}, {"--screenshot-at", "soon"}, {"--screenshot-at", "nan"}, {"stray"},
      {"--window"}, {"--window", "--headless", "--script", "x"}, {"--size", "540"}, {"--size", "0x960"},
      {"--size", "540x960x2"}, {"--size", "99999x960"}, {"--splash-shown", "-0.5"}, {"--splash-shown", "nan"},
      {"--splash-shown"}, {"--no-purchases=1"},
  };
  for (auto& args : bad) {
    std::string shown;
    for (auto& a : args) shown += a + " ";
    EXPECT_NE(tess::ParseAppOptions(args).error, "") << shown;
  }
}

// A flag given twice, or an empty data directory (which would fall back to the player's own
// folder), is refused with a reason that names it.
TEST(AppOptions, RepeatedFlagsAndAnEmptyDataDirectoryAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Repeats are counted per flag, not per spelling: "--seed 1" and "--seed=2" clash, and -h counts
  // as --help, so the message carries the long name.
  const Case cases[] = {
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--data-dir="}, "--data-dir needs a folder"},
      {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given twice"},
      {{"--seed", "1", "--seed=2"}, "--seed is given twice"},
      {{"--headless", "--headless"}, "--headless is given twice"},
      {{"-h", "--help"}, "--help is given twice"},
      {{"--script", "a.script", "--script", "b.script"}, "--script is given twice"},
      {{"--open-puzzle", "Easy_Levels/A", "x", "--open-puzzle", "Easy_Levels/B", "y"}, "--open-puzzle is given twice"},
  };
  for (const Case& c : cases) {
    std::string error = tess::ParseAppOptions(c.args).error;
    // A substring search lets the full message say more than the part given in the table.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.args.front() << ": " << error;
  }
  // Three different flags, each given once, must still pass, or the repeat check would be refusing
  // too much.
  EXPECT_EQ(tess::ParseAppOptions({"--data-dir", "a", "--assets", "b", "--seed", "3"}).error, "");
}

}  // namespace
