// The game's look: palette, type sizes, the rounded sprites panels, buttons and tiles are made
// of, the popup shadow and the popup motion. Values are in main-canvas reference units.
#pragma once
#include "engine/math_types.h"
#include "engine/sprite.h"
#include "engine/ui_components.h"

namespace tess::look {

// Palette roles. Each colour below names its role, so a drawn colour follows the palette in
// use (ApplyPalette); its r, g, b are the Light palette's, which is also what a captured
// picture and a colour with no palette applied show.
enum class Role : uint8_t {
  None, Background, Surface, SurfaceAlt, Ink, InkSoft, Primary, Accent, Gem, Success, Danger, Overlay,
  HintFrame, OnPrimary, AccentShade, GemShine, Backdrop, OnBackdrop, OnAccent,
  OnOverlay, DangerText, StrikeBlind, DangerBlind, DangerBlindText, Count
};
constexpr uint8_t RoleIndex(Role r) { return static_cast<uint8_t>(r); }
constexpr eng::Color Rgb(uint32_t rgb, Role r, float alpha = 1) { return eng::Color::Hex(rgb, alpha).AsRole(RoleIndex(r)); }

inline constexpr eng::Color kBackground = Rgb(0xF4F1EA, Role::Background);
inline constexpr eng::Color kSurface = Rgb(0xFFFFFF, Role::Surface);
inline constexpr eng::Color kSurfaceAlt = Rgb(0xE9E4D8, Role::SurfaceAlt);
inline constexpr eng::Color kInk = Rgb(0x26304A, Role::Ink);
inline constexpr eng::Color kInkSoft = Rgb(0x596174, Role::InkSoft);
inline constexpr eng::Color kGridMajor = kInk.WithAlpha(0.6f);
inline constexpr eng::Color kPrimary = Rgb(0x3260C8, Role::Primary);
inline constexpr eng::Color kAccent = Rgb(0xF2A93B, Role::Accent);
inline constexpr eng::Color kGem = Rgb(0xD9477E, Role::Gem);
inline constexpr eng::Color kSuccess = Rgb(0x2B7A4C, Role::Success);
inline constexpr eng::Color kDanger = Rgb(0xD9534F, Role::Danger);
inline constexpr eng::Color kOverlay = Rgb(0x000000, Role::Overlay, 0.45f);
inline constexpr eng::Color kHintFrame = eng::Color{0.68f, 0.98f, 0.81f, 1}.AsRole(RoleIndex(Role::HintFrame));
// Text and icons on a filled primary button.
inline constexpr eng::Color kOnPrimary = Rgb(0xFFFFFF, Role::OnPrimary);
// A finished line's veil: ink at 12 %.
inline constexpr eng::Color kFinishedVeil = kInk.WithAlpha(0.12f);
// The second colours of the coin and gem icons.
inline constexpr eng::Color kAccentShade = Rgb(0xC9811C, Role::AccentShade);
inline constexpr eng::Color kGemShine = Rgb(0xF08DB2, Role::GemShine);
// The full-screen ground of the ads' stand-ins, the text on it, and text on the accent.
inline constexpr eng::Color kBackdrop = Rgb(0x26304A, Role::Backdrop);
inline constexpr eng::Color kOnBackdrop = Rgb(0xF4F1EA, Role::OnBackdrop);
inline constexpr eng::Color kOnAccent = Rgb(0x26304A, Role::OnAccent);
// Text straight on the dimming overlay.
inline constexpr eng::Color kOnOverlay = Rgb(0xFFFFFF, Role::OnOverlay);
// Clue numbers in danger, and the colour-blind palette's strike and danger (blue and orange of
// the Okabe-Ito set) with its danger numbers.
inline constexpr eng::Color kDangerText = Rgb(0xB02E2A, Role::DangerText);
inline constexpr eng::Color kStrikeBlind = Rgb(0x0072B2, Role::StrikeBlind);
inline constexpr eng::Color kDangerBlind = Rgb(0xE69F00, Role::DangerBlind);
inline constexpr eng::Color kDangerBlindText = Rgb(0x8A4B00, Role::DangerBlindText);

// One colour per role.
struct Palette {
  const char* name;
  eng::Color background, surface, surfaceAlt, ink, inkSoft, primary, accent, gem, success, danger, overlay,
      hintFrame, onPrimary, accentShade, gemShine, backdrop, onBackdrop, onAccent, onOverlay, dangerText, strikeBlind, dangerBlind,
      dangerBlindText;
  // The palette's colour for a role-named colour, with that colour's alpha; other colours as
  // they are.
  eng::Color Of(eng::Color c) const;
};
// Today's paper and ink.
const Palette& LightPalette();
// Night: deep slate grounds, pale ink, the accents lifted so they read on the dark.
const Palette& DarkPalette();
// The palette drawing uses from now on; sprites drawn from the palette (icons, the clue
// strike) follow at the next ThemedSprites::Refresh.
void ApplyPalette(const Palette& palette);
const Palette& CurrentPalette();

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
