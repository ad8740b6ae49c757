// Reading a whole file: every byte back, across the reader's chunks, and no text for what is
// not a readable file.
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

}  // namespace
