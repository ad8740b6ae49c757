// The localization file under the data directory: the shipped default put there when it is
// absent, a file already there read as it is, and a broken or missing one reported while the
// game starts without it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/game_registry.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/resources.h"
#include "shell/localization_manager.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

namespace fs = std::filesystem;

// Starts the real Game scene over a temporary data directory and checks what LocalizationManager
// made of the localization file there. A test first prepares the disk, then calls Start, then
// looks at the loaded data, the text lookups, the log and the file itself. Because the file is
// read during the start, anything written later has no effect until the engine is started again.
// The placeholder test at the end needs no engine.
class LocalizationTest : public ::testing::Test {
 protected:
  tess::testing::TempDir temp_;  // removed after TearDown

  void SetUp() override {
    // A fatal failure here keeps the test body from running, so nothing is written to a path built
    // on an empty folder name.
    ASSERT_FALSE(temp_.path().empty());
    dir = temp_.path();
    file = dir + "/ExtraAssetFiles/Localization_Files/localization.xml";
    // The log is shared by the whole process, so lines left by an earlier test could satisfy this
    // test's searches.
    eng::Log::Clear();
  }
  void TearDown() override {
    // The engine was handed bare pointers to the store and the resources, so it goes while both,
    // and the folder, still exist.
    engine.reset();
  }
  void Start(bool withDataDirectory = true) {
    // The assignment builds the new engine before it destroys an old one. Tests that start twice
    // therefore reset `engine` first, so that two engines never overlap.
    engine = std::make_unique<eng::Engine>();
    engine->SetStore(&store);
    if (resources) engine->SetResources(resources.get());
    if (withDataDirectory) engine->SetDataDirectory(dir);
    RegisterGame(*engine);
    engine->LoadSceneNow("Game");
    engine->RunFrames(2);
  }
  void Write(const std::string& text) {
    // An ofstream creates no folders, hence this step. It does truncate, so a second Write
    // replaces the first text.
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << text;
  }
  // This is a reference into the live manager: call it after Start and don't keep it past
  // engine.reset().
  const std::optional<LocalizationData>& Loaded() { return LocalizationManager::instance->localizationManager; }

  eng::MemoryStore store;
  std::unique_ptr<eng::Resources> resources;
  std::unique_ptr<eng::Engine> engine;
  std::string dir, file;
};

TEST_F(LocalizationTest, TheShippedDefaultIsPutInPlaceAndRead) {
  Start();
  ASSERT_TRUE(fs::exists(file));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Loaded()->language, "English");
  EXPECT_EQ(Loaded()->tips_container.tips_title, "Tips");
  EXPECT_FALSE(Loaded()->tips_container.tips.empty());
  ASSERT_FALSE(Loaded()->ids.empty());
  EXPECT_EQ(Loaded()->ids[0].key, "play");
  EXPECT_EQ(Loaded()->ids[0].value, "Play");
  EXPECT_FALSE(Loaded()->credits.empty());
  // The text must match the logged one letter for letter, odd spelling included, or this negative
  // check would pass whatever happened.
  EXPECT_FALSE(eng::Log::Contains("File not fopund"));
}

TEST_F(LocalizationTest, AFileAlreadyThereIsReadAsItIsAndKept) {
  const std::string mine =
      "<LocalizationData><language>Deutsch</language><tips_container><tips_title>Tipps</tips_title><tips>"
      "<tip description=\"Eins\"/><tip description=\"Zwei\"/></tips></tips_container>"
      "<ids><id tag=\"play\" value=\"Spielen\"/></ids><credits><credit title=\"Spiel\" name=\"T\"/></credits>"
      "</LocalizationData>";
  Write(mine);
  Start();
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Loaded()->language, "Deutsch");
  ASSERT_EQ(Loaded()->tips_container.tips.size(), 2u);
  EXPECT_EQ(Loaded()->tips_container.tips[1].description, "Zwei");
  EXPECT_EQ(Loaded()->ids.at(0).value, "Spielen");
  EXPECT_EQ(Loaded()->credits.at(0).title, "Spiel");
  // Comparing the whole text also catches a rewrite that kept the meaning but changed the
  // formatting.
  EXPECT_EQ(eng::files::ReadFile(file).value_or(""), mine);
}

TEST_F(LocalizationTest, ABrokenFileIsReportedAndTheGameStartsWithoutIt) {
  const char* broken[] = {
      "<LocalizationData><language>English</language>",             // cut short
      "<Localization><language>English</language></Localization>",  // another root
      "<LocalizationData><ids><id tag=\"a\" tag=\"b\"/></ids></LocalizationData>",  // repeated attribute
      "",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    // Without this, the message logged in the first pass would satisfy the later ones.
    eng::Log::Clear();
    Write(text);
    Start();
    EXPECT_TRUE(GameManager::instance.Get());
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(eng::Log::Contains("the game starts without it"));
    // An unreadable file gives "?", which equals none of the broken texts, so a deleted file fails
    // as well.
    EXPECT_EQ(eng::files::ReadFile(file).value_or("?"), text) << "the player's file is not replaced";
    engine.reset();
  }
}

TEST_F(LocalizationTest, WithoutAFileOrADataDirectoryNothingIsLoaded) {
  // No shipped default to put in place: the missing file is logged.
  fs::create_directories(dir + "/assets");
  // The test's own assets folder holds constants.xml and nothing else, so there is no localization
  // default to copy.
  fs::copy_file(std::string(TESS_SOURCE_ASSETS) + "/constants.xml", dir + "/assets/constants.xml");
  resources = std::make_unique<eng::Resources>(dir + "/assets");
  Start();
  EXPECT_FALSE(Loaded());
  EXPECT_TRUE(eng::Log::Contains("File not fopund at: " + file));
  engine.reset();
  // No data directory: nothing is written anywhere.
  resources.reset();
  // `resources` is null again, so Start leaves the engine's own resources in place and the absent
  // data directory is the only difference from a normal start.
  Start(false);
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(LocalizationManager::FilePath(*engine), "");
}

TEST_F(LocalizationTest, TextsComeFromTheLoadedFileThenTheShippedOneThenTheTag) {
  // A file an older version put in place: it has "play" in its own words and lacks "shop".
  Write("<LocalizationData><language>Deutsch</language><tips_container><tips_title>T</tips_title><tips/>"
        "</tips_container><ids><id tag=\"play\" value=\"Spielen\"/></ids><credits/></LocalizationData>");
  Start();
  // "play" is in both files, so "Spielen" proves that the loaded file wins over the shipped
  // "Play".
  EXPECT_EQ(LocalizationManager::Text("play"), "Spielen");
  EXPECT_EQ(LocalizationManager::Text("shop"), "Shop");
  EXPECT_EQ(LocalizationManager::Text("no_such_tag"), "no_such_tag");
  // A broken file: the shipped texts still answer.
  engine.reset();
  Write("<LocalizationData>");
  Start();
  EXPECT_EQ(LocalizationManager::Text("play"), "Play");
}

TEST(LocalizationFill, PlaceholdersTakeTheirValuesAndNothingElseChanges) {
  // Placeholders count from 1, so {1} takes v[0]. "{3}{3}{1}" becomes "10" + "10" + "7" = "10107",
  // and in "{{1}}" only the inner pair is replaced, giving "{7}".
  const std::vector<std::string> v{"7", "8", "10"};
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"Row {1}: the {2} in a line of {3}", "Row 7: the 8 in a line of 10"},
      {"{3}{3}{1}", "10107"},
      {"{4} has no value, {0} is no placeholder", "{4} has no value, {0} is no placeholder"},
      {"{1", "{1"},
      {"{", "{"},
      {"{12}", "{12}"},
      {"{{1}}", "{7}"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizationManager::Fill(c.text, v), c.want) << c.text;
  EXPECT_EQ(LocalizationManager::Fill("{1} and {2}", {}), "{1} and {2}");
}

}  // namespace
}  // namespace tess::testing
