// Content the game cannot handle: prices out of range, names that cannot show, sides with no
// board, constants rows no lookup should meet, two sets of one name. The game leaves each out;
// the checker names each with its place.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <string>

#include "content/content_checker.h"
#include "content/content_error.h"
#include "content/content_limits.h"
#include "content/puzzle_container.h"
#include "content/puzzle_rewards.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "tests/helpers/temp_dir.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// A picture of side n as grid text: a leading newline, then one row per line with only row 0
// filled, so side 2 gives "\n11\n00\n". The newlines matter for the line numbers the tests expect.
std::string Grid(int n) {
  std::string g = "\n";
  for (int r = 0; r < n; ++r) g += std::string(static_cast<size_t>(n), r == 0 ? '1' : '0') + "\n";
  return g;
}

// Two characters for each cell, so side 5 gives 50; the art has to grow with the grid for a case
// to differ in its side alone.
std::string Art(int n) {
  std::string a;
  for (int i = 0; i < n * n; ++i) a += "AA";
  return a;
}

// The attributes go into the tag as they stand, so callers quote the values themselves. They must
// not pass difficulty, which is already written here and may not appear twice in one XML tag.
std::string PuzzleXml(const std::string& attributes, int side = 5) {
  return "<puzzle " + attributes + " difficulty=\"1\"><grid>" + Grid(side) + "</grid><art>" + Art(side) +
         "</art></puzzle>";
}

std::string SetXml(const std::string& name, const std::string& puzzles) {
  return "<set name=\"" + name + "\" art=\"WM1\"><puzzleArr>" + puzzles + "</puzzleArr></set>";
}

// Each case loads a set of one puzzle, so the outcome is either one puzzle kept and no message, or
// no puzzle and exactly one message. A case must therefore break a single rule.
TEST(ContentLimits, PuzzlesTheGameCannotHandleAreLeftOutWithTheirPlace) {
  struct Case {
    const char* attributes;
    int side;
    const char* why;  // empty: the puzzle stays
  };
  // One byte past the limit, next to a name exactly at it. The expected text spells out 65 and 64,
  // so a new limit means a new text too.
  const std::string longName(ContentLimits::kMaxNameLength + 1, 'n');
  const std::string longest(ContentLimits::kMaxNameLength, 'n');
  // These strings need names of their own: the cases keep only pointers from c_str(), which stay
  // valid just as long as the strings live unchanged.
  const std::string longAttr = "name=\"" + longName + "\"", longestAttr = "name=\"" + longest + "\"";
  // The values sit on both sides of each edge: a cost of 100000 stays and 100001 goes, side 25
  // stays and 26 goes. The two extreme ints show that the range check also holds at the ends of
  // the 32-bit type.
  const Case cases[] = {
      {"name=\"Cat\" unlock_cost=\"5\"", 5, ""},
      {"name=\"Top\" unlock_cost=\"100000\" first_amount=\"100000\"", 25, ""},
      {longestAttr.c_str(), 5, ""},
      {"name=\"Gift\" unlock_cost=\"-1000\"", 5, "unlock_cost -1000 is not 0 ... 100000"},
      {"name=\"Min\" unlock_cost=\"-2147483648\"", 5, "unlock_cost -2147483648 is not 0 ... 100000"},
      {"name=\"Big\" unlock_cost=\"100001\"", 5, "unlock_cost 100001 is not 0 ... 100000"},
      {"name=\"Pay\" first_amount=\"-1\"", 5, "first_amount -1"},
      {"name=\"Pay2\" second_amount=\"2147483647\"", 5, "second_amount 2147483647"},
      {longAttr.c_str(), 5, "name of 65 bytes is longer than 64"},
      {"name=\" \t \"", 5, "name is white space only"},
      {"name=\"Odd\"", 26, "side length 26 is not 5, 10, 15, 20 or 25"},
      {"name=\"Tiny\"", 4, "side length 4 is not"},
      {"name=\"Twelve\"", 12, "side length 12 is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    PuzzleContainer set = PuzzleContainer::FromText(SetXml("S", PuzzleXml(c.attributes, c.side)), "Easy_Levels/S");
    // No attribute gives the side, it comes only from the grid text, so the grids are parsed
    // before the puzzles are judged.
    set.ParsePuzzles();
    std::vector<std::string> out = set.LeaveOutUnplayable();
    if (*c.why == '\0') {
      // The message is built only when the expectation fails, which is when the list has a first
      // entry to show.
      EXPECT_TRUE(out.empty()) << out.front();
      EXPECT_EQ(set.puzzleArr.size(), 1u);
    } else {
      // Must stop here on a wrong count, since out[0] is read next. It ends the whole test, not
      // just this case.
      ASSERT_EQ(out.size(), 1u);
      EXPECT_NE(out[0].find(c.why), std::string::npos) << out[0];
      EXPECT_NE(out[0].find("Easy_Levels/S: line 1"), std::string::npos) << out[0];
      EXPECT_TRUE(set.puzzleArr.empty());
    }
  }
}

// A bad set name is handled more harshly than a bad puzzle: FromText throws, before any puzzle is
// parsed, and no container comes back.
TEST(ContentLimits, ASetNameThatCannotShowFailsTheLoad) {
  for (const std::string& name : {std::string(65, 's'), std::string("   "), std::string(10 << 20, 'x'),
                                  std::string("\xff\xfe Garden"), std::string("Caf\xc3")}) {
    // The trace gives the length because one name is 10 MiB and two are not valid text. The five
    // lengths differ, so a length is enough to tell the cases apart.
    SCOPED_TRACE(name.size());
    // The puzzle inside is playable, so the set's name is the only cause for the throw.
    EXPECT_THROW(PuzzleContainer::FromText(SetXml(name, PuzzleXml("name=\"A\"")), "Easy_Levels/S"), ContentError);
  }
}

// What the game would refuse or leave out of a set file, at the set list or once the grids are
// parsed, is what the content tool refuses to build.
TEST(ContentLimits, RefusalsAreWhatTheGameRefusesOrLeavesOut) {
  struct Case {
    const char* name;
    std::string xml;
    bool refused;
  };
  const Case cases[] = {
      {"a playable set", SetXml("Garden", PuzzleXml("name=\"Rose\"")), false},
      {"a side of one", SetXml("Garden", "<puzzle name=\"Dot\" difficulty=\"1\"><grid>\n1\n</grid><art>AA</art></puzzle>"), true},
      {"a side of seven", SetXml("Garden", PuzzleXml("name=\"Rose\"", 7)), true},
      {"a long set name", SetXml(std::string(65, 'n'), PuzzleXml("name=\"Rose\"")), true},
      {"a puzzle name not UTF-8", SetXml("Garden", PuzzleXml("name=\"\xff\xfe\"")), true},
      {"a price out of range", SetXml("Garden", PuzzleXml("name=\"Rose\" unlock_cost=\"-1\"")), true},
  };
  // Refusals has to report a bad set name in its list, though FromText throws for one; an
  // exception getting out here would fail the test. Only whether the list is empty is compared,
  // not its wording.
  for (const Case& c : cases)
    EXPECT_EQ(PuzzleContainer::Refusals(c.xml, "Easy_Levels/01_Garden").empty(), !c.refused) << c.name;
}

// Names must be text the game can show: well-formed UTF-8 only.
TEST(ContentLimits, NamesMustBeWellFormedUtf8) {
  struct Case {
    std::string name;
    bool valid;
  };
  // The refused names cover bytes that never occur in UTF-8, sequences cut short, overlong forms,
  // a surrogate, a value past the last code point and a continuation byte with no lead. The last
  // literal is split because b is a hex digit and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"Garden", true},           {"Caf\xc3\xa9", true},          {"\xe6\x97\xa5\xe6\x9c\xac", true},
      {"\xf0\x9f\x8c\xb8 Bloom", true}, {"\xff\xfe", false},               {"Caf\xc3", false},
      {"\xc0\xaf", false},          {"\xe0\x80\xaf", false},          {"\xed\xa0\x80", false},
      {"\xf4\x90\x80\x80", false},  {"\xe6\x97", false},              {"a\x80" "b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContentLimits::ValidUtf8(c.name), c.valid);
    // These names are all short and not blank, so NameFault can object only to their encoding and
    // has to agree with ValidUtf8.
    EXPECT_EQ(ContentLimits::NameFault("name", c.name).empty(), c.valid);
  }
}

// Six rows go in, four come out with one message each. The rows kept close up, so an index taken
// before the call no longer holds after it.
TEST(ContentLimits, ConstantsRowsNoLookupShouldMeetAreLeftOut) {
  const char* xml =
      "<default_puzzle_rewards><starting_currency stars=\"0\" coin=\"1\" gem=\"1\"/><constantsArray>"
      "<puzzle size=\"5\" difficulty=\"1\" unlock_cost=\"2\"/>"
      "<puzzle size=\"7\" difficulty=\"1\"/>"
      "<puzzle size=\"10\" difficulty=\"0\"/>"
      "<puzzle size=\"10\" difficulty=\"1\" unlock_cost=\"-4\"/>"
      "<puzzle size=\"15\" difficulty=\"2\" stars=\"-1\"/>"
      "<puzzle size=\"25\" difficulty=\"4\" first_amount=\"100000\"/>"
      "</constantsArray></default_puzzle_rewards>";
  PuzzleRewards rewards = PuzzleRewards::FromText(xml);
  std::vector<std::string> out = rewards.LeaveOutUnusableRows();
  ASSERT_EQ(out.size(), 4u);
  // Rows are counted from 0 in the order of the text: size 7 is the second row, hence row 1.
  EXPECT_NE(out[0].find("row 1 ("), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("size 7 is not"), std::string::npos) << out[0];
  EXPECT_NE(out[1].find("difficulty 0 is not"), std::string::npos) << out[1];
  EXPECT_NE(out[2].find("unlock_cost -4"), std::string::npos) << out[2];
  EXPECT_NE(out[3].find("stars -1"), std::string::npos) << out[3];
  ASSERT_EQ(rewards.puzzleConstants.size(), 2u);
  // Size 25 was row 5 and is now row 1, behind size 5. The size 10, difficulty 1 row went for its
  // negative cost, so its lookup gives -1.
  EXPECT_EQ(PuzzleRewards::GetIndexOnBaseOfDifficultyAndSize(rewards, 25, 4), 1);
  EXPECT_EQ(PuzzleRewards::GetIndexOnBaseOfDifficultyAndSize(rewards, 10, 1), -1);
}

// The checker reads a whole content folder: each refusal is a fault that names its place.
TEST(ContentLimits, TheCheckerNamesEachRefusalWithItsPlace) {
  tess::testing::TempDir root_dir;
  ASSERT_FALSE(root_dir.path().empty());
  const std::string root = root_dir.path();
  // ASSERT_TRUE returns from the lambda only; after a failed write the test itself runs on.
  auto write = [&](const std::string& name, const std::string& text) {
    ASSERT_TRUE(eng::files::WriteFileAtomic(root + "/" + name, text));
  };
  write("constants.xml",
        "<default_puzzle_rewards><starting_currency stars=\"0\" coin=\"1\" gem=\"1\"/><constantsArray>"
        "<puzzle size=\"5\" difficulty=\"1\" first_reward=\"coin\" second_reward=\"coin\"/>"
        "<puzzle size=\"5\" difficulty=\"1\" first_reward=\"coin\" second_reward=\"coin\"/>"
        "<puzzle size=\"30\" difficulty=\"1\" first_reward=\"coin\" second_reward=\"coin\"/>"
        "</constantsArray></default_puzzle_rewards>");
  // The set's only puzzle is left out for its price, yet the set name still counts when 02_B uses
  // it again.
  write("Easy_Levels/01_A.xml", SetXml("Garden", PuzzleXml("name=\"Free\" unlock_cost=\"-1000\"")));
  write("Easy_Levels/02_B.xml", SetXml("Garden", PuzzleXml("name=\"Rose\"")));
  write("Medium_Levels/01_A.xml", SetXml("Garden", PuzzleXml("name=\"Rose\"")));  // another mode: allowed
  // Seven days, with day 1 below the coin range and day 2 above the gem range; the other amounts
  // are playable.
  std::string days;
  for (int d = 1; d <= 7; ++d)
    days += "<reward day=\"" + std::to_string(d) + "\" coin=\"" + (d == 1 ? "-1000" : "20") + "\" gem=\"" +
            (d == 2 ? "2147483647" : "1") + "\"/>\n";
  write("rewards.xml", "<daily_rewards><dailyRewardsArray>\n" + days + "</dailyRewardsArray></daily_rewards>");
  ContentReport report = ContentChecker::Check(eng::Resources(root));
  // Faults lie both in the report and in its sets. Joined into one text, they can be searched
  // without regard to which list holds them, and a failure prints them all.
  std::string all;
  for (const auto& f : report.faults) all += f + "\n";
  for (const auto& s : report.sets)
    for (const auto& f : s.faults) all += f + "\n";
  EXPECT_NE(all.find("constants: row 1 repeats size 5, difficulty 1"), std::string::npos) << all;
  EXPECT_NE(all.find("constants: row 2 (constants: line 1"), std::string::npos) << all;
  EXPECT_NE(all.find("size 30 is not"), std::string::npos) << all;
  EXPECT_NE(all.find("Easy_Levels/01_A: line 1"), std::string::npos) << all;
  EXPECT_NE(all.find("unlock_cost -1000 is not 0 ... 100000 (left out by the game)"), std::string::npos) << all;
  // The later file carries the fault and points back to the earlier one.
  EXPECT_NE(all.find("Easy_Levels/02_B: set name \"Garden\" is also the name of Easy_Levels/01_A"), std::string::npos)
      << all;
  EXPECT_EQ(all.find("Medium_Levels/01_A: set name"), std::string::npos) << all;
  EXPECT_NE(all.find("rewards: line 2"), std::string::npos) << all;
  EXPECT_NE(all.find("coin -1000 is not 0 ... 100000"), std::string::npos) << all;
  EXPECT_NE(all.find("gem 2147483647 is not 0 ... 100000"), std::string::npos) << all;
}

}  // namespace
}  // namespace tess
