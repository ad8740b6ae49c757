// Writes keys into a store in a loop and prints each index once its writes have returned; the
// crash test kills it at random moments and checks that every printed write survived.
// With "tx" each index's writes go in one transaction, and the test checks that they come back
// all or none.
// usage: store_writer PATH FIRST COUNT [tx]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "engine/store_transaction.h"

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "tx")) {
    std::fprintf(stderr, "usage: store_writer PATH FIRST COUNT [tx]\n");
    return 2;
  }
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  auto store = eng::SqliteStore::Open(argv[1]);
  if (!store || !store->movedAsidePath().empty()) {
    std::fprintf(stderr, "store_writer: the store did not open cleanly\n");
    return 3;
  }
  long first = std::strtol(argv[2], nullptr, 10), count = std::strtol(argv[3], nullptr, 10);
  const bool tx = argc == 5;
  for (long i = first; i < first + count; ++i) {
    std::string n = std::to_string(i);
    eng::StoreTransaction booking(*store);
    if (!tx) booking.Commit();  // each write below then commits on its own
    store->SetInt("int_" + n, static_cast<int32_t>(i));
    store->SetString("text_" + n, "value " + n);
    store->SetInt("last", static_cast<int32_t>(i));  // one key rewritten over and over
    if (tx && !booking.Commit()) return 4;
    std::printf("%ld\n", i);
    std::fflush(stdout);
  }
  return 0;
}
