// The UI kit every template is written with: panels, buttons, labels, icon
// buttons, the dialog frame and the coin counter, over the one theme
// (theme.h). A template reads like the screen it makes:
//
//   void BuildRatingLayer(Node& root) {
//     auto& layer = root.Add<RatingLayer>();
//     auto dialog = kit::Dialog(root, "Bg", {.title = "rate_us_title"});
//     kit::Paragraph(dialog.body, "rate_us_desc");
//     layer.yesBtn = kit::Button(dialog.actions, "yesBtn", "rate_us_yes", kit::Primary);
//     layer.noBtn = kit::Button(dialog.actions, "noBtn", "rate_us_no", kit::Quiet);
//     layer.closeBtn = dialog.close;
//   }
//
// Texts are language keys, shown through LanguageManager and refreshed when
// the language changes; an empty key leaves the text to the screen. Every
// button squashes when pressed and plays the button sound at once.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "game/layers/kit/theme.h"

namespace kit {

enum class ButtonStyle {
  Primary,    // green: the one main action of a screen
  Secondary,  // violet: the others
  Quiet,      // cream with ink text: cancel, later, no
  Danger,     // red: leave, give up
};
inline constexpr ButtonStyle Primary = ButtonStyle::Primary;
inline constexpr ButtonStyle Secondary = ButtonStyle::Secondary;
inline constexpr ButtonStyle Quiet = ButtonStyle::Quiet;
inline constexpr ButtonStyle Danger = ButtonStyle::Danger;

// What a text stands on: white with an ink outline on colour, ink on cream.
enum class Tone { OnColour, OnCream };

enum class PanelStyle { Card, Cream, Violet, Dark };

enum class Badge { None, Dot, Count };

// Anchors a node to fill its parent, inset by `inset` on every side.
void Stretch(engine::Node& node, float inset = 0);
// A screen's backdrop, "Backdrop": stretched over `root` and out past the
// sides of a wide window, so that the screen covers what is under it.
engine::Node& ScreenBackdrop(engine::Node& root);
// A layout group gives the node exactly this size (preferred and least).
void PreferSize(engine::Node& node, glm::vec2 size);
// A plain rect child of a given size, anchored at the parent's centre.
engine::Node& Box(engine::Node& parent, std::string name, glm::vec2 size);

struct LabelOptions {
  int size = theme::kBodySize;
  Tone tone = Tone::OnColour;
  engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
  bool wrap = true;
  // Shrinks the text, down to theme::kMinTextSize, until it fits its
  // rectangle (for rectangles whose size is given, not fitted to the text).
  bool shrink = true;
  std::string text;  // shown when the key is empty
};
// A text by language key. In a layout group it asks for its own size.
engine::Handle<engine::Text> Label(engine::Node& parent, std::string name, std::string_view key,
                                   LabelOptions options = {});
// A child of its parent's `anchor` point (the centre by default) with a
// size and an offset; returns `node`.
engine::Node& Place(engine::Node& node, glm::vec2 at, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});
// A new child named `name`, placed as Place places it.
engine::Node& PlaceChild(engine::Node& parent, std::string name, glm::vec2 at, glm::vec2 size,
                         glm::vec2 anchor = {0.5f, 0.5f});
// A text by language key, placed as Place places it.
engine::Handle<engine::Text> LabelAt(engine::Node& parent, std::string name, std::string_view key, glm::vec2 at,
                                     glm::vec2 size, LabelOptions options);
// A wrapped body text, ink on cream unless told otherwise, as tall as it needs.
engine::Handle<engine::Text> Paragraph(engine::Node& parent, std::string_view key,
                                       LabelOptions options = {.tone = Tone::OnCream, .shrink = false});

// An image of a kit sprite drawn at the art scale that takes no touches,
// sliced when the sprite is; a plain rectangle of `fallback` (0xRRGGBB)
// without it, so a screen still shows.
engine::UiImage& ArtImage(engine::Node& node, std::string_view sprite, uint32_t fallback);

// How a picture fills its rectangle.
enum class Fit {
  Whole,              // the whole sprite, keeping its shape
  Sliced,             // 9-sliced over the rectangle
  SlicedOrWhole,      // sliced when its sprite is, else whole
  SlicedOrStretched,  // sliced when its sprite is, else stretched over the rectangle
};
// An image of a sprite drawn at the art scale that takes no touches. With
// no sprite it shows nothing until the screen sets one; the two "Or" fits
// then leave the image as it comes.
engine::UiImage& Picture(engine::Node& node, const engine::Sprite* sprite, Fit fit = Fit::Whole);

// A slab of the given size.
engine::Node& Panel(engine::Node& parent, std::string name, PanelStyle style, glm::vec2 size);

struct ButtonOptions {
  float width = theme::kButtonWidth;
  float height = theme::kButtonHeight;
  int textSize = theme::kButtonTextSize;
  std::string_view icon;  // a sprite of the kit's atlas before the text
  bool pressSound = true;
};
// A chunky button with its text on it (child "Text"). In a layout group it
// asks for its width and height.
engine::Handle<engine::Button> Button(engine::Node& parent, std::string name, std::string_view key, ButtonStyle style,
                                      ButtonOptions options = {});

enum class TileStyle { Cream, Violet };
struct IconButtonOptions {
  float size = theme::kIconButtonSize;  // at least theme::kMinTouch
  TileStyle tile = TileStyle::Cream;
  Badge badge = Badge::None;
  std::string_view caption;  // a language key on a ribbon under the icon
  bool pressSound = true;
};
struct IconButtonParts {
  engine::Handle<engine::Button> button;
  engine::Handle<engine::UiImage> icon;
  engine::Handle<engine::Node> badge;       // shown or hidden by the screen
  engine::Handle<engine::Text> badgeCount;  // Badge::Count only
  engine::Handle<engine::Text> caption;     // with a caption only
};
// A square button showing a drawn icon, with an optional badge (a red dot
// or a count) at its upper right.
IconButtonParts IconButton(engine::Node& parent, std::string name, std::string_view icon,
                           IconButtonOptions options = {});
// Shows the count, hiding the badge at 0.
void SetBadgeCount(const IconButtonParts& parts, int count);

struct CoinCounterParts {
  engine::Node& root;
  engine::Handle<engine::Text> count;  // carries a TextNumChangeAni
  engine::Handle<engine::UiImage> icon;
};
// The coin counter: a dark pill with the coin at its left and the amount.
CoinCounterParts CoinCounter(engine::Node& parent, std::string name = "CoinCounter");

struct DialogOptions {
  std::string_view title;  // a language key on the ribbon; empty: no ribbon
  float width = theme::kDialogWidth;
  bool closeButton = true;
};
struct DialogParts {
  engine::Node& mask;                    // dims what is behind and takes its touches
  engine::Node& panel;                   // the card: what the open and close animations scale
  engine::Node& body;                    // a column for texts and pictures
  engine::Node& actions;                 // a column of buttons under the body
  engine::Handle<engine::Button> close;  // none without a close button
  engine::Handle<engine::Text> title;
};
// A dialog over the layer root `root`, which it stretches over the canvas:
// a dim mask, then a cream card with a honey rim that grows with its body
// and actions, a violet title ribbon across its top and a close button.
DialogParts Dialog(engine::Node& root, std::string panelName, DialogOptions options = {});

// Takes the press sound off a kit button (a dialog's close button): one
// whose handler plays its own, so one sound a press, or one that presses
// silently.
void Unsounded(engine::Button& button);

}  // namespace kit
