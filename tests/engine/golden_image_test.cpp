// Headless drawing compared with stored pictures. Regenerate the pictures with
// TESS_UPDATE_GOLDEN=1 (and look at them) after a deliberate change of the drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/png_codec.h"
#include "engine/shape_painter.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace {

using eng::Color;

// Draws small scenes without a window and compares the pixels with PNG files stored beside the
// tests. The fixture supplies engine, UI system and canvas; a test places boxes with Rect, changes
// their components, renders, and passes the picture to ExpectMatchesGolden under the name of its
// stored file. Rect takes canvas units, five to a screen pixel. The camera test also renders a
// separate tree into a picture with its own size.
const std::string kGoldenDir = std::string(TESS_TEST_DIR) + "/engine/golden/";

// Pixels may differ a little (rounding in blending, font hinting versions); a wrong colour,
// place or size shows as many pixels off by much.
void ExpectMatchesGolden(const eng::png::Image& img, const std::string& name) {
  std::string path = kGoldenDir + name + ".png";
  const char* update = std::getenv("TESS_UPDATE_GOLDEN");
  // A value beginning with 0 counts as off. In update mode the picture is stored and nothing is
  // compared, so such a run says nothing about the drawing.
  if (update && *update && *update != '0') {
    ASSERT_TRUE(eng::png::WriteFile(path, img));
    return;
  }
  // Decoding to the same channel count, together with the size checks below, makes both pixel
  // arrays equally long, so one index serves both.
  auto golden = eng::png::ReadFile(path, img.channels);
  ASSERT_TRUE(golden) << "missing " << path << " (TESS_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(golden->width, img.width);
  ASSERT_EQ(golden->height, img.height);
  size_t off = 0;
  for (size_t i = 0; i < img.pixels.size(); ++i)
    if (std::abs(img.pixels[i] - golden->pixels[i]) > 24) ++off;
  // Counts channel values, not pixels: a screen picture has 216 × 384 × 3 = 248832 of them, so 497
  // may be off and 498 fail.
  double share = static_cast<double>(off) / img.pixels.size();
  if (share > 0.002) eng::png::WriteFile(std::string(TESS_TEST_DIR) + "/../build-" + name + "-actual.png", img);
  EXPECT_LE(share, 0.002) << name << ": " << off << " channel values differ";
}

class GoldenImageTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  // Members are initialised in the order of declaration, so engine must stay above this line.
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  eng::Object* canvas = nullptr;
  void SetUp() override {
    engine.screen().width = 216;  // a fifth of the reference canvas
    engine.screen().height = 384;
    canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    ui.clearColor = Color::Hex(0xF4F1EA);
  }
  // Anchors and pivot share one corner, so x and y are the offset from the parent's corner, and w
  // and h are the full size.
  eng::Object* Rect(eng::Object* parent, float x, float y, float w, float h, Color c) {
    eng::Object* o = parent->CreateChild("r");
    o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
    o->rect.anchoredPosition = {x, y};
    o->rect.sizeDelta = {w, h};
    o->AddComponent<eng::Image>()->color = c;
    return o;
  }
};

TEST_F(GoldenImageTest, Rectangles) {
  Rect(canvas, 100, 100, 500, 300, Color::Hex(0x3D6FE0));
  Rect(canvas, 400, 300, 500, 500, Color::Hex(0xD9477E, 0.5f));  // blends over the blue
  eng::Object* framed = Rect(canvas, 200, 1000, 600, 400, Color::White());
  framed->AddComponent<eng::Outline>()->effectColor = Color::Hex(0x26304A);
  framed->GetComponent<eng::Outline>()->effectDistance = 20;
  // Spans the full canvas width in black, so if alpha 0 were ignored about a fifth of the picture
  // would be wrong.
  eng::Object* hidden = Rect(canvas, 0, 1500, 1080, 400, Color::Black());
  hidden->AddComponent<eng::CanvasGroup>()->alpha = 0;
  ExpectMatchesGolden(ui.RenderImage(3), "rectangles");
}

TEST_F(GoldenImageTest, SpriteWithTintAndNineSlice) {
  // A 16 × 16 sprite: white with a dark 4-pixel frame, and a left-to-right ramp of alpha.
  auto sp = eng::Sprite::Make("frame", 16, 16, 0xFFFFFFFF);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (x < 4 || y < 4 || x >= 12 || y >= 12) sp->At(x, y) = 0xFF404040;
  // The borders match the painted frame, so slicing keeps the frame's width while the middle
  // stretches.
  sp->borderLeft = sp->borderTop = sp->borderRight = sp->borderBottom = 4;
  sp->pixelsPerUnit = 0.1f;  // each border pixel is 10 canvas units
  auto ramp = eng::Sprite::Make("ramp", 8, 1);
  // Alpha runs from 0 through 36 at x = 1 to 255 at x = 7. The cast comes before the shift because
  // 255 << 24 does not fit a signed int.
  for (int x = 0; x < 8; ++x) ramp->At(x, 0) = (static_cast<uint32_t>(x * 255 / 7) << 24) | 0xFFFFFF;
  auto* sliced = Rect(canvas, 80, 80, 900, 500, Color::Hex(0xF2A93B))->GetComponent<eng::Image>();
  sliced->sprite = sp;
  auto* plain = Rect(canvas, 80, 700, 400, 400, Color::White())->GetComponent<eng::Image>();
  auto copy = eng::Sprite::Make("plain", 16, 16);
  // The same pixels without borders: here the frame stretches along with the rest, in contrast to
  // the sliced one.
  copy->pixels = sp->pixels;
  plain->sprite = copy;
  auto* tinted = Rect(canvas, 80, 1300, 900, 200, Color::Hex(0x3FA46A))->GetComponent<eng::Image>();
  tinted->sprite = ramp;
  auto* half = Rect(canvas, 580, 700, 400, 400, Color::Hex(0x3D6FE0))->GetComponent<eng::Image>();
  half->sprite = copy;
  half->fillAmount = 0.5f;
  ExpectMatchesGolden(ui.RenderImage(3), "sprites");
}

TEST_F(GoldenImageTest, RoundedTilesReducedTintedAndFaded) {
  // A large rounded tile drawn much smaller than its pixels, as board cells are: corners must
  // stay round and smooth, tints and fades must apply, fill cuts at its edge.
  auto tile = eng::Sprite::Make("tile", 112, 112, 0x00FFFFFF);
  // At two pixels per unit the tile covers pixels 1 to 111 of 112, leaving a clear rim. The radius
  // of 24 units is 48 pixels, so the curve ends within the 52-pixel border set below and is never
  // stretched.
  eng::ShapePainter(*tile, 2).FillRoundedRect({0.5f, 0.5f, 55, 55}, 24, Color::White());
  tile->borderLeft = tile->borderTop = tile->borderRight = tile->borderBottom = 52;
  tile->pixelsPerUnit = 2;
  const Color tints[] = {Color::White(), Color::Hex(0x26304A), Color::Hex(0x3D6FE0), Color::Hex(0xD9477E, 0.5f)};
  // Two borders take 2 × 26 = 52 units, more than the smallest tile's 40 × 48, so that row shows
  // borders that have to shrink.
  const float sides[] = {300, 150, 90, 40};
  Rect(canvas, 0, 0, 1080, 1920, Color::Hex(0xE9E4D8));
  float y = 60;
  for (float side : sides) {
    float x = 60;
    for (const Color& tint : tints) {
      Rect(canvas, x, y, side, side * 1.2f, tint)->GetComponent<eng::Image>()->sprite = tile;
      x += 250;
    }
    y += side * 1.2f + 60;
  }
  auto* part = Rect(canvas, 60, 1500, 900, 300, Color::Hex(0x3FA46A))->GetComponent<eng::Image>();
  part->sprite = tile;
  part->fillAmount = 0.4f;
  ExpectMatchesGolden(ui.RenderImage(3), "tiles");
}

TEST_F(GoldenImageTest, TextRunsAlignedAndShrunk) {
  struct Case {
    const char* text;
    eng::TextAnchor anchor;
    bool bold, bestFit;
    float y;
  } cases[] = {
      {"Left", eng::TextAnchor::MiddleLeft, false, false, 100},
      {"Centre", eng::TextAnchor::MiddleCenter, true, false, 350},
      {"Right", eng::TextAnchor::MiddleRight, false, false, 600},
      {"A long label that must shrink", eng::TextAnchor::MiddleCenter, true, true, 850},
      {"Two lines of wrapped body text", eng::TextAnchor::UpperLeft, false, false, 1100},
  };
  for (auto& c : cases) {
    eng::Object* box = Rect(canvas, 100, c.y, 880, 200, Color::White());
    eng::Object* label = box->CreateChild("label");
    label->rect.Stretch();
    auto* t = label->AddComponent<eng::Text>();
    t->text = c.text;
    t->fontSize = 100;
    t->alignment = c.anchor;
    t->bold = c.bold;
    t->bestFit = c.bestFit;
    // The best-fit label must get smaller instead of breaking into lines; the others keep their
    // size and may wrap.
    t->wrap = !c.bestFit;
    t->minSize = 20;
  }
  ExpectMatchesGolden(ui.RenderImage(3), "text");
}

TEST_F(GoldenImageTest, LayoutGroupsAndScale) {
  eng::Object* row = Rect(canvas, 40, 80, 1000, 200, Color::Hex(0xE9E4D8));
  auto* h = row->AddComponent<eng::LayoutGroup>();
  h->kind = eng::LayoutGroup::Kind::Horizontal;
  h->spacing = 40;
  h->paddingLeft = 40;
  h->childAlignment = eng::TextAnchor::MiddleCenter;
  // Heights of 100, 125, 150 and 175 make the vertical centring visible.
  for (int i = 0; i < 4; ++i) Rect(row, 0, 0, 150, 100 + 25.0f * i, Color::Hex(0x3D6FE0));
  eng::Object* grid = Rect(canvas, 40, 400, 1000, 1000, Color::Hex(0xE9E4D8));
  auto* g = grid->AddComponent<eng::LayoutGroup>();
  g->kind = eng::LayoutGroup::Kind::Grid;
  g->cellSize = {180, 180};
  g->gridSpacing = {20, 20};
  // Five cells and four gaps take 5 × 180 + 4 × 20 = 980 of the 1000 units. With one of the 23
  // children inactive, 22 remain, in rows of 5, 5, 5, 5 and 2.
  g->constraintCount = 5;
  g->childAlignment = eng::TextAnchor::MiddleCenter;
  for (int i = 0; i < 23; ++i) Rect(grid, 0, 0, 10, 10, i % 3 ? Color::White() : Color::Hex(0x26304A));
  grid->GetChild(7)->SetActive(false);  // inactive children leave no hole
  eng::Object* scaled = Rect(canvas, 290, 1500, 500, 300, Color::Hex(0xD9534F));
  scaled->rect.pivot = {0.5f, 0.5f};
  // The pivot is now the middle, so this is the centre of the original box: 290 + 250 and 1500 +
  // 150. Scaling by half shrinks it around that point to 250 × 150.
  scaled->rect.anchoredPosition = {540, 1650};
  scaled->rect.localScale = {0.5f, 0.5f};
  ExpectMatchesGolden(ui.RenderImage(3), "layout");
}

TEST_F(GoldenImageTest, CameraCapturesASubtreeIntoItsTarget) {
  // A world-space canvas no screen camera looks at: invisible on screen, seen by the capture.
  eng::Object* world = engine.CreateRoot("Picture");
  world->AddComponent<eng::Canvas>()->mode = eng::Canvas::Mode::WorldSpace;
  world->rect.sizeDelta = {500, 500};
  world->rect.anchoredPosition = {0, 0};
  auto* lg = world->AddComponent<eng::LayoutGroup>();
  lg->kind = eng::LayoutGroup::Kind::Grid;
  lg->cellSize = {100, 100};
  lg->constraintCount = 5;
  // The boxes have no size of their own; the grid gives them their cells. Row plus column decides
  // the colour, so cells 0 and 24 are both blue and cell 1 is amber.
  for (int i = 0; i < 25; ++i) Rect(world, 0, 0, 0, 0, (i / 5 + i % 5) % 2 ? Color::Hex(0xF2A93B) : Color::Hex(0x3D6FE0));
  eng::png::Image screen = ui.RenderImage(3);
  EXPECT_EQ(screen.pixels[0], 0xF4);  // paper only

  auto* cam = engine.CreateRoot("cam")->AddComponent<eng::Camera>();
  cam->targetRoot = world;
  // Half the height in canvas units: 500 units fall on 256 pixels, about 51 to a cell. Pixel 60 is
  // therefore in the second column and 245 in the fifth.
  cam->orthographicSize = 250;  // half the grid: it fills the target
  eng::png::Image shot = ui.RenderCamera(*cam);
  ASSERT_EQ(shot.width, 256);
  ASSERT_EQ(shot.height, 256);
  ASSERT_EQ(shot.channels, 3);
  // Rows of three samples each; the + 2 picks the blue one, where the two colours differ most
  // clearly, 0xE0 against 0x3B.
  auto px = [&](int x, int y) { return shot.pixels[(static_cast<size_t>(y) * 256 + x) * 3 + 2]; };
  EXPECT_EQ(px(10, 10), 0xE0);   // blue corner cell
  EXPECT_EQ(px(60, 10), 0x3B);   // amber next to it
  EXPECT_EQ(px(245, 245), 0xE0);
  ExpectMatchesGolden(shot, "capture");
}

}  // namespace
