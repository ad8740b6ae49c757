// Each text's contrast is read from the drawn pixels against what is under it; texts that are
// hidden, faded to the disabled look or dimmed behind a popup are not read; palette roles are
// resolved when drawn, so a new palette recolours what is already laid out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/color_roles.h"
#include "engine/engine.h"
#include "engine/text_contrast.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace {

eng::DrawCommand Text(const std::string& text, eng::Rect at, eng::Color colour) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Text;
  c.text = text;
  c.dst = at;
  c.fontPx = 28;
  c.bold = true;
  c.color = colour;
  return c;
}

eng::DrawCommand Fill(eng::Rect at, eng::Color colour) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Fill;
  c.dst = at;
  c.color = colour;
  return c;
}

TEST(TextContrast, ReadsEachShownTextAgainstItsGround) {
  eng::Engine engine;
  engine.screen().width = 400;
  engine.screen().height = 300;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  const eng::Rect all{0, 0, 400, 300}, line{20, 20, 300, 40};
  const eng::Color paper = eng::Color::Hex(0xF4F1EA), ink = eng::Color::Hex(0x26304A);
  const eng::Color grey = eng::Color::Hex(0x9A9A9A), greyer = eng::Color::Hex(0x7A7A7A);
  struct Case {
    const char* what;
    std::vector<eng::DrawCommand> list;
    int readings;
    float least, most;  // the ratio read, when one is
  } cases[] = {
      {"ink on paper", {Fill(all, paper), Text("Choose a mode", line, ink)}, 1, 10.5f, 12.5f},
      {"grey on grey", {Fill(all, greyer), Text("Choose a mode", line, grey)}, 1, 1.2f, 1.7f},
      {"ink on a light strip over a dark ground", {Fill(all, ink), Fill(line, paper), Text("Choose a mode", line, ink)}, 1, 10.5f, 12.5f},
      {"hidden under a card", {Fill(all, paper), Text("Choose a mode", line, ink), Fill({0, 0, 400, 150}, paper)}, 0, 0, 0},
      {"behind a popup's dim", {Fill(all, paper), Text("Choose a mode", line, ink), Fill(all, eng::Color::Hex(0, 0.45f))}, 0, 0, 0},
      {"at the disabled opacity", {Fill(all, paper), Text("Choose a mode", line, ink.WithAlpha(0.4f))}, 0, 0, 0},
      {"off the screen", {Fill(all, paper), Text("Choose a mode", {20, 400, 300, 40}, ink)}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::DrawList list;
    list.commands = c.list;
    const auto read = eng::TextContrast::Measure(ui, list, 400, 300, 0.41f, 0.2f);
    ASSERT_EQ(read.size(), static_cast<size_t>(c.readings));
    if (c.readings) {
      EXPECT_GE(read[0].ratio, c.least);
      EXPECT_LE(read[0].ratio, c.most);
    }
  }
  EXPECT_NEAR(eng::TextContrast::Ratio(eng::Color::Black(), eng::Color::White()), 21, 0.01);
}

TEST(ColorRoles, ARoleDrawsInThePaletteOfTheMomentAndAPlainColourAsWritten) {
  eng::Engine engine;
  engine.screen().width = 200;
  engine.screen().height = 200;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  eng::Object* canvas = engine.CreateRoot("Canvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->rect.Stretch();
  const eng::Color named = eng::Color::Hex(0xFFFFFF, 0.5f).AsRole(3), plain = eng::Color::Hex(0x123456);
  canvas->CreateChild("named")->AddComponent<eng::Image>()->color = named;
  canvas->CreateChild("plain")->AddComponent<eng::Image>()->color = plain;
  auto drawn = [&] {
    engine.Tick();
    std::vector<eng::Color> out;
    for (const auto& c : ui.CurrentDrawList().commands) out.push_back(c.color);
    return out;
  };
  // No palette yet: as written.
  EXPECT_EQ(drawn(), (std::vector<eng::Color>{eng::Color::Hex(0xFFFFFF, 0.5f), plain}));
  eng::ColorRoles::Set(3, eng::Color::Hex(0x202830));
  // The role's colour with the named colour's own alpha; a frame is drawn anew for it.
  EXPECT_EQ(drawn(), (std::vector<eng::Color>{eng::Color::Hex(0x202830, 0.5f), plain}));
  eng::ColorRoles::Clear();
  EXPECT_EQ(drawn(), (std::vector<eng::Color>{eng::Color::Hex(0xFFFFFF, 0.5f), plain}));
  // A role the table cannot hold reads as written rather than out of bounds.
  EXPECT_EQ(eng::ColorRoles::Resolve(plain.AsRole(250)), plain);
}

}  // namespace
