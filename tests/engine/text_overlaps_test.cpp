// Texts that run into each other are found in the draw list; what a solid shape drawn between
// them hides, a copy of a text under itself, and a faded text are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/text_overlaps.h"
#include "engine/ui_system.h"

namespace {

// Builds small draw lists by hand and checks how many overlaps the search reports for each. Text
// and Fill each make one command, the case table puts them in drawing order, and a single loop
// runs every list through Find and compares the count.
eng::DrawCommand Text(const std::string& text, eng::Rect at, float alpha = 1) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Text;
  c.text = text;
  c.dst = at;
  c.fontPx = 20;
  c.color = eng::Color::Hex(0x26304A, alpha);
  return c;
}

// In the cases, alpha 1 hides the text listed before the fill, while 0.45 leaves it counted.
eng::DrawCommand Fill(eng::Rect at, float alpha) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Fill;
  c.dst = at;
  c.color = eng::Color::Hex(0xFFFFFF, alpha);
  return c;
}

TEST(TextOverlaps, FindsTextsOverOthersOnly) {
  eng::Engine engine;
  engine.screen().width = 400;
  engine.screen().height = 300;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  const eng::Rect line{20, 20, 200, 30};
  // With line ending at y 50, lower starts 10 px below it, while shifted shares x 60 to 220 and y
  // 25 to 50 with it.
  const eng::Rect lower{20, 60, 200, 30}, shifted{60, 25, 200, 30};
  struct Case {
    const char* what;
    // Back to front: a fill in the middle lies over the first text and under the second.
    std::vector<eng::DrawCommand> list;
    size_t overlaps;
  } cases[] = {
      {"one text over another", {Text("Modes unlocked!", line), Text("Easy", shifted)}, 1},
      {"texts a line apart", {Text("Modes unlocked!", line), Text("Easy", lower)}, 0},
      {"a card between them hides the first", {Text("Modes unlocked!", line), Fill({0, 0, 400, 300}, 1), Text("Easy", shifted)}, 0},
      {"a dim between them does not", {Text("Modes unlocked!", line), Fill({0, 0, 400, 300}, 0.45f), Text("Easy", shifted)}, 1},
      {"a text's copy a pixel off (an outline)", {Text("Easy", line), Text("Easy", {21, 21, 200, 30})}, 0},
      {"a text faded out", {Text("Modes unlocked!", line), Text("Easy", shifted, 0.05f)}, 0},
      {"a text off the screen", {Text("Modes unlocked!", {20, 400, 200, 30}), Text("Easy", {60, 405, 200, 30})}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::DrawList list;
    list.commands = c.list;
    // The size matches the screen set above, so texts at y 400 fall below its 300 px height and
    // are not counted, though their boxes cross.
    const auto found = eng::TextOverlaps::Find(ui, list, 400, 300);
    EXPECT_EQ(found.size(), c.overlaps) << eng::TextOverlaps::Describe(found);
  }
}

}  // namespace
