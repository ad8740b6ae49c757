// The backend keeps resampled sprite textures between frames; what it draws must still follow
// the current draw list.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace {

using eng::Color;

class RendererTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  eng::Image* image = nullptr;
  void SetUp() override {
    engine.screen().width = 216;  // a fifth of the canvas
    engine.screen().height = 384;
    eng::Object* canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Object* o = canvas->CreateChild("img");
    o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
    o->rect.sizeDelta = {1080, 1920};
    image = o->AddComponent<eng::Image>();
    image->sprite = eng::Sprite::Make("white", 8, 8, 0xFFFFFFFF);
    ui.clearColor = Color::Black();
  }
  uint32_t Centre() {
    auto img = ui.RenderImage(3);
    size_t i = (static_cast<size_t>(img.height / 2) * img.width + img.width / 2) * 3;
    return uint32_t{img.pixels[i]} << 16 | uint32_t{img.pixels[i + 1]} << 8 | img.pixels[i + 2];
  }
};

TEST_F(RendererTest, CachedSpritesFollowTintSizeAlphaAndSprite) {
  image->color = Color::Hex(0x3D6FE0);
  EXPECT_EQ(Centre(), 0x3D6FE0u);
  image->color = Color::Hex(0xD9477E);
  EXPECT_EQ(Centre(), 0xD9477Eu);
  image->color = Color::Hex(0xFFFFFF, 0.5f);  // the opaque texture now blends over black
  EXPECT_NEAR(static_cast<int>(Centre() & 0xFF), 128, 2);
  image->color = Color::White();
  image->gameObject()->rect.sizeDelta = {100, 100};  // 20 px in the corner: the centre is clear again
  EXPECT_EQ(Centre(), 0x000000u);
  image->gameObject()->rect.sizeDelta = {1080, 1920};
  image->sprite = eng::Sprite::Make("green", 8, 8, 0xFF3FA46A);
  EXPECT_EQ(Centre(), 0x3FA46Au);
}

TEST_F(RendererTest, SpriteWhosePixelsDoNotMatchItsSizeIsSkipped) {
  auto broken = std::make_shared<eng::Sprite>(*image->sprite);
  broken->width = 4096;  // far more than its 64 pixels
  image->sprite = broken;
  EXPECT_EQ(Centre(), 0x000000u);
}

}  // namespace
