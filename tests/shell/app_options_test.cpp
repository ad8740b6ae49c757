// The game's command line: every flag read into the options, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app_options.h"

namespace {

TEST(AppOptions, FlagsAreReadIntoTheOptions) {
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
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  ASSERT_TRUE(o.openPuzzle);
  EXPECT_EQ(o.openPuzzle->folder, "Easy_Levels/");
  EXPECT_EQ(o.openPuzzle->set, "01_Animals");
  EXPECT_EQ(o.openPuzzle->puzzle, "Big Cat");
  EXPECT_EQ(o.screenshotPath, "s.png");

  auto d = tess::ParseAppOptions({});
  EXPECT_EQ(d.options.platform, eng::Platform::Android);
  EXPECT_EQ(d.options.ads, tess::AdsFill::Fill);
  EXPECT_FALSE(d.options.headless);
  EXPECT_TRUE(tess::ParseAppOptions({"--script", "x.script"}).options.headless);
  EXPECT_FALSE(d.options.listNotifications);
  EXPECT_TRUE(tess::ParseAppOptions({"--notifications", "--data-dir", "/tmp/d"}).options.listNotifications);
  EXPECT_EQ(tess::ParseAppOptions({"--screenshot-at", "1.5"}).options.screenshotSeconds, 1.5);
}

TEST(AppOptions, BadCommandLinesAreRefused) {
  const std::vector<std::vector<std::string>> bad = {
      {"--platform", "windows"}, {"--ads", "always"}, {"--seed", "-1"}, {"--seed", "12abc"},
      {"--seed", "99999999999999999999"}, {"--seed"}, {"--data-dir"}, {"--open-puzzle", "Easy_Levels/01_Animals"},
      {"--open-puzzle", "01_Animals", "Cat"}, {"--open-puzzle", "Easy_Levels/", "Cat"}, {"--frobnicate"},
      {"--headless=yes"}, {"--notifications=all"}, {"--screenshot-at", "-1"}, {"--screenshot-at", "soon"}, {"--screenshot-at", "nan"}, {"stray"},
  };
  for (auto& args : bad) {
    std::string shown;
    for (auto& a : args) shown += a + " ";
    EXPECT_NE(tess::ParseAppOptions(args).error, "") << shown;
  }
}

}  // namespace
