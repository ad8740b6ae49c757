// A game scene over an assets folder of the test's own: the shipped constants, and set files
// the test writes into the mode folders. A sound controller counts the clips it is asked for.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/png_codec.h"
#include "engine/resources.h"
#include "progress/list_pictures.h"
#include "app/game_registry.h"
#include "shell/sound_manager.h"
#include "tutorial/tutorial_manager.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {

class CountingClips : public SoundManager {
 public:
  int unlock = 0, button = 0;
  void Play_UNLOCK_Clip() override { ++unlock; }
  void Play_button_Clip() override { ++button; }
};

// One puzzle of a test set: a square of side n whose first row is filled.
struct PuzzleSpec {
  PuzzleSpec(std::string n, int s = 5, int d = 1, std::string a = {})
      : name(std::move(n)), size(s), difficulty(d), attributes(std::move(a)) {}
  std::string name;
  int size;
  int difficulty;
  std::string attributes;  // extra attributes as they stand in the file
};

inline std::string SetFile(const std::string& setName, const std::vector<PuzzleSpec>& puzzles) {
  std::string xml = "<?xml version=\"1.0\"?>\n<set name=\"" + setName + "\" art=\"WM1\">\n  <puzzleArr>\n";
  for (const PuzzleSpec& p : puzzles) {
    xml += "    <puzzle name=\"" + p.name + "\" difficulty=\"" + std::to_string(p.difficulty) + "\" " + p.attributes +
           ">\n      <grid>\n";
    for (int r = 0; r < p.size; ++r) xml += std::string(static_cast<size_t>(p.size), r == 0 ? '1' : '0') + "\n";
    xml += "      </grid>\n      <art>\n";
    for (int k = 0; k < p.size * p.size; ++k) xml += "AA ";
    xml += "\n      </art>\n    </puzzle>\n";
  }
  return xml + "  </puzzleArr>\n</set>\n";
}

class BrowseSession : public ::testing::Test {
 protected:
  eng::MemoryStore store;
  std::string assets, data;
  std::unique_ptr<eng::Resources> resources;
  std::unique_ptr<eng::Engine> engine;
  CountingClips* sound = nullptr;

  TempDir assetsDir_, dataDir_;  // removed after TearDown

  void SetUp() override {
    assets = assetsDir_.path();
    data = dataDir_.path();
    ASSERT_FALSE(assets.empty());
    ASSERT_FALSE(data.empty());
    auto constants = eng::files::ReadFile(std::string(TESS_TEST_DIR) + "/../assets/constants.xml");
    ASSERT_TRUE(constants);
    ASSERT_TRUE(eng::files::WriteFileAtomic(assets + "/constants.xml", *constants));
    for (const char* folder : {"Tutorials", "Easy_Levels", "Medium_Levels", "Hard_Levels"})
      eng::files::CreateDirectories(assets + "/" + folder);
    ListPictures::Forget();
  }
  void TearDown() override {
    engine.reset();
  }

  void WriteSet(const std::string& folder, const std::string& file, const std::string& setName,
                const std::vector<PuzzleSpec>& puzzles) {
    ASSERT_TRUE(eng::files::WriteFileAtomic(assets + "/" + folder + "/" + file + ".xml", SetFile(setName, puzzles)));
  }
  void WriteRaw(const std::string& folder, const std::string& file, const std::string& text) {
    ASSERT_TRUE(eng::files::WriteFileAtomic(assets + "/" + folder + "/" + file, text));
  }

  // A stored picture S_P (256 x 256, one colour), as a first solve leaves it.
  void StorePicture(const std::string& name, uint8_t shade = 120) {
    eng::png::Image picture;
    picture.width = picture.height = 256;
    picture.channels = 3;
    picture.pixels.assign(256 * 256 * 3, shade);
    eng::files::CreateDirectories(data + "/PuzzleImages");
    ASSERT_TRUE(eng::png::WriteFile(data + "/PuzzleImages/" + name + ".png", picture));
  }
  // The completed-puzzles record, read when the game scene starts.
  void WriteRecord(const std::string& lines) {
    ASSERT_TRUE(eng::files::WriteFileAtomic(data + "/completed_puzzle_names.txt", lines));
  }

  // Starts the game scene on the main menu.
  void StartGame() {
    engine = std::make_unique<eng::Engine>();
    resources = std::make_unique<eng::Resources>(assets);
    engine->SetStore(&store);
    engine->SetResources(resources.get());
    engine->SetDataDirectory(data);
    RegisterGame(*engine);
    engine->LoadSceneNow("Game");
    sound = engine->CreateRoot("TestSound")->AddComponent<CountingClips>();
    engine->Tick();
  }
  // Log lines containing `text` since the last eng::Log::Clear().
  static size_t LogCount(std::string_view text) {
    size_t n = 0;
    for (const std::string& line : eng::Log::Recent()) n += line.find(text) != std::string::npos;
    return n;
  }
  GameManager& gm() { return *GameManager::instance.Get(); }
  eng::Object* Find(const std::string& path) { return engine->Find(path); }
  // Presses a button as a finger would: it becomes the selected object, then it clicks.
  void Click(eng::Object& o) {
    engine->currentSelectedObject = &o;
    auto listeners = o.GetComponent<eng::Button>()->onClick.Listeners();
    for (auto& l : listeners) l.fn();
  }
};

}  // namespace tess::testing
