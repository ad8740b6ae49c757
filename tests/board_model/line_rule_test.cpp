// The line rule against the worked examples and against a plain reference on random lines;
// whole boards against the content solver's count of pictures that fit the clues.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/line_rule.h"
#include "content/nonogram_clues.h"
#include "content/nonogram_solver.h"

namespace {

using tess::CURRENT_STATUS;
using tess::LineRule;

// "BBWXR" -> BLUE BLUE WHITE CROSS RED_CROSS
std::vector<CURRENT_STATUS> L(const std::string& s) {
  std::vector<CURRENT_STATUS> out;
  for (char ch : s)
    out.push_back(ch == 'B' ? CURRENT_STATUS::BLUE : ch == 'X' ? CURRENT_STATUS::CROSS
                  : ch == 'R' ? CURRENT_STATUS::RED_CROSS : CURRENT_STATUS::WHITE);
  return out;
}

std::string Show(const std::vector<CURRENT_STATUS>& line) {
  std::string s;
  for (auto v : line) s += "WBXR"[static_cast<int>(v)];
  return s;
}

// The reference: drop the red crosses, split at every gap, compare the lengths.
std::vector<int> ReferenceRuns(const std::vector<CURRENT_STATUS>& line) {
  std::vector<int> runs;
  int run = 0;
  for (auto s : line) {
    if (s == CURRENT_STATUS::RED_CROSS) continue;
    if (s == CURRENT_STATUS::BLUE) {
      ++run;
      continue;
    }
    if (run) runs.push_back(run);
    run = 0;
  }
  if (run) runs.push_back(run);
  return runs;
}

TEST(LineRule, WorkedExamplesOfTheClues2And1) {
  const std::vector<int> clues{2, 1};
  struct Case {
    const char* cells;
    bool matches;
  };
  for (Case c : {Case{"BBWBW", true}, Case{"WBBXB", true}, Case{"BBBWW", false}, Case{"BWBBW", false},
                 Case{"BBWWW", false}, Case{"BBXXB", true}, Case{"BRBXB", true}, Case{"BBWBB", false},
                 Case{"WWWWW", false}}) {
    EXPECT_EQ(LineRule::Matches(L(c.cells), clues), c.matches) << c.cells;
  }
}

TEST(LineRule, EdgeCluesAndTheClueZero) {
  struct Case {
    const char* cells;
    std::vector<int> clues;
    bool matches;
  };
  const Case cases[] = {
      {"BBBBB", {5}, true},      {"BBBBW", {5}, false},   {"BXBXB", {1, 1, 1}, true},
      {"WWWWB", {1}, true},      {"BWWWW", {1}, true},    {"WWWWW", {0}, false},
      {"BWWWW", {0}, false},     {"BBWWW", {2, 0}, false}, {"BBWWW", {-1}, false},
      {"", {1}, false},          {"BB", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LineRule::Matches(L(c.cells), c.clues), c.matches) << c.cells;
  EXPECT_FALSE(LineRule::AnyFilled(L("WXRXW")));
  EXPECT_TRUE(LineRule::AnyFilled(L("WXRBW")));
}

TEST(LineRule, RandomLinesAgreeWithTheReference) {
  std::mt19937 rng(20261224);
  std::vector<int> runs;
  for (int round = 0; round < 20000; ++round) {
    const int n = 1 + static_cast<int>(rng() % 25);
    std::vector<CURRENT_STATUS> line(static_cast<size_t>(n));
    for (auto& s : line) s = static_cast<CURRENT_STATUS>(rng() % 4);
    // Half the time the clues of another random line, half the time the line's own clues,
    // sometimes with one number nudged, so that both answers come up often.
    std::vector<CURRENT_STATUS> other(static_cast<size_t>(n));
    for (auto& s : other) s = static_cast<CURRENT_STATUS>(rng() % 3);
    std::vector<int> clues = ReferenceRuns(round % 2 ? line : other);
    if (clues.empty()) clues = {0};
    if (round % 7 == 0) clues[rng() % clues.size()] += static_cast<int>(rng() % 3) - 1;
    const bool expected = ReferenceRuns(line) == clues;
    ASSERT_EQ(LineRule::Matches(line, clues), expected) << Show(line);
    LineRule::Runs(line, runs);
    ASSERT_EQ(runs, ReferenceRuns(line)) << Show(line);
  }
}

// Where each run of the line starts and ends, red crosses passed over.
std::vector<std::pair<int, int>> RunSpans(const std::vector<CURRENT_STATUS>& line) {
  std::vector<std::pair<int, int>> spans;
  int start = -1, last = -1;
  for (int i = 0; i < static_cast<int>(line.size()); ++i) {
    auto s = line[static_cast<size_t>(i)];
    if (s == CURRENT_STATUS::RED_CROSS) continue;
    if (s == CURRENT_STATUS::BLUE) {
      if (start < 0) start = i;
      last = i;
    } else if (start >= 0) {
      spans.emplace_back(start, last);
      start = -1;
    }
  }
  if (start >= 0) spans.emplace_back(start, last);
  return spans;
}

// A settled clue's run stands where it is in every way of finishing the line that matches.
TEST(LineRule, SettledCluesNeverMoveInAnyFinishedLine) {
  std::mt19937 rng(7);
  int settledSeen = 0;
  for (int round = 0; round < 3000; ++round) {
    const int n = 1 + static_cast<int>(rng() % 10);
    std::vector<CURRENT_STATUS> picture(static_cast<size_t>(n)), line(static_cast<size_t>(n));
    for (auto& s : picture) s = rng() % 2 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::WHITE;
    std::vector<int> clues = ReferenceRuns(picture);
    if (clues.empty()) continue;
    // The player has marked part of the picture, with a few wrong marks.
    for (int i = 0; i < n; ++i) {
      auto& s = line[static_cast<size_t>(i)];
      const unsigned roll = rng() % 10;
      s = roll < 4 ? CURRENT_STATUS::WHITE
          : roll < 9 ? (picture[static_cast<size_t>(i)] == CURRENT_STATUS::BLUE ? CURRENT_STATUS::BLUE : CURRENT_STATUS::CROSS)
                     : static_cast<CURRENT_STATUS>(rng() % 4);
    }
    const std::vector<bool> settled = LineRule::SettledClues(line, clues);
    ASSERT_EQ(settled.size(), clues.size());
    if (LineRule::Matches(line, clues)) {
      EXPECT_EQ(settled, std::vector<bool>(clues.size(), true)) << Show(line);
      continue;
    }
    std::vector<int> whites;
    for (int i = 0; i < n; ++i)
      if (line[static_cast<size_t>(i)] == CURRENT_STATUS::WHITE) whites.push_back(i);
    const auto before = RunSpans(line);
    for (uint32_t mask = 0; mask < (1u << whites.size()); ++mask) {
      std::vector<CURRENT_STATUS> done = line;
      for (size_t w = 0; w < whites.size(); ++w)
        if (mask & (1u << w)) done[static_cast<size_t>(whites[w])] = CURRENT_STATUS::BLUE;
      if (ReferenceRuns(done) != clues) continue;
      const auto after = RunSpans(done);
      for (size_t k = 0; k < clues.size(); ++k) {
        if (!settled[k]) continue;
        // Settled from the front: the k-th run; from the back: the same run counted from the end.
        const size_t fromEnd = clues.size() - 1 - k;
        const bool stays = (k < before.size() && before[k] == after[k]) ||
                           (fromEnd < before.size() && before[before.size() - 1 - fromEnd] == after[k]);
        ASSERT_TRUE(stays) << Show(line) << " clue " << k << " finished as " << Show(done);
      }
    }
    for (bool s : settled) settledSeen += s;
  }
  EXPECT_GT(settledSeen, 100);  // the property was not vacuous
}

TEST(LineRule, SettledCluesAtEitherEnd) {
  struct Case {
    const char* cells;
    std::vector<int> clues;
    std::vector<bool> settled;
  };
  const Case cases[] = {
      {"BBXWWWXB", {2, 1, 1}, {true, false, true}},
      {"BBXWWWWB", {2, 1, 1}, {true, false, false}},  // the last run touches a WHITE cell
      {"BBWWWWWW", {2, 1}, {false, false}},       // the run touches a WHITE cell: it could grow
      {"XBXWWXBB", {1, 3, 2}, {true, false, true}},
      {"BXWWWWWW", {2, 1}, {false, false}},       // the first run is not the first clue
      {"BXBXBXXX", {1, 1}, {false, false}},       // no WHITE left and no match
      {"BBXBXWWW", {2, 1}, {true, true}},         // a match settles everything
  };
  for (const Case& c : cases) EXPECT_EQ(LineRule::SettledClues(L(c.cells), c.clues), c.settled) << c.cells;
}

// Every marking of small random boards judged line by line, counted against the solver.
TEST(LineRule, WholeBoardsAgreeWithTheSolversCount) {
  std::mt19937 rng(99);
  std::vector<CURRENT_STATUS> line;
  for (int round = 0; round < 12; ++round) {
    const int n = round < 6 ? 3 : 4;
    tess::Grid<int32_t> picture(n, n);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) picture.at(r, c) = static_cast<int32_t>(rng() % 2);
    const auto rowClues = tess::NonogramClues::Rows(picture), colClues = tess::NonogramClues::Columns(picture);
    int fits = 0;
    bool pictureFits = false;
    for (uint32_t mask = 0; mask < (1u << (n * n)); ++mask) {
      tess::BoardState board(n);
      for (int i = 0; i < n * n; ++i)
        if (mask & (1u << i)) board.SetState(i / n, i % n, CURRENT_STATUS::BLUE);
      bool all = true;
      for (int k = 0; k < n && all; ++k) {
        for (int pass = 0; pass < 2 && all; ++pass) {
          if (pass == 0) board.ReadRow(k, line); else board.ReadColumn(k, line);
          const auto& clues = pass == 0 ? rowClues[static_cast<size_t>(k)] : colClues[static_cast<size_t>(k)];
          all = clues.empty() ? !LineRule::AnyFilled(line) : LineRule::Matches(line, clues);
        }
      }
      if (!all) continue;
      ++fits;
      bool same = true;
      for (int i = 0; i < n * n; ++i) same = same && ((mask >> i) & 1u) == static_cast<uint32_t>(picture.at(i / n, i % n));
      pictureFits = pictureFits || same;
    }
    EXPECT_TRUE(pictureFits);
    const auto solved = tess::NonogramSolver::CheckUnique(picture);
    EXPECT_EQ(fits == 1, solved.outcome == tess::SolveResult::Outcome::Unique) << "round " << round;
    EXPECT_EQ(fits >= 2, solved.outcome == tess::SolveResult::Outcome::Multiple) << "round " << round;
  }
}

}  // namespace

TEST(LineRuleFits, MarksThatCanStillOrCanNoLongerMatch) {
  struct Case {
    const char* cells;
    std::vector<int> clues;
    bool fits;
  };
  const Case cases[] = {
      {"WWWWW", {1, 1}, true},   {"BBBBB", {1, 1}, false},  // an over-full row says so at once
      {"BWBWW", {1, 1}, true},   {"BWBWB", {1, 1}, false},  {"BBWWW", {1, 1}, false},
      {"XWWWX", {3}, true},      {"XWXWX", {3}, false},     // crosses stay empty
      {"WWWWW", {5}, true},      {"WWXWW", {5}, false},     {"WWWWW", {6}, false},
      {"WWWWW", {3, 2}, false},  {"BRBBW", {3}, true},      // a red cross is passed over
      {"WWWWW", {0}, true},      {"WXWXW", {0}, true},      {"WWBWW", {0}, false},
      {"WWBWW", {}, false},      {"", {1}, false},          {"", {0}, true},
      {"BBBBB", {0, 2}, true},   {"BBBBB", {-1}, true},     // clues no picture has are not judged
      {"BBWBB", {2, 2}, true},   {"BBWBB", {2, 1}, false},  {"WBWWBW", {2, 2}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(LineRule::Fits(L(c.cells), c.clues), c.fits) << c.cells;
}

// Every line up to 10 cells (up to 7 with red crosses too) against every clue some line of its
// length has: Fits is true exactly when a picture with those runs keeps the line's fills and
// crosses.
TEST(LineRuleFits, AgreesWithEveryPictureOnEveryShortLine) {
  std::vector<std::vector<int>> clueLists;  // every run list of a picture of n cells or fewer
  auto clueIndex = [&](uint32_t bits, int length) {
    std::vector<CURRENT_STATUS> picture(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) picture[static_cast<size_t>(i)] = bits >> i & 1 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::WHITE;
    const std::vector<int> runs = ReferenceRuns(picture);
    const auto at = std::find(clueLists.begin(), clueLists.end(), runs);
    if (at == clueLists.end()) clueLists.push_back(runs);
    return static_cast<size_t>(std::find(clueLists.begin(), clueLists.end(), runs) - clueLists.begin());
  };
  for (int n = 0; n <= 10; ++n) {
    std::vector<size_t> clueOf(size_t{1} << n);
    for (uint32_t p = 0; p < (1u << n); ++p) clueOf[p] = clueIndex(p, n);
    // Each line of n cells, its digits W B X (and R) in base 3 (or 4).
    const uint32_t states = n <= 7 ? 4 : 3;
    uint32_t lines = 1;
    for (int i = 0; i < n; ++i) lines *= states;
    std::vector<CURRENT_STATUS> line(static_cast<size_t>(n));
    std::vector<char> fitting;
    for (uint32_t code = 0; code < lines; ++code) {
      uint32_t filled = 0, open = 0, rest = code;
      int kept = 0;  // the cells a red cross does not drop
      for (int i = 0; i < n; ++i, rest /= states) {
        const auto s = static_cast<CURRENT_STATUS>(rest % states);
        line[static_cast<size_t>(i)] = s;
        if (s == CURRENT_STATUS::RED_CROSS) continue;
        if (s == CURRENT_STATUS::BLUE) filled |= 1u << kept;
        if (s == CURRENT_STATUS::WHITE) open |= 1u << kept;
        ++kept;
      }
      // The pictures that keep the marks: the fills and any of the open cells.
      fitting.assign(clueLists.size(), 0);
      for (uint32_t sub = open;; sub = (sub - 1) & open) {
        fitting[kept == n ? clueOf[filled | sub] : clueIndex(filled | sub, kept)] = 1;
        if (sub == 0) break;
      }
      for (size_t k = 0; k < clueLists.size(); ++k)
        ASSERT_EQ(LineRule::Fits(line, clueLists[k]), fitting[k] != 0) << Show(line) << " clue #" << k;
    }
  }
}

// A line too long for one mask takes the full solver: the same line padded past that length with
// crosses fits exactly as it does short; likewise with red crosses between its cells.
TEST(LineRuleFits, LongLinesFitAsShortOnes) {
  std::mt19937 rng(62);
  for (int round = 0; round < 3000; ++round) {
    const int n = 1 + static_cast<int>(rng() % 62);
    std::vector<CURRENT_STATUS> picture(static_cast<size_t>(n)), line(static_cast<size_t>(n));
    const unsigned density = 20 + rng() % 60;
    for (auto& s : picture) s = rng() % 100 < density ? CURRENT_STATUS::BLUE : CURRENT_STATUS::WHITE;
    std::vector<int> clues = ReferenceRuns(picture);
    // Marks mostly from the picture, a few wrong, and now and then a clue one longer: some lines
    // no longer fit.
    for (size_t i = 0; i < line.size(); ++i) {
      const unsigned roll = rng() % 100;
      const bool fill = picture[i] == CURRENT_STATUS::BLUE;
      line[i] = roll < 50 ? CURRENT_STATUS::WHITE : (roll < 97) == fill ? CURRENT_STATUS::BLUE : CURRENT_STATUS::CROSS;
    }
    if (round % 5 == 0 && !clues.empty()) ++clues[rng() % clues.size()];
    const bool fits = LineRule::Fits(line, clues);
    std::vector<CURRENT_STATUS> padded = line;
    padded.resize(static_cast<size_t>(63 + rng() % 64), CURRENT_STATUS::CROSS);
    ASSERT_EQ(LineRule::Fits(padded, clues), fits) << Show(line) << " padded to " << padded.size();
    std::vector<CURRENT_STATUS> red;
    for (CURRENT_STATUS s : line) red.insert(red.end(), {CURRENT_STATUS::RED_CROSS, s});
    ASSERT_EQ(LineRule::Fits(red, clues), fits) << Show(red);
  }
  // All open, around the length where the mask ends.
  struct Case {
    int cells;
    std::vector<int> clues;
    bool fits;
  };
  for (const Case& c : {Case{62, {62}, true}, Case{62, {63}, false}, Case{63, {63}, true}, Case{63, {31, 31}, true},
                        Case{63, {32, 31}, false}, Case{100, {50, 49}, true}, Case{100, {50, 50}, false}})
    EXPECT_EQ(LineRule::Fits(std::vector<CURRENT_STATUS>(static_cast<size_t>(c.cells), CURRENT_STATUS::WHITE), c.clues), c.fits)
        << c.cells << " cells";
}

// Fits is true exactly when some way of setting the WHITE cells matches: tried one by one on
// short random lines.
TEST(LineRuleFits, AgreesWithTryingEveryFinish) {
  std::mt19937 rng(2027);
  for (int round = 0; round < 4000; ++round) {
    const int n = 1 + static_cast<int>(rng() % 10);
    std::vector<CURRENT_STATUS> line(static_cast<size_t>(n)), picture(static_cast<size_t>(n));
    for (auto& s : line) s = static_cast<CURRENT_STATUS>(rng() % 10 < 5 ? 0 : 1 + rng() % 3);
    for (auto& s : picture) s = rng() % 2 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::WHITE;
    std::vector<int> clues = ReferenceRuns(picture);
    if (clues.empty()) clues = {0};
    std::vector<size_t> open;
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == CURRENT_STATUS::WHITE) open.push_back(i);
    bool any = false;
    for (uint32_t mask = 0; mask < (1u << open.size()) && !any; ++mask) {
      std::vector<CURRENT_STATUS> finished = line;
      for (size_t k = 0; k < open.size(); ++k)
        if (mask >> k & 1) finished[open[k]] = CURRENT_STATUS::BLUE;
      any = ReferenceRuns(finished) == (clues == std::vector<int>{0} ? std::vector<int>{} : clues);
    }
    ASSERT_EQ(LineRule::Fits(line, clues), any) << Show(line);
  }
}
