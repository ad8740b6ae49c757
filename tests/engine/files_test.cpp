// Reading a whole file: every byte back, across the reader's chunks, and no text for what is
// not a readable file. A copy: every byte over what was there, and false for what cannot be
// read or written.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/files.h"
#include "tests/helpers/temp_dir.h"

namespace {

TEST(Files, ReadFileGivesEveryByteOrNothing) {
  tess::testing::TempDir dir;
  std::string binary;
  for (int i = 0; i < 40000; ++i) binary += static_cast<char>(i * 7 % 256);  // NULs, over two chunks
  const struct {
    const char* what;
    std::optional<std::string> content;  // written first when set
  } cases[] = {
      {"empty", std::string()},
      {"one line, no newline", std::string("{\"event\":\"x\"}")},
      {"binary, longer than a chunk", binary},
      {"missing", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.File(c.what);
    if (c.content) {
      ASSERT_TRUE(eng::files::WriteFileAtomic(path, *c.content));
    }
    EXPECT_EQ(eng::files::ReadFile(path), c.content);
  }
  EXPECT_EQ(eng::files::ReadFile(dir.path()), std::nullopt) << "a folder";
}

TEST(Files, CopyFileReplacesTheTargetOrFails) {
  tess::testing::TempDir dir;
  std::string binary;
  for (int i = 0; i < 40000; ++i) binary += static_cast<char>(i * 11 % 256);
  const std::string longer(50000, 'x');
  const struct {
    const char* what;
    std::optional<std::string> from;    // the source, written first when set
    std::optional<std::string> before;  // the target before the copy, when set
    bool folderTarget;
    bool copied;
  } cases[] = {
      {"binary over nothing", binary, std::nullopt, false, true},
      {"shorter over a longer file", std::string("abc"), longer, false, true},
      {"empty over a file", std::string(), std::string("old"), false, true},
      {"missing source leaves the target", std::nullopt, std::string("old"), false, false},
      {"a folder is no target", std::string("abc"), std::nullopt, true, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string from = dir.File("from" + std::to_string(n));
    const std::string to = dir.File("to" + std::to_string(n++));
    if (c.from) {
      ASSERT_TRUE(eng::files::WriteFileAtomic(from, *c.from));
    }
    if (c.before) {
      ASSERT_TRUE(eng::files::WriteFileAtomic(to, *c.before));
    }
    if (c.folderTarget) {
      ASSERT_TRUE(eng::files::CreateDirectories(to));
    }
    EXPECT_EQ(eng::files::CopyFile(from, to), c.copied);
    if (c.folderTarget) continue;
    EXPECT_EQ(eng::files::ReadFile(to), c.copied ? c.from : c.before);
  }
}

}  // namespace
