// Set files: loading with the deserializer's rules and the per-puzzle parse step.
#include <gtest/gtest.h>

#include "content/content_error.h"
#include "content/puzzle_container.h"
#include "content/xml_record_reader.h"
#include "engine/resources.h"

namespace tess {
namespace {

std::string SetXml(const std::string& puzzles, const std::string& setAttributes = "name=\"S\" art=\"WM1\"") {
  return "<?xml version=\"1.0\"?>\n<set " + setAttributes + ">\n<puzzleArr>\n" + puzzles + "</puzzleArr>\n</set>\n";
}

// The name "P" matters: the failure test looks for it in quotes in the error message.
Puzzle WithTexts(const std::string& grid, const std::string& art) {
  Puzzle p;
  p.name = "P";
  p.grid = grid;
  p.art = art;
  return p;
}

// Starts with a line break and ends each row with one, like text between tags. Codes(5) holds 25
// pairs, the 2*5*5 = 50 letters a 5x5 grid needs, so a case using it can fail only because of its
// grid.
std::string Codes(int n, const std::string& code = "AA", const std::string& sep = " ") {
  std::string out = "\n";
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) out += (c ? sep : "") + code;
    out += "\n";
  }
  return out;
}

// One 5x5 puzzle goes through Parse with the line breaks, spaces and closing indentation a set
// file would have, and then again with its art written without separators.
TEST(PuzzleParse, WorkedExample) {
  std::string art = "\nAA AA AE AA AA\n";
  for (int r = 0; r < 4; ++r) art += "AA AA AA AA AA\n";
  art += "    ";
  Puzzle p = WithTexts("\n11010\n00000\n10010\n11100\n01010\n    ", art);
  p.Parse();
  ASSERT_EQ(p.size, 5);
  const int expected[5][5] = {{1, 1, 0, 1, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 1, 0, 0}, {0, 1, 0, 1, 0}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(p.grid_arr.at(r, c), expected[r][c]) << r << "," << c;
  // Cells (4,1) and (1,4) differ, so swapping row and column would show up here.
  EXPECT_EQ(p.grid_arr.at(4, 1), 1);
  EXPECT_EQ(p.grid_arr.at(1, 4), 0);
  EXPECT_EQ(p.art_arr.at(0, 2), "AE");
  // Parse also replaces the raw grid text by its bare digits, 25 for a 5x5 board.
  EXPECT_EQ(p.grid, "1101000000100101110001010");
  EXPECT_TRUE(p.parsed());

  // The grid was filled by the first parse, so the second text is the one used. The art is 10 + 40
  // = 50 letters with AE as its third pair, which must give the same array as the spaced version.
  Puzzle tight = WithTexts(p.grid.empty() ? "" : "\n11010\n00000\n10010\n11100\n01010\n",
                           "AAAAAEAAAA" + std::string(40, 'A'));
  tight.Parse();
  EXPECT_EQ(tight.art_arr, p.art_arr);
}

// Holds a raw grid text and the side length Parse must read from it.
struct SideCase {
  const char* label;
  std::string grid;
  int size;
};

// The cases fit one rule: the side is the position of the first line feed after position 0, minus
// one. "\n101\n" has it at 4 and gives 3; "11010\n" has it at 5 and gives 4, because the leading
// break is expected but absent.
TEST(PuzzleParse, SideLengthRule) {
  std::string ten;
  for (int r = 0; r < 10; ++r) ten += "1010101010\n";
  const SideCase cases[] = {
      {"10x10 with indentation before the closing tag", "\n" + ten + "        ", 10},
      {"no leading break loses a character of the first row", "11010\n0000\n1001\n1110\n", 4},
      {"extra rows after the n-th are ignored", "\n10\n01\n11\n11\n", 2},
      {"spaces inside later rows are dropped", "\n101\n0 1 0\n  111\n", 3},
      {"an empty first row gives side length 0", "\n\n", 0},
  };
  for (const auto& c : cases) {
    // Exactly two letters per cell, so the art is never the reason a case fails; side 0 gets an
    // empty text.
    Puzzle p = WithTexts(c.grid, std::string(2 * c.size * c.size, 'A'));
    ASSERT_NO_THROW(p.Parse()) << c.label;
    EXPECT_EQ(p.size, c.size) << c.label;
    EXPECT_EQ(p.grid_arr.rows(), c.size) << c.label;
  }
}

// The message is a fragment that the error text must contain.
struct FailCase {
  const char* label;
  std::string grid, art;
  const char* message;
};

// Covers texts that run out and cells that are not digits. Two spaces before the first row count
// towards its length: "\n  11010\n" gives side 7, which asks for 49 cells where only 25 exist.
TEST(PuzzleParse, FailuresLeaveTheRecordUnchanged) {
  const FailCase cases[] = {
      {"empty grid text", "", Codes(5), "position out of range"},
      {"no line feed after position 0", "\n11010", Codes(5), "position out of range"},
      {"first row indented by two spaces", "\n  11010\n00000\n10010\n11100\n01010\n", Codes(5), "position out of range"},
      {"grid shorter than n*n", "\n11010\n00000\n", Codes(5), "position out of range"},
      {"art shorter than 2*n*n", "\n11010\n00000\n10010\n11100\n01010\n", "AA AA", "position out of range"},
      {"a letter in the grid", "\n11010\n00x00\n10010\n11100\n01010\n", Codes(5), "number format"},
      {"a tab is read as a cell", "\n11010\n0\t000\n10010\n11100\n01010\n", Codes(5), "number format"},
      {"a sign alone is no digit", "\n1-010\n00000\n10010\n11100\n01010\n", Codes(5), "number format"},
  };
  for (const auto& c : cases) {
    Puzzle p = WithTexts(c.grid, c.art);
    try {
      p.Parse();
      ADD_FAILURE() << c.label << ": parsed";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.label << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("\"P\""), std::string::npos) << c.label << ": names the puzzle";
    }
    // The raw texts must survive even when the grid itself was fine and the art was too short, so
    // Parse may store nothing until both have been read.
    EXPECT_EQ(p.grid, c.grid) << c.label;
    EXPECT_EQ(p.art, c.art) << c.label;
    EXPECT_EQ(p.size, 0) << c.label;
    EXPECT_TRUE(p.grid_arr.empty()) << c.label;
    EXPECT_FALSE(p.parsed()) << c.label;
  }
}

// The first parse leaves the grid as "1001". With no line feed left, the first row can no longer
// be measured, so a record can be parsed only once.
TEST(PuzzleParse, SecondParseOfTheSameRecordFails) {
  Puzzle p = WithTexts("\n10\n01\n", "AAAAAAAA");
  p.Parse();
  EXPECT_THROW(p.Parse(), ContentError);
  EXPECT_EQ(p.size, 2);  // the first parse's result stays
}

// A side of 200000 means 40,000,000,000 cells, more than 32 bits can count. The length has to be
// compared with the text before any array is sized from it.
TEST(PuzzleParse, HugeFirstRowFailsWithoutAllocating) {
  Puzzle p = WithTexts("\n" + std::string(200000, '1') + "\n", "AA");
  EXPECT_THROW(p.Parse(), ContentError);
}

// Puzzle B's grid has no line feed, so it loads without complaint and fails only when parsed. That
// separates what loading checks from what parsing checks.
TEST(PuzzleSetLoad, FieldsDefaultsAndParseOrder) {
  auto set = PuzzleContainer::FromText(
      SetXml("<puzzle name=\"A\" difficulty=\" 2 \" unlock_cost=\"3\" first_reward=\"gem\" first_amount=\"4\" "
             "second_reward=\"coin\" second_amount=\"5\" tested=\"true\"><grid>\n10\n01\n  </grid><art>AAAEAIAM</art></puzzle>\n"
             "<puzzle name=\"B\"><grid>bad</grid></puzzle>\n"
             "<puzzle name=\"C\" Difficulty=\"3\"><grid>\n1\n</grid><art>AA</art></puzzle>\n"),
      "Easy_Levels/T");
  EXPECT_EQ(set.name, "S");
  EXPECT_EQ(set.art, "WM1");
  ASSERT_EQ(set.puzzleArr.size(), 3u);
  const Puzzle& a = set.puzzleArr[0];
  EXPECT_EQ(a.difficulty, 2);
  EXPECT_EQ(a.unlock_cost, 3);
  EXPECT_EQ(a.first_reward, "gem");
  EXPECT_EQ(a.first_amount, 4);
  EXPECT_EQ(a.second_reward, "coin");
  EXPECT_EQ(a.second_amount, 5);
  EXPECT_TRUE(a.tested);
  EXPECT_EQ(a.size, 0);  // not parsed at load
  const Puzzle& c = set.puzzleArr[2];
  EXPECT_EQ(c.difficulty, 0);  // names are case-sensitive: "Difficulty" is not "difficulty"
  EXPECT_FALSE(c.tested);
  EXPECT_TRUE(c.first_reward.empty());

  try {
    set.ParsePuzzles();
    ADD_FAILURE() << "B should fail";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Easy_Levels/T: line 8"), std::string::npos) << e.what();
  }
  // Parsing runs in file order and stops at the first failure: A keeps its result, and C is not
  // reached although its text is valid.
  EXPECT_TRUE(set.puzzleArr[0].parsed());
  EXPECT_FALSE(set.puzzleArr[1].parsed());
  EXPECT_FALSE(set.puzzleArr[2].parsed());
}

// An empty puzzleArr and a root without one both load as a set of no puzzles, and parsing such a
// set does nothing.
TEST(PuzzleSetLoad, EmptyOrMissingPuzzleArr) {
  auto empty = PuzzleContainer::FromText(SetXml(""), "r");
  EXPECT_TRUE(empty.puzzleArr.empty());
  EXPECT_NO_THROW(empty.ParsePuzzles());
  auto none = PuzzleContainer::FromText("<set name=\"N\"/>", "r");
  EXPECT_TRUE(none.puzzleArr.empty());
  EXPECT_TRUE(none.art.empty());
}

struct LoadFailCase {
  const char* label;
  std::string xml;
  const char* message;
};

// Whatever goes wrong, the message must start with the resource and give a line, even for an empty
// text. The value 2147483648 is one more than a signed 32-bit integer can hold.
TEST(PuzzleSetLoad, FailuresNameResourceLineAndField) {
  const LoadFailCase cases[] = {
      {"not well-formed", "<set name=\"S\">\n<puzzleArr>\n</set>", "line 3"},
      {"difficulty not an integer", SetXml("<puzzle name=\"A\" difficulty=\"1.5\"/>\n"), "\"difficulty\""},
      {"difficulty out of 32 bits", SetXml("<puzzle name=\"A\" difficulty=\"2147483648\"/>\n"), "32-bit integer"},
      {"empty integer", SetXml("<puzzle name=\"A\" unlock_cost=\"\"/>\n"), "\"unlock_cost\""},
      {"tested not a boolean", SetXml("<puzzle name=\"A\" tested=\"yes\"/>\n"), "\"tested\""},
      {"tested in capitals", SetXml("<puzzle name=\"A\" tested=\"True\"/>\n"), "boolean"},
      {"another root", "<Set name=\"S\"/>", "expected <set>"},
      {"two roots", "<set name=\"S\"/>\n<set name=\"T\"/>", "second root"},
      {"repeated attribute", SetXml("<puzzle name=\"A\" name=\"B\"/>\n"), "repeated"},
      {"no root", "<?xml version=\"1.0\"?>", "not well-formed"},
      {"empty text", "", "not well-formed"},
  };
  for (const auto& c : cases) {
    try {
      PuzzleContainer::FromText(c.xml, "Hard_Levels/X");
      ADD_FAILURE() << c.label << ": loaded";
    } catch (const ContentError& e) {
      std::string what = e.what();
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(what.rfind("Hard_Levels/X: ", 0), 0u) << c.label << ": " << what;
      EXPECT_NE(what.find("line "), std::string::npos) << c.label << ": " << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << c.label << ": " << what;
    }
  }
}

// Whitespace around a value is accepted, but not inside it. The output is compared only when the
// conversion succeeds, so nothing is promised about it after a failure.
TEST(PuzzleSetLoad, IntegerAndBooleanConversions) {
  struct IntCase {
    const char* text;
    bool ok;
    int32_t value;
  } ints[] = {{"0", true, 0}, {" 7\n", true, 7}, {"+3", true, 3}, {"-2147483648", true, INT32_MIN},
              {"2147483647", true, INT32_MAX}, {"2147483648", false, 0}, {"-", false, 0}, {"1e3", false, 0},
              {"0x10", false, 0}, {"", false, 0}, {"1 2", false, 0}};
  for (const auto& c : ints) {
    int32_t v = 0;
    EXPECT_EQ(XmlRecordReader::ParseInt32(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  struct BoolCase {
    const char* text;
    bool ok, value;
  } bools[] = {{"true", true, true}, {"false", true, false}, {"1", true, true}, {"0", true, false},
               {" true ", true, true}, {"TRUE", false, false}, {"", false, false}, {"yes", false, false}};
  for (const auto& c : bools) {
    bool v = false;
    EXPECT_EQ(XmlRecordReader::ParseBool(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// The directory exists but the set does not; the error has to carry the name that was asked for.
TEST(PuzzleSetLoad, MissingResourceNamesIt) {
  eng::Resources resources(std::string(TESS_TEST_DIR) + "/content/fixtures/faulty");
  try {
    PuzzleContainer::Load(resources, "Easy_Levels/nope");
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Easy_Levels/nope"), std::string::npos);
  }
}

}  // namespace
}  // namespace tess
