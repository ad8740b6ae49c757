// The solved-picture reveal and the picture store: the order the cells are painted in, the
// waits, the colours, the stored picture and how stored pictures load back.
#include <gtest/gtest.h>

#include "engine/animator.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "board/grid_system.h"
#include "board/puzzle_screenshot.h"
#include "content/art_codes.h"
#include "engine/animator.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "progress/puzzle_complete_ui.h"
#include "tests/board/win_session.h"

namespace tess::testing {
namespace {

namespace fs = std::filesystem;

TEST(RevealOrder, FiveByFivePaintsNineDiagonalsFromTheTopLeft) {
  const auto order = GameManager::RevealOrder(5);
  ASSERT_EQ(order.size(), 9u);
  std::vector<size_t> sizes;
  for (auto& d : order) sizes.push_back(d.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3, 4, 5, 4, 3, 2, 1}));
  EXPECT_EQ(order[0], (std::vector<int>{0}));
  EXPECT_EQ(order[1], (std::vector<int>{1, 5}));
  EXPECT_EQ(order[4], (std::vector<int>{4, 8, 12, 16, 20}));
  EXPECT_EQ(order[5], (std::vector<int>{9, 13, 17, 21}));
  EXPECT_EQ(order.back(), (std::vector<int>{24}));
}

TEST(RevealOrder, EverySizePaintsEachCellOnceAlongItsAntiDiagonalTopDown) {
  for (int n : {5, 10, 15, 20, 25}) {
    SCOPED_TRACE(n);
    const auto order = GameManager::RevealOrder(n);
    ASSERT_EQ(order.size(), static_cast<size_t>(2 * n - 1));  // 49 diagonals, so 49 waits, on 25 x 25
    std::set<int> seen;
    for (size_t d = 0; d < order.size(); ++d) {
      int lastRow = -1;
      for (int i : order[d]) {
        EXPECT_EQ(i / n + i % n, static_cast<int>(d)) << "child " << i;
        EXPECT_GT(i / n, lastRow);
        lastRow = i / n;
        EXPECT_TRUE(seen.insert(i).second) << "child " << i << " painted twice";
      }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n * n));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), n * n - 1);
  }
}

class RevealTest : public WinSession {
 protected:
  static WinPuzzle Full(int n, std::string name = "Pic") {
    return {std::move(name), std::vector<std::string>(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '1')), {}, ""};
  }
  int PaintedCells() {
    int painted = 0;
    for (auto& child : gm().currentActiveGrid->Children())
      if (const auto& colour = child->GetComponent<Cell>()->colorFul_img; colour && colour->activeSelf()) ++painted;
    return painted;
  }
  std::string PicturePath(const std::string& name) { return PuzzleScreenshot::PicturePath(name); }
};

// One diagonal per wait, and the capture after the wait that follows the last diagonal: 49 waits
// of 0.03125 s on a 25 x 25 board, each resuming on the first 60 Hz frame after it (2 frames).
TEST_F(RevealTest, TwentyFiveByTwentyFiveRevealsOneDiagonalPerWaitAndCapturesAfterFortyNine) {
  LoadSet("Big", "WM1", {Full(25)});
  Play(0);
  Solve();
  ASSERT_TRUE(gm().hasGameWon());
  const auto order = GameManager::RevealOrder(25);
  std::vector<int> expectedCounts;
  int running = 0;
  for (auto& d : order) expectedCounts.push_back(running += static_cast<int>(d.size()));

  std::vector<int> counts{PaintedCells()};
  int framesToCapture = 0;
  for (int frame = 1; frame <= 200 && !gm().screenshotSystem_Obj->activeSelf(); ++frame) {
    engine.Tick();
    if (PaintedCells() != counts.back()) counts.push_back(PaintedCells());
    framesToCapture = frame;
  }
  ASSERT_TRUE(gm().screenshotSystem_Obj->activeSelf());
  EXPECT_EQ(counts, expectedCounts);  // the first diagonal is painted as the win happens
  EXPECT_EQ(framesToCapture, 49 * 2);
}

// With reduced motion there is no wipe: the whole picture as the win happens, the capture
// about the wipe's time later.
TEST_F(RevealTest, WithReducedMotionTheWholePictureShowsAtOnce) {
  struct Reduced {
    Reduced() { eng::Animator::reducedMotion = true; }
    ~Reduced() { eng::Animator::reducedMotion = false; }
  } reduced;
  LoadSet("Big", "WM1", {Full(25)});
  Play(0);
  Solve();
  ASSERT_TRUE(gm().hasGameWon());
  EXPECT_EQ(PaintedCells(), 25 * 25);
  int framesToCapture = 0;
  for (int frame = 1; frame <= 200 && !gm().screenshotSystem_Obj->activeSelf(); ++frame) {
    engine.Tick();
    framesToCapture = frame;
  }
  EXPECT_TRUE(gm().screenshotSystem_Obj->activeSelf());
  EXPECT_NEAR(framesToCapture, 92, 2);  // one wait of 49 x 0.03125 s at 60 Hz
}

TEST_F(RevealTest, PaintsBoardAndPictureGridWithTheStyleSpriteAndShade) {
  // AB is one step after AA (sprite 0 at 0.875), VZ three after VW; ZZ, WA, lower case and
  // codes below the table do not resolve and paint white.
  LoadSet("Codes", "WM2", {{"Pic", {"11111", "11111", "11111", "11111", "00000"},
                            {"AA AE AB VW VZ", "AA AA AA AA AA", "AA AA AA AA AA", "AA AA AA AA AA", "ZZ WA aa @A AA"}, ""}});
  Play(0);
  Solve();
  ASSERT_TRUE(gm().hasGameWon());
  // Up to the last diagonal, before the capture takes the picture grid away.
  for (int frame = 0; frame < 30 && PaintedCells() < 25; ++frame) engine.Tick();
  ASSERT_EQ(PaintedCells(), 25);
  eng::Object* pictureGrid = gm().gridForScreenshot_Holder.Get();
  ASSERT_NE(pictureGrid, nullptr);
  struct Case {
    int child;
    int sprite;  // -1: none
    float shade;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 1}, {1, 1, 1}, {2, 0, 0.875f}, {3, 142, 1}, {4, 142, 0.625f},
                                         {20, -1, 1}, {21, -1, 1}, {22, -1, 1}, {23, -1, 1}, {24, 0, 1}}) {
    SCOPED_TRACE("child " + std::to_string(c.child));
    Cell* cell = gm().currentActiveGrid->GetChild(static_cast<size_t>(c.child))->GetComponent<Cell>();
    eng::Image* onBoard = cell->colorFul_img->GetComponent<eng::Image>();
    ASSERT_TRUE(pictureGrid->GetChild(0));
    eng::Image* inPicture = pictureGrid->GetChild(0)->GetChild(static_cast<size_t>(c.child))->GetComponent<eng::Image>();
    const eng::SpritePtr want = c.sprite < 0 ? nullptr : gm().colorfulSprites_WM2.at(static_cast<size_t>(c.sprite));
    EXPECT_TRUE(cell->colorFul_img->activeSelf());  // empty cells of the solution are painted too
    for (eng::Image* image : {onBoard, inPicture}) {
      EXPECT_EQ(image->sprite, want);
      EXPECT_EQ(image->color, (eng::Color{c.shade, c.shade, c.shade, 1}));
    }
  }
}

TEST_F(RevealTest, StyleThatNamesNothingRevealsAndStoresAnAllWhitePicture) {
  for (const char* style : {"WM8", "wm1"}) {
    SCOPED_TRACE(style);
    LoadSet(std::string("NoStyle") + style, style, {Full(5)});
    Play(0);
    Solve();
    FinishReveal();
    for (auto& child : gm().currentActiveGrid->Children()) {
      eng::Image* image = child->GetComponent<Cell>()->colorFul_img->GetComponent<eng::Image>();
      EXPECT_EQ(image->sprite, nullptr);
      EXPECT_EQ(image->color, eng::Color::White());
    }
    auto picture = eng::png::ReadFile(PicturePath(std::string("NoStyle") + style + "_Pic"), 3);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(std::all_of(picture->pixels.begin(), picture->pixels.end(), [](uint8_t v) { return v == 255; }));
    PuzzleComplete_UI::instance->OnClick_CONTINUE_Btn();
    engine.RunSeconds(0.5);
  }
}

// The capture is 256 x 256 RGB, cell (r, c) of an n x n board covering its n-th of the picture,
// each cell the centre colour of its sprite in its shade.
TEST_F(RevealTest, StoredPictureIs256SquareRgbWithEachCellInItsColour) {
  std::vector<std::string> art;
  for (int r = 0; r < 5; ++r) {
    std::string line;
    for (int c = 0; c < 5; ++c) line += ArtCodes::CodeOf(r * 28 + c * 5) + " ";
    art.push_back(line);
  }
  art[4] = "AB AC AD BA AA";  // shades of sprite 0 and 6
  LoadSet("Capture", "WM1", {{"Pic", {"11111", "11111", "11111", "11111", "11111"}, art, ""}});
  Play(0);
  Solve();
  FinishReveal();
  const std::string path = PicturePath("Capture_Pic");
  auto bytes = eng::files::ReadFile(path);
  ASSERT_TRUE(bytes);
  ASSERT_GT(bytes->size(), 26u);
  EXPECT_EQ(static_cast<uint8_t>((*bytes)[25]), 2) << "PNG colour type: RGB without alpha";
  auto picture = eng::png::Decode(*bytes, 3);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 256);
  ASSERT_EQ(picture->height, 256);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
      Cell* cell = gm().CellAt(r, c);
      auto resolved = ArtCodes::Resolve(std::string("WM1"), cell->cellColorCode);
      ASSERT_TRUE(resolved);
      const eng::Sprite& sprite = *gm().colorfulSprites_WM1.at(static_cast<size_t>(resolved->index));
      const uint32_t want = sprite.At(sprite.width / 2, sprite.height / 2);
      const int x = c * 256 / 5 + 256 / 10, y = r * 256 / 5 + 256 / 10;
      const uint8_t* px = &picture->pixels[(static_cast<size_t>(y) * 256 + x) * 3];
      for (int ch = 0; ch < 3; ++ch) {
        const float expected = static_cast<float>((want >> (16 - 8 * ch)) & 0xFF) * resolved->shade;
        EXPECT_NEAR(px[ch], expected, 3.0) << "channel " << ch;
      }
    }
}

// The first solve writes the picture; a later solve keeps the file as it is and shows it.
TEST_F(RevealTest, PictureIsWrittenOnceAndASecondSolveShowsTheStoredOne) {
  LoadSet("Twice", "WM1", {Full(5)});
  Play(0);
  Solve();
  FinishReveal();
  const std::string path = PicturePath("Twice_Pic");
  ASSERT_TRUE(eng::files::Exists(path));
  ASSERT_NE(GridSystem::instance->finalImage->sprite, nullptr);
  EXPECT_EQ(gm().gridForScreenshot_Holder.Get(), nullptr);  // the picture grid went with the capture
  ASSERT_NE(PuzzleComplete_UI::instance.Get(), nullptr);
  EXPECT_EQ(PuzzleComplete_UI::instance->puzzleNameText->text, "Pic");

  // Someone else's picture in its place (say, from an earlier version): kept, and shown.
  eng::png::Image black{256, 256, 3, std::vector<uint8_t>(256 * 256 * 3, 0)};
  ASSERT_TRUE(eng::png::WriteFile(path, black));
  const auto before = eng::files::ReadFile(path);
  PuzzleComplete_UI::instance->OnClick_CONTINUE_Btn();
  engine.RunSeconds(0.5);
  Play(0);
  Solve();
  FinishReveal();
  EXPECT_EQ(eng::files::ReadFile(path), before);
  const eng::SpritePtr shown = GridSystem::instance->finalImage->sprite;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->At(128, 128), 0xFF000000u);
}

// A crash in the middle of an earlier write leaves at most a temporary file beside the picture,
// never a cut-short picture under its own name: the next solve writes it whole.
TEST_F(RevealTest, LeftoverTemporaryFileDoesNotStopTheWrite) {
  fs::create_directories(PuzzleScreenshot::PictureDirectory());
  const std::string path = PicturePath("Crash_Pic");
  ASSERT_TRUE(eng::files::WriteFileAtomic(path + ".tmp4242", "\x89PNG\r\n\x1a\n half"));
  LoadSet("Crash", "WM1", {Full(5)});
  Play(0);
  Solve();
  FinishReveal();
  auto picture = eng::png::ReadFile(path, 3);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 256);
  for (auto& entry : fs::directory_iterator(PuzzleScreenshot::PictureDirectory()))
    if (entry.path().filename() != "Crash_Pic.png.tmp4242") {
      EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
    }
}

// Set and puzzle names are content: whatever they hold, the picture stays in PuzzleImages.
TEST_F(RevealTest, PictureNamesFromContentStayInsideThePictureFolder) {
  LoadSet("../../escape", "WM1", {Full(5, "a/b\\c\x01..")});
  Play(0);
  Solve();
  FinishReveal();
  std::vector<std::string> files;
  for (auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir.path()).string());
  int pictures = 0;
  for (auto& f : files) {
    if (f.find(".png") == std::string::npos) continue;
    ++pictures;
    EXPECT_EQ(fs::path(f).parent_path(), fs::path("PuzzleImages")) << f;
  }
  EXPECT_EQ(pictures, 1);
  EXPECT_FALSE(fs::exists(fs::path(dir.path()).parent_path().parent_path() / "escape_a"));
  EXPECT_NE(PuzzleScreenshot::LoadPuzzleImage("../../escape_a/b\\c\x01.."), nullptr);
}

// A bomb, grid reveal or hint still running when the last cell wins leaves the revealed board as
// the win found it.
TEST_F(RevealTest, PowerUpsAndHintsRunningAtTheWinChangeNoCell) {
  std::vector<std::string> rows;
  for (int r = 0; r < 10; ++r) rows.push_back(r % 2 ? "0000000000" : "1111111111");
  struct Case {
    const char* what;
    std::function<void()> start;
  };
  const std::vector<Case> cases{{"bomb", [&] { gm().Bomb_PowerUp(); }},
                                {"grid reveal", [&] { gm().Use_Grid_PowerUp(); }},
                                {"hint on a row of blanks", [&] { gm().UseHint(9, true); }}};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSet("Busy" + std::to_string(round++), "WM1", {{"Pic", rows, {}, ""}});
    Play(0);
    for (int r = 0; r < 10; r += 2)
      for (int col = 0; col < 10; ++col)
        if (r != 8 || col != 9) gm().CellAt(r, col)->SetDisplayImageForTest("blue");
    c.start();
    gm().CellAt(8, 9)->SetDisplayImageForTest("blue");  // the win
    ASSERT_TRUE(gm().hasGameWon());
    std::vector<CURRENT_STATUS> atWin;
    for (int i = 0; i < 100; ++i) atWin.push_back(gm().CellAt(i / 10, i % 10)->currentStatus);
    engine.RunSeconds(1.5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(gm().CellAt(i / 10, i % 10)->currentStatus, atWin[i]) << "cell " << i;
    FinishReveal();
    ASSERT_NE(PuzzleComplete_UI::instance.Get(), nullptr);
    PuzzleComplete_UI::instance->OnClick_CONTINUE_Btn();
    engine.RunSeconds(0.5);
  }
}

class LoadPuzzleImageTest : public WinSession {
 protected:
  void Store(const std::string& fileName, uint8_t grey, int side = 256) {
    fs::create_directories(PuzzleScreenshot::PictureDirectory());
    eng::png::Image image{side, side, 3, std::vector<uint8_t>(static_cast<size_t>(side) * side * 3, grey)};
    ASSERT_TRUE(eng::png::WriteFile(eng::files::Join(PuzzleScreenshot::PictureDirectory(), fileName), image));
  }
  static int Grey(const eng::SpritePtr& s) { return s ? static_cast<int>(s->At(0, 0) & 0xFF) : -1; }
};

TEST_F(LoadPuzzleImageTest, ModePrefixIsRemovedOnceFromTheStart) {
  Store("Animals_Cat.png", 10);
  Store("Medium Fruits_Apple.png", 20);
  Store("Set_Easy_Cat.png", 30);
  Store("Easy Peasy_Cat.png", 40);
  struct Case {
    const char* name;
    int grey;  // -1: no sprite
  };
  for (const Case& c : std::vector<Case>{{"Animals_Cat", 10},
                                         {"Easy_Animals_Cat", 10},
                                         {"Tutorial_Animals_Cat", 10},
                                         {"Medium_Animals_Cat", 10},
                                         {"Hard_Animals_Cat", 10},
                                         {"Easy_Medium Fruits_Apple", 20},
                                         {"Medium Fruits_Apple", 20},
                                         {"Easy_Set_Easy_Cat", 30},  // only the leading prefix goes
                                         {"Set_Easy_Cat", 30},
                                         {"Easy Peasy_Cat", 40},      // a mode word without "_" is a name
                                         {"Hard_Easy Peasy_Cat", 40},
                                         {"easy_Animals_Cat", -1},    // prefixes are case-sensitive
                                         {"Missing_Puzzle", -1}}) {
    SCOPED_TRACE(c.name);
    const eng::SpritePtr sprite = PuzzleScreenshot::LoadPuzzleImage(c.name);
    EXPECT_EQ(Grey(sprite), c.grey);
    if (sprite) {
      EXPECT_EQ(sprite->width, 256);
      EXPECT_EQ(sprite->height, 256);
      EXPECT_EQ(sprite->At(255, 255) >> 24, 0xFFu);
    }
  }
  eng::Log::Clear();
  EXPECT_EQ(PuzzleScreenshot::LoadPuzzleImage("Nothing_Here"), nullptr);
  EXPECT_TRUE(eng::Log::Contains("File not found"));
}

TEST_F(LoadPuzzleImageTest, DamagedForeignOrOversizedFilesLoadAsNoPicture) {
  Store("Good_Pic.png", 99);
  const std::string good = *eng::files::ReadFile(PuzzleScreenshot::PicturePath("Good_Pic"));
  Store("Big_Pic.png", 50, 512);
  struct Case {
    const char* name;
    std::string bytes;  // empty: left as Store wrote it
  };
  const std::vector<Case> cases{
      {"Truncated_Pic", good.substr(0, good.size() / 2)},
      {"Header_Pic", good.substr(0, 8)},
      {"Empty_Pic", std::string()},
      {"Text_Pic", "this is not a picture\n"},
      {"Jpeg_Pic", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(200, 'x')},
      {"Flipped_Pic", [&] {
         std::string b = good;
         for (size_t i = 40; i < b.size() - 12; i += 7) b[i] = static_cast<char>(b[i] ^ 0x5A);
         return b;
       }()},
      {"Big_Pic", ""},
  };
  for (const Case& c : cases)
    if (std::string(c.name) != "Big_Pic") {
      ASSERT_TRUE(eng::files::WriteFileAtomic(PuzzleScreenshot::PicturePath(c.name), c.bytes));
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Log::Clear();
    EXPECT_EQ(PuzzleScreenshot::LoadPuzzleImage(c.name), nullptr);
    EXPECT_TRUE(eng::Log::Contains("shown as none"));
  }
  EXPECT_EQ(Grey(PuzzleScreenshot::LoadPuzzleImage("Good_Pic")), 99);
}

}  // namespace
}  // namespace tess::testing
