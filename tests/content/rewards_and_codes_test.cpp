// Reward constants, the art-code table and its resolution, and the art styles' sprites.
#include <gtest/gtest.h>

#include <set>

#include "content/art_codes.h"
#include "content/art_palette.h"
#include "content/art_styles.h"
#include "content/content_error.h"
#include "content/puzzle_rewards.h"

namespace tess {
namespace {

// Checks the tables that rewards and art are looked up in: reward rows found by size and
// difficulty, two-letter art codes turned into an index and a shade, and that index turned into a
// sprite of one of seven styles. Constants wraps reward rows in a minimal document, with a
// starting currency unless the caller passes another text for it. Lookups that find nothing report
// it by -1, an empty optional or a null sprite, while malformed reward text throws ContentError.
std::string Constants(const std::string& rows, const std::string& start = "<starting_currency stars=\"1\" coin=\"2\" gem=\"3\"/>") {
  return "<default_puzzle_rewards>" + start + "<constantsArray>" + rows + "</constantsArray></default_puzzle_rewards>";
}

// Both values must match in the same row, and the first such row wins: 10/1 stands in rows 0 and 1
// and gives 0. The query 2/15 guards against mixing up the two arguments, since 15/2 does exist.
TEST(PuzzleRewards, LookupBySizeThenDifficulty) {
  auto r = PuzzleRewards::FromText(Constants(
      "<puzzle size=\"10\" difficulty=\"1\" unlock_cost=\"1\" first_reward=\"coin\" first_amount=\"10\" stars=\"2\"/>"
      "<puzzle size=\"10\" difficulty=\"1\" unlock_cost=\"9\"/>"
      "<puzzle size=\"15\" difficulty=\"2\" first_reward=\"gem\"/>"
      "<puzzle size=\"100\" difficulty=\"3\"/>"));
  struct Case {
    int size, diff, index;
  } cases[] = {{10, 1, 0}, {10, 2, -1}, {15, 2, 2}, {2, 15, -1}, {10, 3, -1}, {100, 3, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(PuzzleRewards::GetIndexOnBaseOfDifficultyAndSize(r, c.size, c.diff), c.index) << c.size << "," << c.diff;
  EXPECT_EQ(r.puzzleConstants[0].stars_to_be_Rewarded, 2);
  EXPECT_EQ(r.puzzleConstants[1].stars_to_be_Rewarded, 0);  // no "stars": pays none
  EXPECT_TRUE(r.puzzleConstants[1].first_reward.empty());
  ASSERT_TRUE(r.starting_Currency);
  EXPECT_EQ(r.starting_Currency->gem, 3);
}

// A missing attribute reads as 0, whereas a missing element leaves no starting currency at all, so
// callers must test for it before reading amounts.
TEST(PuzzleRewards, StartingCurrencyDefaultsAndFailures) {
  auto noGem = PuzzleRewards::FromText(Constants("", "<starting_currency stars=\"1\" coin=\"2\"/>"));
  ASSERT_TRUE(noGem.starting_Currency);
  EXPECT_EQ(noGem.starting_Currency->gem, 0);
  EXPECT_FALSE(PuzzleRewards::FromText(Constants("", "")).starting_Currency);
  for (const std::string& bad : {Constants("<puzzle size=\"ten\"/>"), Constants("<puzzle stars=\"1.0\"/>"),
                                 Constants("", "<starting_currency coin=\"lots\"/>"), std::string("<default_puzzle_rewards>"),
                                 std::string("<constants/>")}) {
    try {
      PuzzleRewards::FromText(bad);
      ADD_FAILURE() << bad;
    } catch (const ContentError& e) {
      // Each failure, from a bad number to an unclosed or wrong root, must begin with the same
      // prefix.
      EXPECT_EQ(std::string(e.what()).rfind("constants: line ", 0), 0u) << e.what();
    }
  }
}

// Reading a code as a base-26 number with A as 0, entry k stands at 4*k. Entry 7 is 28 = 1*26 + 2,
// hence BC; entry 142 is 568 = 21*26 + 22, hence VW.
TEST(ArtCodes, TableHas143CodesFourApart) {
  std::set<std::string> codes;
  for (int k = 0; k < kArtCodeCount; ++k) {
    std::string code = ArtCodes::CodeOf(k);
    codes.insert(code);
    EXPECT_EQ(ArtCodeTableIndex(code), k) << code;
  }
  EXPECT_EQ(codes.size(), 143u);
  EXPECT_EQ(ArtCodes::CodeOf(0), "AA");
  EXPECT_EQ(ArtCodes::CodeOf(7), "BC");
  EXPECT_EQ(ArtCodes::CodeOf(142), "VW");
  EXPECT_EQ(ArtCodes::CodeOf(143), "");
  // WA is 572 = 4*143, the first multiple of four past the table.
  EXPECT_EQ(ArtCodeTableIndex("WA"), -1);
  EXPECT_EQ(ArtCodeTableIndex(std::nullopt), -1);
  EXPECT_EQ(WM4::GetSpriteNumber_WM4("AI"), 2);
  // AB is 1, which falls between two entries; this exact lookup refuses it, while Resolve below
  // accepts it as a shade of AA.
  EXPECT_EQ(WM7::GetSpriteNumber_WM7("AB"), -1);
}

// The code's number divided by 4 gives the index, the remainder gives the steps, and each step
// takes 0.125 off the shade. BA is 26 = 4*6 + 2, so index 6, 2 steps and shade 0.75. Style names
// and codes are case-sensitive.
TEST(ArtCodes, ResolutionWithShades) {
  struct Case {
    std::optional<std::string> style, code;
    int index, steps;  // index -1: unresolved
    float shade;
  } cases[] = {
      {"WM1", "AA", 0, 0, 1.0f},     {"WM7", "VW", 142, 0, 1.0f},   {"WM2", "AB", 0, 1, 0.875f},
      {"WM3", "AD", 0, 3, 0.625f},   {"WM1", "AZ", 6, 1, 0.875f},   {"WM1", "BA", 6, 2, 0.75f},
      {"WM5", "VX", 142, 1, 0.875f}, {"WM6", "VZ", 142, 3, 0.625f}, {"WM1", "WA", -1, 0, 0},
      {"WM1", "ZZ", -1, 0, 0},       {"WM1", "aa", -1, 0, 0},       {"wm1", "AA", -1, 0, 0},
      {"WM8", "AA", -1, 0, 0},       {std::nullopt, "AA", -1, 0, 0}, {"WM1", std::nullopt, -1, 0, 0},
      {"WM1", "A", -1, 0, 0},        {"WM1", "", -1, 0, 0},         {"WM1", std::string("\0\0", 2), -1, 0, 0},
      {"WM1", "\x80\x80", -1, 0, 0},
  };
  for (const auto& c : cases) {
    OptionalText style = c.style ? OptionalText(*c.style) : std::nullopt;
    OptionalText code = c.code ? OptionalText(*c.code) : std::nullopt;
    auto r = ArtCodes::Resolve(style, code);
    std::string label = c.style.value_or("<none>") + "/" + c.code.value_or("<none>");
    if (c.index < 0) {
      EXPECT_FALSE(r) << label;
      // Unresolved cases have no result to read, so their steps and shade are placeholders.
      continue;
    }
    ASSERT_TRUE(r) << label;
    EXPECT_EQ(r->index, c.index) << label;
    EXPECT_EQ(r->steps, c.steps) << label;
    EXPECT_FLOAT_EQ(r->shade, c.shade) << label;
  }
  EXPECT_EQ(ArtCodes::GetSpriteNumber("WM3", "AE"), 1);
  EXPECT_EQ(ArtCodes::GetSpriteNumber("WM3 ", "AE"), -1);
}

// Compares every pair of styles once, using entry 60 as a sample. The size check comes first
// because that entry is read from each list.
TEST(ArtStyles, SevenDistinctStylesOfDistinctColours) {
  auto lists = ArtStyles::Build();
  std::set<uint32_t> colours;
  for (int k = 0; k < kArtCodeCount; ++k) colours.insert(ArtPalette::Colour(k));
  EXPECT_EQ(colours.size(), 143u);
  for (int s = 0; s < kArtStyleCount; ++s) {
    ASSERT_GE(lists[static_cast<size_t>(s)].size(), 143u);
    for (int t = 0; t < s; ++t) {
      // Same colour, two styles: the pictures must differ in many pixels, not just a border.
      const auto& a = *lists[static_cast<size_t>(s)][60];
      const auto& b = *lists[static_cast<size_t>(t)][60];
      int differing = 0;
      for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
      // More than a quarter of the pixels must differ.
      EXPECT_GT(differing, static_cast<int>(a.pixels.size()) / 4) << "WM" << s + 1 << " vs WM" << t + 1;
    }
  }
  // WM2 is the second list, so its position is 1; the same sprite object is expected, not an equal
  // copy.
  EXPECT_EQ(ArtCodes::GetColorfulSpriteFromRespectiveArtStyle(lists, "WM2", 5), lists[1][5]);
  EXPECT_EQ(ArtCodes::GetColorfulSpriteFromRespectiveArtStyle(lists, "WM2", 143), nullptr);
  EXPECT_EQ(ArtCodes::GetColorfulSpriteFromRespectiveArtStyle(lists, "WM2", -1), nullptr);
  EXPECT_EQ(ArtCodes::GetColorfulSpriteFromRespectiveArtStyle(lists, "Wm2", 0), nullptr);
  EXPECT_EQ(ArtCodes::GetColorfulSpriteFromRespectiveArtStyle(lists, std::nullopt, 0), nullptr);
  StyleSpriteLists empty;
  EXPECT_EQ(ArtCodes::GetColorfulSpriteFromRespectiveArtStyle(empty, "WM1", 0), nullptr);
}

// The round trip also proves the names distinct, since two entries sharing a name could not both
// get their own index back.
TEST(ArtPalette, NamesRoundTrip) {
  for (int k = 0; k < kArtCodeCount; ++k) EXPECT_EQ(ArtPalette::IndexOfName(ArtPalette::NameOf(k)), k);
  EXPECT_FALSE(ArtPalette::IndexOfName("red11"));
  EXPECT_FALSE(ArtPalette::IndexOfName("purple3"));
  EXPECT_FALSE(ArtPalette::IndexOfName("grey"));
}

}  // namespace
}  // namespace tess
