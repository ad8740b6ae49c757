// The backend keeps resampled sprite textures between frames; what it draws must still follow
// the current draw list.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/renderer.h"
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

// Lines ask for whole pixels: a line thinner than a pixel, or straddling two, lands on whole
// pixels at least minPixels wide, centred where it was laid out; a wider one keeps its width,
// rounded, wherever it falls between pixels.
TEST_F(RendererTest, SnappedLinesCoverWholePixelsAndAreNeverThinnerThanAsked) {
  image->sprite = nullptr;
  image->color = Color::White();
  eng::Object* o = image->gameObject();
  struct Case {
    float x, w;      // canvas units; 5 units are a pixel here
    float minPixels;
    int first, count;  // the white columns of the row through the middle
  };
  const Case cases[] = {
      {50.5f, 1.2f, 1, 10, 1},   // a quarter-pixel hairline inside pixel 10
      {54, 3, 1, 11, 1},         // straddling pixels 10 and 11, centred on 11.1
      {50.5f, 1.2f, 2, 9, 2},    // a guide asked for two pixels
      {100, 52, 1, 20, 10},      // wide enough already: its own width, rounded
      {102, 52, 1, 21, 10},      // 20.4 to 30.8: ten pixels, centred on 25.6
  };
  for (const Case& c : cases) {
    o->rect.anchoredPosition = {c.x, 0};
    o->rect.sizeDelta = {c.w, 1920};
    image->minPixels = c.minPixels;
    const eng::png::Image img = ui.RenderImage(3);
    int first = -1, count = 0;
    for (int x = 0; x < img.width; ++x)
      if (img.pixels[(static_cast<size_t>(img.height / 2) * img.width + x) * 3] == 255) {
        if (first < 0) first = x;
        ++count;
      }
    EXPECT_EQ(first, c.first) << c.x << " + " << c.w;
    EXPECT_EQ(count, c.count) << c.x << " + " << c.w;
  }
}

namespace {

// A name of megabytes is clipped to what its box can show before it is shaped: it draws the
// same picture as its first few hundred characters (before, the whole run was shaped, and a
// run that wide could not even be made, so nothing was drawn).
TEST(RendererText, AHugeTextDrawsWhatItsBoxShows) {
  auto draw = [](const std::string& text) {
    eng::Engine engine;
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    engine.screen().width = 216;
    engine.screen().height = 384;
    eng::Object* canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Object* o = canvas->CreateChild("name");
    o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
    o->rect.sizeDelta = {600, 120};
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->wrap = false;
    t->alignment = eng::TextAnchor::UpperLeft;
    t->fontSize = 60;
    t->color = eng::Color::Black();
    ui.clearColor = eng::Color::White();
    return ui.RenderImage(3).pixels;
  };
  std::string huge;
  for (int i = 0; i < (4 << 20) / 8; ++i) huge += "Wide Nam";
  const auto small = draw(huge.substr(0, 400));
  EXPECT_TRUE(draw(huge) == small);
  // The clip keeps whole characters: a cut inside a two-byte letter draws no broken glyph.
  std::string accented;
  for (int i = 0; i < (1 << 20); ++i) accented += "\xC3\xA9";
  EXPECT_TRUE(draw(accented) == draw(accented.substr(0, 800)));
}

// A surface drawn through its own renderer.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 160, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<eng::Renderer> renderer = std::make_unique<eng::Renderer>(sdl);
  ~Target() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  std::vector<uint32_t> Pixels() const {
    const auto* p = static_cast<const uint32_t*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->w) * surface->h};
  }
};

// A window keeps its last frame and redraws only where the changed commands draw, before and
// after the change: that must give the picture a whole redraw gives, also for text that reaches
// past its box and for lines snapped to whole pixels.
TEST(RendererRegion, RedrawingWhereCommandsChangedGivesTheWholePicture) {
  auto fill = [](eng::Rect r, uint32_t rgb, float minPixels = 0) {
    eng::DrawCommand c;
    c.dst = r;
    c.color = eng::Color::Hex(rgb);
    c.minPixels = minPixels;
    return c;
  };
  auto text = [](eng::Rect r, std::string s) {
    eng::DrawCommand c;
    c.kind = eng::DrawCommand::Kind::Text;
    c.dst = r;
    c.color = eng::Color::Hex(0x26304A);
    c.text = std::move(s);
    c.fontPx = 18;
    c.wrap = false;
    return c;
  };
  eng::DrawList before;
  before.clearColor = eng::Color::Hex(0xF4F1EA);
  before.commands = {fill({10, 10, 220, 140}, 0xFFFFFF), fill({30, 30, 50, 40}, 0x3D6FE0),
                     fill({20.4f, 100.3f, 200, 0.4f}, 0x8A93A8, 1), text({100, 30, 40, 24}, "(2:50)"),
                     fill({120, 110, 60, 30}, 0xD9477E)};
  const std::vector<std::pair<const char*, std::function<void(eng::DrawList&)>>> changes = {
      {"colour", [](eng::DrawList& l) { l.commands[1].color = eng::Color::Hex(0x3FA46A); }},
      {"moved", [](eng::DrawList& l) { l.commands[1].dst.x += 13.5f; }},
      {"text past its box", [](eng::DrawList& l) { l.commands[3].text = "(12:59) and on past the box"; }},
      {"snapped line", [](eng::DrawList& l) { l.commands[2].dst.y += 7.7f; }},
      {"gone", [](eng::DrawList& l) { l.commands.erase(l.commands.begin() + 4); }},
      {"clipped away", [](eng::DrawList& l) { l.commands[1].clip = {0, 0, 40, 40}; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    eng::DrawList after = before;
    change(after);
    Target kept, whole;
    kept.renderer->Draw(before);
    eng::Rect region{0, 0, -1, -1};
    const size_t n = std::max(before.commands.size(), after.commands.size());
    for (size_t i = 0; i < n; ++i) {
      const bool inBefore = i < before.commands.size(), inAfter = i < after.commands.size();
      if (inBefore && inAfter && before.commands[i] == after.commands[i]) continue;
      if (inBefore) region = eng::Union(region, kept.renderer->Extent(before.commands[i]));
      if (inAfter) region = eng::Union(region, kept.renderer->Extent(after.commands[i]));
    }
    kept.renderer->DrawRegion(after, region);
    whole.renderer->Draw(after);
    EXPECT_TRUE(kept.Pixels() == whole.Pixels());
  }
}

}  // namespace

namespace {

// What a whole frame no longer draws is let go past a small budget (a closed panel's pictures
// and texts), while what the frame draws stays cached and draws right.
TEST(RendererCaches, TexturesTheFrameNoLongerDrawsAreLetGo) {
  Target target;
  const auto white = eng::Sprite::Make("white", 8, 8, 0xFFFFFFFF);
  auto frame = [&](int step) {
    eng::DrawList list;
    list.clearColor = Color::Black();
    eng::DrawCommand sprite;
    sprite.kind = eng::DrawCommand::Kind::Sprite;
    sprite.sprite = white;
    sprite.dst = {0, 0, 240, 160};  // a new tint each step: 150 kB the next step never draws
    sprite.color = Color::Hex(0x102030u + static_cast<uint32_t>(step) * 0x030201u);
    eng::DrawCommand text;
    text.kind = eng::DrawCommand::Kind::Text;
    text.dst = {0, 0, 240, 160};
    text.color = Color::Black();
    text.text = "Step " + std::to_string(step);
    text.fontPx = 90;
    text.wrap = false;
    list.commands = {sprite, text};
    return list;
  };
  size_t most = 0;
  for (int step = 0; step < 80; ++step) {
    target.renderer->Draw(frame(step));
    most = std::max(most, target.renderer->CachedTextures());
  }
  // About 4 MB of sprites and 1 MB of text runs kept beside the frame's own, not all 160.
  EXPECT_LE(most, 60u);
  EXPECT_GE(most, 10u);  // a few recent ones stay, for a panel that comes straight back
  // The current frame's textures were kept, and they draw as a fresh renderer draws them.
  const size_t kept = target.renderer->CachedTextures();
  target.renderer->Draw(frame(79));
  EXPECT_EQ(target.renderer->CachedTextures(), kept);
  Target fresh;
  fresh.renderer->Draw(frame(79));
  EXPECT_EQ(target.Pixels(), fresh.Pixels());
}

}  // namespace
