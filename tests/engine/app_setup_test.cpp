// The data directory guard, safe file names and the PNG codec.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/data_directory.h"
#include "engine/files.h"
#include "engine/png_codec.h"
#include "tests/helpers/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks how a data directory is claimed and emptied, how file names are made safe, how PNG images
// survive a round trip, and how the built game answers its command line. Tests on this fixture get
// a fresh temporary root each and build their folders beneath it, so none sees another's files.
// The directory tests call the engine directly and then look at what is left on disk. The last
// tests start the game as a separate process through RunGame, so they can judge it only by exit
// code, printed output and the files it leaves.
class DataDirTest : public ::testing::Test {
 protected:
  tess::testing::TempDir temp_;  // removed after TearDown

  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    root = temp_.path();
  }
  void TearDown() override {
    // With an error_code, a failure to change permissions is dropped instead of thrown out of the
    // teardown.
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, ec);  // so that the folder can go
  }
  std::string root;
};

TEST_F(DataDirTest, FreshDataEmptiesOnlyTheGamesOwnFolders) {
  std::string dir = root + "/data", error;
  ASSERT_TRUE(eng::DataDirectory::Prepare(dir, true, error)) << error;  // not there yet
  ASSERT_TRUE(eng::files::WriteFileAtomic(dir + "/PuzzleImages/Set_Cat.png", "x"));
  ASSERT_TRUE(eng::files::WriteFileAtomic(dir + "/prefs.sqlite", "x"));
  // A link inside is removed, not followed.
  ASSERT_TRUE(eng::files::WriteFileAtomic(root + "/outside.txt", "keep"));
  // The link's target lies outside dir, so an emptying that followed links would destroy
  // outside.txt, which is read back below.
  fs::create_symlink(root + "/outside.txt", dir + "/link");
  ASSERT_TRUE(eng::DataDirectory::Prepare(dir, false, error)) << error;
  EXPECT_TRUE(eng::files::Exists(dir + "/prefs.sqlite"));  // not fresh: kept
  ASSERT_TRUE(eng::DataDirectory::Prepare(dir, true, error)) << error;
  std::set<std::string> left;
  for (auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
  // Comparing the whole set shows that the subfolder, the preferences file and the link all went,
  // and that the marker stayed or was written again.
  EXPECT_EQ(left, std::set<std::string>{eng::DataDirectory::kMarker});
  EXPECT_EQ(eng::files::ReadFile(root + "/outside.txt"), "keep");

  // A folder that is not the game's keeps every file.
  std::string other = root + "/home";
  // This folder never went through Prepare, so it carries no marker and the fresh run must refuse
  // it.
  ASSERT_TRUE(eng::files::WriteFileAtomic(other + "/thesis.txt", "precious"));
  EXPECT_FALSE(eng::DataDirectory::Prepare(other, true, error));
  EXPECT_NE(error.find("refusing to empty"), std::string::npos) << error;
  EXPECT_EQ(eng::files::ReadFile(other + "/thesis.txt"), "precious");
}

// A plain run in a folder that already holds someone's files must not claim it, or the next
// --fresh-data would empty it; a kill halfway through --fresh-data keeps the claim.
TEST_F(DataDirTest, OnlyFoldersTheGameMadeOrFoundEmptyAreClaimed) {
  struct Case {
    const char* name;
    bool create;        // the folder exists before the first run
    const char* file;   // and holds this file, or nothing
    bool claimed;
  };
  const Case cases[] = {
      {"made by the game", false, nullptr, true},
      {"found empty", true, nullptr, true},
      {"found holding files", true, "thesis.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = root + "/" + c.name, error;
    if (c.create) fs::create_directories(dir);
    if (c.file) {
      ASSERT_TRUE(eng::files::WriteFileAtomic(dir + "/" + c.file, "precious"));
    }
    // Starts as true so that the check for false proves Prepare wrote the answer.
    bool usedBefore = true;
    ASSERT_TRUE(eng::DataDirectory::Prepare(dir, false, error, &usedBefore)) << error;
    EXPECT_FALSE(usedBefore);
    EXPECT_EQ(eng::files::Exists(dir + "/" + eng::DataDirectory::kMarker), c.claimed);
    // From here every case holds a file, so being empty no longer tells them apart; only the
    // marker left by the first run does. The unclaimed folder must therefore still report no
    // earlier use, and refuse to be emptied.
    ASSERT_TRUE(eng::files::WriteFileAtomic(dir + "/prefs.sqlite", "x"));
    ASSERT_TRUE(eng::DataDirectory::Prepare(dir, false, error, &usedBefore)) << error;
    EXPECT_EQ(usedBefore, c.claimed);
    EXPECT_EQ(eng::DataDirectory::Prepare(dir, true, error), c.claimed) << error;
    if (c.file) {
      EXPECT_EQ(eng::files::ReadFile(dir + "/" + c.file), "precious");
    }
  }
}

TEST_F(DataDirTest, AFreshRunKilledHalfwayLeavesAFolderTheNextFreshRunKnows) {
  std::string dir = root + "/data", error;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(eng::DataDirectory::Prepare(dir, false, error)) << error;
    // Many files stretch the emptying out, and the kill comes round * 150 microseconds after the
    // fork, from 0 up to 1350, so that it can land at different points of the work.
    for (int i = 0; i < 400; ++i) {
      std::ofstream(dir + "/f" + std::to_string(i)) << "x";
    }
    pid_t pid = ::fork();
    if (pid == 0) {
      // The child leaves through _exit, which runs no destructors or exit handlers; a normal
      // return would carry on with the tests and remove the parent's temporary folder.
      std::string e;
      eng::DataDirectory::Prepare(dir, true, e);
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(round * 150));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child has been reaped by now, so nothing else is deleting in dir. If emptying removed
    // the marker before the other files, a kill in between would leave a folder that this call
    // refuses.
    ASSERT_TRUE(eng::DataDirectory::Prepare(dir, true, error)) << error;
    std::set<std::string> left;
    for (auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
    ASSERT_EQ(left, std::set<std::string>{eng::DataDirectory::kMarker});
  }
}

TEST_F(DataDirTest, AnEmptyNameIsRefused) {
  std::string error;
  EXPECT_FALSE(eng::DataDirectory::Prepare("", false, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(DataDirTest, TheDirectoryFollowsTheFlagThenThePlatform) {
  EXPECT_EQ(eng::DataDirectory::Choose("/given", eng::Platform::Editor), "/given");
  // An empty flag counts as no choice, and the platform then decides.
  EXPECT_EQ(eng::DataDirectory::Choose("", eng::Platform::Editor), eng::DataDirectory::ApplicationDataDirectory());
  EXPECT_EQ(fs::path(eng::DataDirectory::ApplicationDataDirectory()).filename(), "data");
  EXPECT_EQ(eng::DataDirectory::Choose("", eng::Platform::Android), eng::files::DefaultDataDirectory());
}

TEST(SafeFileName, OrdinaryNamesStayAndDangerousOnesCannotLeaveTheFolder) {
  for (const char* name : {"Animals_Cat", "Big Cat", "01_Animals_Fox (2)", "Été", "a.b"})
    EXPECT_EQ(eng::files::SafeFileName(name), name);
  // The explicit length of 5 keeps the zero byte and the x after it; converting the bare literal
  // would stop at "nul".
  const std::vector<std::string> risky = {"../prefs", "..", ".", "a/b", "a\\b", "/abs", std::string("nul\0x", 5),
                                          "tab\there", "line\nbreak", "%2F", "a:b", ".hidden", ""};
  std::set<std::string> mapped;
  for (const std::string& name : risky) {
    std::string safe = eng::files::SafeFileName(name);
    EXPECT_FALSE(safe.empty());
    EXPECT_EQ(safe.find('/'), std::string::npos) << safe;
    EXPECT_EQ(safe.find('\\'), std::string::npos) << safe;
    EXPECT_NE(safe.front(), '.') << safe;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would fail
    // the comparison.
    for (char c : safe) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << safe;
    mapped.insert(safe);
  }
  // Distinct names stay distinct, including a name that looks like an escape of another.
  mapped.insert(eng::files::SafeFileName("a/b"));
  // The second "a/b" must map to the same name as the first and so add nothing, leaving one entry
  // for each risky name.
  EXPECT_EQ(mapped.size(), risky.size());
  EXPECT_NE(eng::files::SafeFileName("a/b"), eng::files::SafeFileName("a%2Fb"));
}

TEST(PngCodec, RoundTripsAndRefusesOversizedImages) {
  for (int channels : {3, 4}) {
    eng::png::Image img;
    img.width = 7;
    img.height = 5;
    img.channels = channels;
    // Since 37 is odd, the products repeat modulo 256 only after 256 steps. The largest image has
    // 7 * 5 * 4 = 140 bytes, so all its bytes differ and swapped rows or channels would show.
    for (int i = 0; i < 7 * 5 * channels; ++i) img.pixels.push_back(static_cast<uint8_t>(i * 37));
    auto bytes = eng::png::Encode(img);
    ASSERT_TRUE(bytes);
    auto back = eng::png::Decode(*bytes, channels);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, img.pixels);
    // The limit is inclusive: 6 refuses an image 7 wide, 7 accepts it.
    EXPECT_FALSE(eng::png::Decode(*bytes, channels, 6));  // wider than allowed
    EXPECT_TRUE(eng::png::Decode(*bytes, channels, 7));
    EXPECT_FALSE(eng::png::Decode(bytes->substr(0, bytes->size() / 2), channels));
  }
  eng::png::Image inconsistent;
  inconsistent.width = 4;
  inconsistent.height = 4;
  // A 4 by 4 image needs at least 16 bytes even with one channel, so 3 can never match.
  inconsistent.pixels.resize(3);
  EXPECT_FALSE(eng::png::Encode(inconsistent));
  EXPECT_FALSE(eng::png::Decode("not a png"));
}

// ---- the executable ----

struct Outcome {
  // The exit code, or -1 if the game could not be started or did not exit normally, for instance
  // when a signal ended it.
  int code;
  std::string output;
};

Outcome RunGame(const std::string& args) {
  // The dummy drivers let SDL run without a display or sound device, and 2>&1 puts error messages
  // into the same captured text. The shell splits args at spaces, so paths passed in must not
  // contain any.
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + TESS_GAME_EXE + " " + args + " 2>&1";
  Outcome out{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  // Output is drained to its end before pclose, as a full pipe would block the game while pclose
  // waits for it.
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.output.append(buf.data(), n);
  int status = ::pclose(p);
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST_F(DataDirTest, TheGameReportsScriptsLineByLine) {
  struct Case {
    const char* script;
    int code;
    const char* output;
  };
  // Exit code 0 means the script held, 1 that an expectation failed, 2 that the script could not
  // be parsed. The ":2:" is the script line at fault, and matching by substring leaves out
  // whatever is printed before it.
  const Case cases[] = {
      {"frames 2\nexpect file prefs.sqlite exists\n", 0, "every expectation held"},
      {"frames 2\nexpect file nothing.txt exists\nframes 1\n", 1,
       ":2: expect file nothing.txt exists: expected file nothing.txt exists, saw it is absent"},
      {"frames 2\nfrmaes 3\n", 2, ":2: frmaes 3: syntax error: unknown command \"frmaes\""},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string script = root + "/s" + std::to_string(i++) + ".script";
    ASSERT_TRUE(eng::files::WriteFileAtomic(script, c.script));
    // The cases share one data directory, so --fresh-data keeps files of an earlier run from
    // meeting a later expectation.
    Outcome o = RunGame("--headless --fresh-data --data-dir " + root + "/data --script " + script);
    EXPECT_EQ(o.code, c.code) << o.output;
    EXPECT_NE(o.output.find(c.output), std::string::npos) << o.output;
  }
  EXPECT_EQ(RunGame("--version").output, std::string("tessellane ") + TESS_VERSION + "\n");
  Outcome help = RunGame("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--open-puzzle FOLDER/SET PUZZLE"), std::string::npos);
  EXPECT_EQ(RunGame("--platform windows").code, 2);
  std::string shot = root + "/first.png";
  Outcome s = RunGame("--headless --data-dir " + root + "/data --screenshot " + shot);
  EXPECT_EQ(s.code, 0) << s.output;
  auto img = eng::png::ReadFile(shot, 3);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 540);
  EXPECT_EQ(img->height, 960);
}

// --open-puzzle naming what is not there, or what would leave the assets folder, stops the run
// with exit code 2 and says why; nothing is written to the data directory.
TEST_F(DataDirTest, OpenPuzzleRefusesMissingAndUnsafeNames) {
  struct Case {
    const char* args;
    const char* says;
  };
  // The second name begins with a plain folder and climbs out only afterwards, so looking at the
  // start of the path would not be enough. The last two tell a missing set from a missing puzzle
  // in a set that exists.
  const Case cases[] = {
      {"--open-puzzle ../../etc/passwd Cat", "is unsafe"},
      {"--open-puzzle Easy_Levels/../../x Cat", "is unsafe"},
      {"--open-puzzle Easy_Levels/No_Such_Set Cat", "no such resource"},
      {"--open-puzzle Easy_Levels/01_First_Steps No_Such_Puzzle", "no puzzle \"No_Such_Puzzle\""},
  };
  for (const Case& c : cases) {
    Outcome o = RunGame(std::string("--headless --data-dir ") + root + "/data " + c.args);
    EXPECT_EQ(o.code, 2) << c.args << ": " << o.output;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << ": " << o.output;
  }
  // No run here may create the directory, so one look after the loop covers every case.
  EXPECT_FALSE(fs::exists(root + "/data"));
}

}  // namespace
