// Opening the store as a start does: judging copies of it (the full integrity check, which sees
// a damaged key index) before using it. A store of 10,000 rows; the goal is under 20 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "engine/store_transaction.h"

namespace {

namespace fs = std::filesystem;

// A store of `rows` rows in a new folder; returns the store's path.
std::string MakeStore(benchmark::State& state, std::string& dir) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  dir = (fs::temp_directory_path() / "tess-bench-store-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no folder");
    return {};
  }
  const std::string path = dir + "/prefs.sqlite";
  {
    auto store = eng::SqliteStore::Open(path);
    eng::StoreTransaction fill(*store);
    // Keys and values shaped like the game's: puzzle flags, and now and then a kept board.
    for (int i = 0; i < state.range(0); ++i) {
      const std::string key = "Easy_Levels_Set" + std::to_string(i / 40) + "_Puzzle" + std::to_string(i);
      if (i % 3 == 0) store->SetString(key + "_KeptBoard", std::string(120, 'x'));
      else store->SetInt(key + "_IsComplete", 1);
    }
    fill.Commit();
  }
  return path;
}

// The whole open: copying the store beside it, judging the copy, and the first write.
void BM_StoreOpen(benchmark::State& state) {
  std::string dir;
  const std::string path = MakeStore(state, dir);
  for (auto _ : state) {
    auto store = eng::SqliteStore::Open(path);
    if (!store || !store->movedAsidePath().empty()) state.SkipWithError("the store was not opened whole");
    benchmark::DoNotOptimize(store.get());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_StoreOpen)->Arg(10000)->Unit(benchmark::kMillisecond);

// The check alone, on an open connection: the full check against the quick one it replaced.
void BM_StoreCheck(benchmark::State& state, const char* pragma) {
  std::string dir;
  const std::string path = MakeStore(state, dir);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) state.SkipWithError("no store");
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
    if (sqlite3_step(st) != SQLITE_ROW || std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) != "ok")
      state.SkipWithError("the store is not whole");
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK_CAPTURE(BM_StoreCheck, integrity, "PRAGMA integrity_check")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoreCheck, quick, "PRAGMA quick_check")->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
