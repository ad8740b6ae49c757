// The booking of one solved puzzle, in one store transaction: the tutorial's mark, the reward
// (the first on the first completion, the second after), the record line of a set's first
// puzzle, the puzzle's and the set's marks, the stars, and the end of the kept board. A kill at
// any instant leaves all of it or none of it, and until it commits the solved board stays kept
// to be booked on its return.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/key_value_store.h"

namespace tess {

class CompletionBooking {
 public:
  struct Reward {
    std::string kind;  // "coin" pays coins; any other kind pays gems
    int32_t amount = 0;
  };
  // What is booked, as the session knows it.
  std::string set, puzzle, mode;  // S, P and the mode word M
  Reward first, second;
  int32_t stars = 0;
  bool firstOfSet = false;              // the set's first puzzle in file order
  std::vector<std::string> setPuzzles;  // every puzzle of the set, in file order
  int tutorial = 0;                     // 1 or 2 while that tutorial's puzzle is played

  struct Outcome {
    bool committed = false;
    bool repeat = false;  // completed before: the second reward was paid
    Reward paid;
    int32_t stars = 0;
    bool setSolved = false;  // this completion solved the set
  };
  // Books the completion; nothing of it stays when the transaction does not commit, and the
  // wallet then shows the store's balances again.
  Outcome Book(eng::KeyValueStore& store) const;
  // The ad bonus: the second reward once more; no stars, no mark. False when not committed.
  bool BookBonus(eng::KeyValueStore& store) const;

 private:
  static void Pay(const Reward& reward);
};

}  // namespace tess
