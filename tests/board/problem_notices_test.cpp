// The player is told, once per run and on screen, when progress is not being saved or the
// game's content is missing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_registry.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/resources.h"
#include "progress/model/coin_manager.h"
#include "shell/notice_ui.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

namespace fs = std::filesystem;

// Runs the game against an in-memory store and checks what the notice on screen says. Each test
// sets up its trouble in the store or in the resources, starts the scene and reads title and
// message back as one string. The engine borrows the store and the resources through raw pointers,
// so both have to outlive it. Reloading the scene on the same engine counts as the same run.
class Notices : public ::testing::Test {
 protected:
  // Store and resources are handed over before the scene loads, so the first frames already see
  // them. Null resources leave the engine with its own.
  void Start(eng::Resources* resources = nullptr) {
    engine = std::make_unique<eng::Engine>();
    engine->SetStore(&store);
    if (resources) engine->SetResources(resources);
    RegisterGame(*engine);
    engine->LoadSceneNow("Game");
    engine->RunFrames(2);
  }
  // Joins title and message as "title | message", so one search can span both. A notice that is
  // closing reads as "", the same as none at all.
  std::string Shown() {
    Notice_UI* n = Notice_UI::instance.Get();
    if (!n || n->IsClosing()) return "";
    return n->title_text->text + " | " + n->message_text->text;
  }
  void Close() {
    if (Notice_UI* n = Notice_UI::instance.Get()) n->OnBackButtonPressed();
    engine->RunFrames(30);
  }
  // Declared before the engine because members are destroyed in reverse order: the engine goes
  // first, while its store pointer is still valid.
  eng::MemoryStore store;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(Notices, AStoreThatDoesNotSaveIsToldOnceAcrossReloads) {
  store.SetSaveProblem("the disk holding /data is full");
  Start();
  EXPECT_NE(Shown().find("Progress is not being saved | "), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("the disk holding /data is full"), std::string::npos) << Shown();
  Close();
  EXPECT_EQ(Shown(), "");
  engine->LoadSceneNow("Game");
  engine->RunFrames(2);
  EXPECT_EQ(Shown(), "");
}

TEST_F(Notices, AProblemThatArisesDuringPlayIsToldWhenItArises) {
  Start();
  EXPECT_EQ(Shown(), "");
  store.SetSaveProblem("the store /data/prefs.sqlite is read-only");
  engine->Tick();
  EXPECT_NE(Shown().find("is read-only"), std::string::npos) << Shown();
}

TEST_F(Notices, MissingConstantsAndNoPuzzleSetsAreTold) {
  tess::testing::TempDir tmpl_dir;
  ASSERT_FALSE(tmpl_dir.path().empty());
  const std::string tmpl = tmpl_dir.path();
  eng::Resources empty(tmpl);
  // Drops earlier log lines, so the match below can only come from this start.
  eng::Log::Clear();
  Start(&empty);
  EXPECT_NE(Shown().find("The game's constants are missing"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("No puzzle sets were found in " + tmpl), std::string::npos) << Shown();
  EXPECT_TRUE(eng::Log::Contains("No puzzles: No puzzle sets were found"));
  // The engine points at the local resources, which end with this body, while the fixture would
  // keep the engine longer.
  engine.reset();
}

// Constants without their starting amounts load no wallet: told as the missing file is, and the
// counters show what the store holds rather than a wallet of nothing.
TEST_F(Notices, ConstantsWithoutStartingAmountsAreToldAndNoEmptyWalletShows) {
  // mkdtemp overwrites the six X's in place, so this string then holds the real folder name.
  std::string tmpl = (fs::temp_directory_path() / "tess-notice-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const std::string shipped = std::string(TESS_TEST_DIR) + "/../assets";
  fs::copy(shipped, tmpl, fs::copy_options::recursive);
  std::string constants = eng::files::ReadFile(tmpl + "/constants.xml").value_or("");
  const size_t at = constants.find("<starting_currency");
  ASSERT_NE(at, std::string::npos);
  // Cuts the whole element, its "/>" included: with a start at 100 and "/>" at 140, 42 characters
  // go.
  constants.erase(at, constants.find("/>", at) + 2 - at);
  ASSERT_TRUE(eng::files::WriteFileAtomic(tmpl + "/constants.xml", constants));
  store.SetInt("isGameStartedFirstTime", 0);
  // Three different amounts, so a counter showing the wrong currency fails the test.
  store.SetInt("coins_InGame", 1095);
  store.SetInt("gems_InGame", 4);
  store.SetInt("stars_InGame", 3);
  eng::Resources halfThere(tmpl);
  Start(&halfThere);
  EXPECT_NE(Shown().find("The game's constants are missing | The reward constants in " + tmpl +
                         " have no starting amounts"),
            std::string::npos)
      << Shown();
  CoinManager* wallet = CoinManager::instance.Get();
  ASSERT_TRUE(wallet);
  EXPECT_EQ(wallet->coinsText->text, "1095");
  EXPECT_EQ(wallet->gemsText->text, "4");
  EXPECT_EQ(wallet->starsText->text, "3");
  EXPECT_EQ(store.GetInt("coins_InGame"), 1095);
  engine.reset();
  // With an error code, a failed removal doesn't throw.
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}

TEST_F(Notices, AHealthyStartShowsNothing) {
  Start();
  EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace tess::testing
