// The one theme of the game's screens: palette, sizes and type. Sizes are
// canvas units of the 720-wide design (a canvas is at least 720 × 1280).
// A toy box at dusk: chunky, rounded, glossy slabs with a darker lip and a
// soft shadow, Quicksand Bold, white with an ink outline on colour and ink
// on cream.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string_view>

namespace theme {

// Palette, 0xRRGGBB.
inline constexpr uint32_t kBackdropTop = 0x34197E;
inline constexpr uint32_t kBackdropMiddle = 0x5B34C4;
inline constexpr uint32_t kBackdropBottom = 0xA24FC9;
inline constexpr uint32_t kInk = 0x3B1D6E;
inline constexpr uint32_t kCream = 0xFFF4DC;
inline constexpr uint32_t kHoney = 0xFFB92E;
inline constexpr uint32_t kGreen = 0x4CCB2F;   // the one main action of a screen
inline constexpr uint32_t kViolet = 0x7B4BE0;  // the other actions
inline constexpr uint32_t kRed = 0xF0384A;     // dots and warnings
inline constexpr uint32_t kWhite = 0xFFFFFF;

// 0..1 channels, for graphics.
glm::vec4 Color(uint32_t rgb, float alpha = 1.0f);

// Dialogs dim what is behind them by this much black.
inline constexpr float kDimAlpha = 0.55f;
// A dialog over a level's HUD, whose slabs and words would read through the
// plain dim beside the dialog's own: a deep dusk violet.
inline constexpr uint32_t kDeepDim = 0x140832;
inline constexpr float kDeepDimAlpha = 0.78f;
// The soft hex pattern over the backdrop: white at this alpha.
inline constexpr float kHexPatternAlpha = 0.055f;
inline constexpr float kHexPatternRadius = 64;  // centre to corner

// Layout.
inline constexpr float kDesignWidth = 720;
inline constexpr float kDesignHeight = 1280;
inline constexpr float kMaxDesignHeight = 1560;
inline constexpr float kMinTouch = 88;  // no touch target is smaller
inline constexpr float kDialogWidth = 600;
inline constexpr float kDialogPadding = 40;     // inside the card, at the sides and the bottom
inline constexpr float kDialogTitleSpace = 96;  // inside the card, above the body: the ribbon hangs there
inline constexpr float kDialogSpacing = 28;     // between body and actions
inline constexpr float kRibbonWidth = 420;
inline constexpr float kRibbonHeight = 100;
inline constexpr float kCloseButtonSize = 88;
inline constexpr float kButtonWidth = 400;  // a dialog's actions
inline constexpr float kButtonHeight = 108;
inline constexpr float kSmallButtonWidth = 260;
inline constexpr float kSmallButtonHeight = 92;
inline constexpr float kIconButtonSize = 112;
inline constexpr float kBadgeDot = 34;
inline constexpr float kBadgeCount = 44;
inline constexpr float kCoinCounterWidth = 200;
inline constexpr float kCoinCounterHeight = 64;
inline constexpr float kToastWidth = 560;
// A slab's face sits above its lip: content is raised by this much to look centred.
inline constexpr float kLipLift = 5;

// Type: Quicksand Bold throughout; nothing under kMinTextSize.
inline constexpr std::string_view kFontFamily = "Quicksand";
inline constexpr int kMinTextSize = 24;
inline constexpr int kTitleSize = 50;
inline constexpr int kHeadingSize = 42;
inline constexpr int kButtonTextSize = 42;
inline constexpr int kBodySize = 34;
inline constexpr int kSmallSize = 28;
inline constexpr int kBadgeTextSize = 26;
// The ink outline of text on colour, screen pixels at the design scale.
inline constexpr float kOutlineSize = 4;
inline constexpr float kSmallOutlineSize = 3;

// Sprite texels per canvas unit: the art is drawn at twice the design size,
// so it stays crisp on screens up to 1440 wide.
inline constexpr float kArtScale = 2;

}  // namespace theme
