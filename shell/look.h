// The game's look: palette, type sizes, the rounded sprites panels, buttons and tiles are made
// of, the popup shadow and the popup motion. Values are in main-canvas reference units.
#pragma once
#include "engine/math_types.h"
#include "engine/sprite.h"
#include "engine/ui_components.h"

namespace tess::look {

// Palette.
inline constexpr eng::Color kBackground = eng::Color::Hex(0xF4F1EA);
inline constexpr eng::Color kSurface = eng::Color::Hex(0xFFFFFF);
inline constexpr eng::Color kSurfaceAlt = eng::Color::Hex(0xE9E4D8);
inline constexpr eng::Color kInk = eng::Color::Hex(0x26304A);
inline constexpr eng::Color kInkSoft = eng::Color::Hex(0x6B7388);
inline constexpr eng::Color kGridMajor = eng::Color::Hex(0x26304A, 0.6f);
inline constexpr eng::Color kPrimary = eng::Color::Hex(0x3D6FE0);
inline constexpr eng::Color kAccent = eng::Color::Hex(0xF2A93B);
inline constexpr eng::Color kGem = eng::Color::Hex(0xD9477E);
inline constexpr eng::Color kSuccess = eng::Color::Hex(0x3FA46A);
inline constexpr eng::Color kDanger = eng::Color::Hex(0xD9534F);
inline constexpr eng::Color kOverlay = eng::Color::Hex(0x000000, 0.45f);
inline constexpr eng::Color kHintFrame{0.68f, 0.98f, 0.81f, 1};

// Type sizes; headings and numbers on buttons are bold.
constexpr float kHeading = 72, kTitle = 56, kBody = 40, kLabel = 32, kCounter = 44;
// The clue numbers' type with large clues, at the least: a 12-pixel digit on a 540-wide phone.
constexpr float kLargeClue = 34;
constexpr float kClueMin = 18;
inline float ClueSize(float cellSide) { return cellSide * 0.6f < kClueMin ? kClueMin : cellSide * 0.6f; }

// Shapes and spacing.
constexpr float kPanelCorner = 36, kButtonCorner = 28, kTileCorner = 24;
constexpr float kSpacing = 24, kPanelPadding = 48, kMinTap = 120;
constexpr float kDisabledAlpha = 0.4f;

// White rounded rectangles with nine-slice borders, tinted by the image colour.
eng::SpritePtr PanelSprite();
eng::SpritePtr ButtonSprite();
eng::SpritePtr TileSprite();
eng::SpritePtr OutlinedButtonSprite();  // a ring of the button shape: secondary buttons
eng::SpritePtr CircleSprite();          // a soft-edged disc
// The selected tool's ring: drawn kSelectionRingGap outside the button, its corners concentric
// with the button's.
eng::SpritePtr SelectionRingSprite();
constexpr float kSelectionRingGap = 14, kSelectionRingWidth = 8;
// Black soft shadow for under popups: place it offset (0, 12) and grown by ShadowGrow() on
// every side of the popup's rectangle.
eng::SpritePtr ShadowSprite();
constexpr float ShadowGrow() { return 36; }
constexpr float kShadowOffsetY = 12;

// Popup motion: "Open" (scale 0.9 → 1, fade in, 0.2 s), and the two animated closes the panels
// use, "PopUpAnim2" (1 → 0.9, fade out, 0.3 s) and "Settings Panel 0" (the same in 0.1667 s).
void AddPanelAnimations(eng::Animator& animator);

}  // namespace tess::look
