// The session's verdicts against what the board shows: on random boards after random marks and
// undoes, each line's strikes are the session's line status and the win is the session's.
#include <gtest/gtest.h>

#include <random>

#include "board/board_keeper.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

class SessionLabels : public BoardSession {};

TEST_F(SessionLabels, StrikesAndTheWinAreTheSessionsVerdicts) {
  std::mt19937 rng(27);
  int won = 0;
  for (int board = 0; board < 25; ++board) {
    // Sparse or dense pictures, so that lines with the clue 0 and full lines both come up.
    const int density = 20 + 15 * (board % 5);
    std::vector<std::string> rows(5, std::string(5, '0'));
    for (auto& row : rows)
      for (char& ch : row) ch = static_cast<int>(rng() % 100) < density ? '1' : '0';
    BoardKeeper::Forget("Test Set", "Pic");
    Open(rows);
    const PlaySession& session = gm().session;
    for (int move = 0; move < 250 && !gm().hasGameWon(); ++move) {
      const int r = static_cast<int>(rng() % 5), c = static_cast<int>(rng() % 5);
      const unsigned kind = rng() % 10;
      if (kind == 0) {
        BoardKeeper::Live()->Undo();
      } else {
        // Mostly the picture's own cells, so that lines come to match.
        const bool right = kind > 1;
        Mark(r, c, right ? (rows[r][c] == '1' ? 'B' : 'X') : "WBX"[rng() % 3]);
      }
      engine.Tick();
      for (int i = 0; i < 5; ++i) {
        for (bool isRow : {true, false}) {
          eng::Object& strip = isRow ? RowStrip(i) : ColumnStrip(i);
          const bool zero = Clues(strip) == "0";
          // A 0 clue is struck from the start; any other strikes exactly when its line matches.
          EXPECT_EQ(Struck(strip), zero || session.LineMatched(isRow, i))
              << "board " << board << " move " << move << (isRow ? " row " : " column ") << i;
        }
      }
      EXPECT_EQ(gm().hasGameWon(), session.Solved()) << "board " << board << " move " << move;
    }
    won += gm().hasGameWon();
    engine.Destroy(GridSystem::instance->gameObject());
    engine.Tick();
  }
  // The walk reaches wins, not only unfinished boards.
  EXPECT_GT(won, 3);
}

}  // namespace
}  // namespace tess::testing
