// The store's open path fed damaged files: the input is a store file, optionally followed by a
// -wal after the separator "\n--wal--\n". Open must keep a damaged file aside untouched or use
// it, never crash, and the store it returns must take writes and read them back.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "engine/store_transaction.h"

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  std::string tmpl = (std::filesystem::temp_directory_path() / "tess-fuzz-store-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  g_dir = tmpl;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(g_dir, ec)) fs::remove_all(e.path(), ec);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view sep = "\n--wal--\n";
  std::string_view db = input, wal;
  bool hasWal = false;
  if (size_t at = input.find(sep); at != std::string_view::npos) {
    db = input.substr(0, at);
    wal = input.substr(at + sep.size());
    hasWal = true;
  }
  const std::string path = g_dir + "/prefs.sqlite";
  if (!eng::files::WriteFileAtomic(path, db)) std::abort();
  if (hasWal && !eng::files::WriteFileAtomic(path + "-wal", wal)) std::abort();

  eng::SqliteStore::OpenOptions options;
  options.emptyFileIsDamage = (size & 1) != 0;
  std::string problem;
  auto store = eng::SqliteStore::Open(path, options, &problem);
  if (!store) return 0;  // an outside reason: nothing to check
  if (!store->movedAsidePath().empty()) {
    auto kept = eng::files::ReadFile(store->movedAsidePath());
    if (fs::is_regular_file(store->movedAsidePath()) && (!kept || *kept != db)) std::abort();
  }
  store->GetInt("gems_InGame", 1);
  store->GetString("path_of_difficulty");
  {
    eng::StoreTransaction booking(*store);
    store->SetInt("gems_InGame", 7);
    store->SetString("A_B_isUnlocked", "x");
    booking.Commit();
  }
  if (store->SaveProblem().empty() && store->GetInt("gems_InGame", 0) != 7) std::abort();
  store->Checkpoint();
  return 0;
}
