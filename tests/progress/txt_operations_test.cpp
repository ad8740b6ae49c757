// The completed-puzzles record: the file as lines, the two look-ups, and appends.
#include <gtest/gtest.h>

#include "engine/files.h"
#include "progress/model/txt_operations.h"
#include "tests/board/win_session.h"

namespace tess::testing {
namespace {

class RecordTest : public WinSession {
 protected:
  TXT_Operations& record() { return *TXT_Operations::instance.Get(); }
  // The record as a new scene start reads it from `text`.
  void Restart(const std::string& text) {
    ASSERT_TRUE(eng::files::WriteFileAtomic(record().FilePath(), text));
    engine.CreateRoot("Record")->AddComponent<TXT_Operations>();
  }
};

TEST_F(RecordTest, FreshInstallCreatesAnEmptyFileAndFindsNothing) {
  EXPECT_TRUE(eng::files::Exists(record().FilePath()));
  EXPECT_EQ(*eng::files::ReadFile(record().FilePath()), "");
  EXPECT_TRUE(record().namesOfFirstCompleteddPuzzles.empty());
  EXPECT_EQ(record().GetIndexOfString("Easy"), -1);
  EXPECT_EQ(record().GetImageForSetTemplateIndex("Animals"), -1);
}

TEST_F(RecordTest, AnAppendIsReadBackWithTheFinalEmptyEntry) {
  ASSERT_TRUE(record().WriteToFile("Easy_Animals_Cat"));
  EXPECT_EQ(record().namesOfFirstCompleteddPuzzles, (std::vector<std::string>{"Easy_Animals_Cat", ""}));
  ASSERT_TRUE(record().WriteToFile("Hard_Night_Owl"));
  EXPECT_EQ(*eng::files::ReadFile(record().FilePath()), "Easy_Animals_Cat\nHard_Night_Owl\n");
  EXPECT_EQ(record().GetImageForSetTemplateIndex("Night"), 1);
}

TEST_F(RecordTest, LookUps) {
  Restart("Hard_Easy Peasy_Cat\nEasy_Animals_Dog\nMedium_Animals_Fish\nEasy_My_Set_Cat\nHandmade\nEasy_Late_One\n");
  struct Case {
    const char* lookup;  // GetIndexOfString
    int index;
  };
  // Any entry containing it, whatever its mode, case-sensitive ("easy" is in "Peasy").
  for (const Case& c : std::vector<Case>{{"Easy", 0},
                                         {"Medium", 2}, {"Animals", 1}, {"Tutorial", -1}, {"hard", -1}, {"easy", 0}})
    EXPECT_EQ(record().GetIndexOfString(c.lookup), c.index) << c.lookup;
  for (const Case& c : std::vector<Case>{{"Animals", 1},  // the earliest record of either mode
                                         {"Easy Peasy", 0},
                                         {"My_Set", -1},  // a name with "_" is cut at it
                                         {"My", 3},
                                         {"Late", -1},    // the hand-made line without "_" ends the search
                                         {"Cat", -1}})
    EXPECT_EQ(record().GetImageForSetTemplateIndex(c.lookup), c.index) << c.lookup;
}

TEST_F(RecordTest, WindowsLineEndsReadAsTheSameRecords) {
  Restart("Easy_Animals_Cat\r\nHard_Night_Owl\r\n");
  EXPECT_EQ(record().namesOfFirstCompleteddPuzzles, (std::vector<std::string>{"Easy_Animals_Cat", "Hard_Night_Owl", ""}));
  EXPECT_EQ(record().GetImageForSetTemplateIndex("Night"), 1);
  EXPECT_TRUE(record().Contains("Easy_Animals_Cat"));
}

TEST_F(RecordTest, AppendAfterALineWithoutItsNewlineStartsAFreshLine) {
  Restart("Easy_Animals_Cat\nEasy_Half");  // cut short by a crash, or edited by hand
  ASSERT_TRUE(record().WriteToFile("Hard_Night_Owl"));
  EXPECT_EQ(record().namesOfFirstCompleteddPuzzles,
            (std::vector<std::string>{"Easy_Animals_Cat", "Easy_Half", "Hard_Night_Owl", ""}));
}

TEST(RecordSplit, PiecesAtEveryNewline) {
  EXPECT_EQ(TXT_Operations::SplitRecord(""), (std::vector<std::string>{""}));
  EXPECT_EQ(TXT_Operations::SplitRecord("\n\n"), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(TXT_Operations::SplitRecord("a\rb\n"), (std::vector<std::string>{"a\rb", ""}));
  EXPECT_EQ(TXT_Operations::SplitRecord("a\r"), (std::vector<std::string>{"a\r"}));  // no newline after it
}

}  // namespace
}  // namespace tess::testing
