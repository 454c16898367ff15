/*
 * Builds the shared pieces of the game's screens out of nodes, images, texts and layout
 * components. Small helpers add up to bigger ones: Box makes a centred node, SlabImage or Picture
 * dresses it, Label writes on it, and Button, IconButton, CoinCounter and Dialog combine these and
 * hand back the parts a screen will want to change. Nothing is remembered here between calls; all
 * state lives in the nodes. Many helpers set a general size first that the caller then overrides,
 * so an Inset, Stretch or Place has to come after the call that made the node.
 */
#include "game/layers/kit/kit.h"

#include <algorithm>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/selectable.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/ui_language_text.h"
#include "game/layers/audio_script.h"
#include "game/layers/kit/button_sound.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/widgets/mesh_effects.h"
#include "game/layers/widgets/text_num_change_ani.h"

namespace kit {

using engine::Node;

// A node with no Selectable still makes the sound, while one that isn't interactable stays silent.
// When there is no AudioScript the press is simply not heard.
void ButtonSound::OnPointerDown(engine::PointerEventData&) {
  const auto* selectable = GetNode().Get<engine::Selectable>();
  if (selectable && !selectable->IsInteractable()) return;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
}

namespace {

// A sliced image of a kit sprite drawn at the art scale; a plain rectangle
// in `fallback` when the sprite is missing, so a screen still shows.
engine::UiImage& SlabImage(Node& node, std::string_view sprite, uint32_t fallback) {
  // raycastTarget is left as the image has it; callers whose slab is mere decoration turn it off
  // on the returned reference.
  auto& image = node.Add<engine::UiImage>();
  image.SetPixelsPerUnitMultiplier(theme::kArtScale);
  if (const engine::Sprite* found = UiSprite(sprite)) {
    image.SetSprite(found);
    // The sprite itself decides: one without slice borders is drawn as a simple image.
    image.SetType(found->Sliced() ? engine::ImageType::Sliced : engine::ImageType::Simple);
  } else {
    image.SetColor(theme::Color(fallback));
  }
  return image;
}

void IgnoreLayout(Node& node) { node.Add<engine::LayoutElement>().SetIgnoreLayout(true); }

// Stretched over its parent with insets: left, bottom, right, top.
void Inset(Node& node, float left, float bottom, float right, float top) {
  node.SetAnchors({0, 0}, {1, 1});
  node.SetPivot({0.5f, 0.5f});
  // With the anchors on the parent's corners, the size delta is what the node gains over its
  // parent. Left 40 and right 20 give a width 60 smaller and a centre moved by +10, which puts the
  // edges exactly 40 and 20 inside. Negative insets reach outside the parent.
  node.SetSizeDelta({-(left + right), -(bottom + top)});
  node.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

// The ink outline (and a short drop) that makes white text read on any colour.
void InkOutline(Node& node, float size) {
  auto& outline = node.Add<OutlineShadowLegacySafe>();
  outline.outlineColor = theme::Color(theme::kInk);
  outline.outlineSize = size;
  outline.enableShadow = true;
  outline.shadowColor = theme::Color(theme::kInk, 0.9f);
  // The drop is as long as the outline is thick, so both grow together.
  outline.shadowDistance = {0, -size};
}

// The squash comes with every button, the sound only on request. The target is the graphic that
// takes the pressed and disabled tints, so it has to be the button's visible face.
void ButtonPress(Node& node, engine::Graphic& target, bool sound) {
  auto& button = node.Add<engine::Button>();
  button.targetGraphic = &target;
  button.colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
  button.colors.disabledColor = {0.62f, 0.6f, 0.68f, 1};
  node.Add<engine::PressSquash>();
  if (sound) node.Add<ButtonSound>();
}

std::string_view ButtonSprite(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return sprite::ButtonGreen;
    case ButtonStyle::Secondary: return sprite::ButtonViolet;
    case ButtonStyle::Quiet: return sprite::ButtonCream;
    case ButtonStyle::Danger: return sprite::ButtonRed;
  }
  return sprite::ButtonViolet;
}

// Must follow ButtonSprite case by case, since this colour stands in for that sprite when it is
// missing.
uint32_t ButtonColour(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return theme::kGreen;
    case ButtonStyle::Secondary: return theme::kViolet;
    case ButtonStyle::Quiet: return theme::kCream;
    case ButtonStyle::Danger: return theme::kRed;
  }
  return theme::kViolet;
}

}  // namespace

// Both anchors go to the same point, which makes the size delta the node's real size, whatever the
// parent's. The pivot is left as it was.
Node& Place(Node& node, glm::vec2 at, glm::vec2 size, glm::vec2 anchor) {
  node.SetAnchors(anchor, anchor);
  node.SetSizeDelta(size);
  node.SetAnchoredPosition(at);
  return node;
}

Node& PlaceChild(Node& parent, std::string name, glm::vec2 at, glm::vec2 size, glm::vec2 anchor) {
  return Place(parent.AddChild(std::move(name)), at, size, anchor);
}

// Adds an image that never takes a press, so it can lie on a button without blocking it. A null
// sprite is allowed and leaves the image without one.
engine::UiImage& Picture(Node& node, const engine::Sprite* sprite, Fit fit) {
  auto& image = node.Add<engine::UiImage>();
  image.SetPixelsPerUnitMultiplier(theme::kArtScale);
  image.raycastTarget = false;
  if (sprite) image.SetSprite(sprite);
  // The two byArt fits let the sprite choose: a sliced one is drawn sliced. Otherwise
  // SlicedOrWhole keeps the sprite's proportions and SlicedOrStretched fills the node. Sliced and
  // Whole apply even with no sprite.
  const bool byArt = fit == Fit::SlicedOrWhole || fit == Fit::SlicedOrStretched;
  if (fit == Fit::Sliced || (byArt && sprite && sprite->Sliced())) image.SetType(engine::ImageType::Sliced);
  else if (fit == Fit::Whole || (fit == Fit::SlicedOrWhole && sprite)) image.SetPreserveAspect(true);
  return image;
}

engine::Handle<engine::Text> LabelAt(Node& parent, std::string name, std::string_view key, glm::vec2 at, glm::vec2 size,
                                     LabelOptions options) {
  auto text = Label(parent, std::move(name), key, options);
  // Replaces the dialog-wide size that Label gives each new text.
  Place(text->GetNode(), at, size);
  return text;
}

engine::UiImage& ArtImage(Node& node, std::string_view sprite, uint32_t fallback) {
  engine::UiImage& image = SlabImage(node, sprite, fallback);
  image.raycastTarget = false;
  return image;
}

// Minimum and preferred size are the same, so a layout group that is short of room can't squeeze
// the node below it.
void PreferSize(Node& node, glm::vec2 size) {
  auto& element = node.Add<engine::LayoutElement>();
  element.SetPreferredWidth(size.x);
  element.SetPreferredHeight(size.y);
  element.SetMinWidth(size.x);
  element.SetMinHeight(size.y);
}

void Stretch(Node& node, float inset) { Inset(node, inset, inset, inset, inset); }

Node& ScreenBackdrop(Node& root) {
  Node& backdrop = root.AddChild("Backdrop");
  Stretch(backdrop);
  // Has to follow Stretch, which writes the size delta too. The 2400 adds 1200 beyond each side of
  // the root, as far as Dialog's mask reaches.
  backdrop.SetSizeDelta({2400, 0});
  return backdrop;
}

Node& Box(Node& parent, std::string name, glm::vec2 size) {
  Node& node = parent.AddChild(std::move(name));
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetSizeDelta(size);
  return node;
}

engine::Handle<engine::Text> Label(Node& parent, std::string name, std::string_view key, LabelOptions options) {
  Node& node = parent.AddChild(std::move(name));
  // Starts as wide as the inside of a standard dialog; callers that need another box resize the
  // node afterwards.
  node.SetSizeDelta({theme::kDialogWidth - 2 * theme::kDialogPadding, static_cast<float>(options.size) * 1.4f});
  auto& text = node.Add<engine::Text>();
  // Smaller requests are raised to kMinTextSize, and the raised size also decides the outline
  // below.
  const int size = std::max(options.size, theme::kMinTextSize);
  text.SetFontSize(size);
  text.SetAlignment(options.align);
  text.SetHorizontalOverflow(options.wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow);
  text.raycastTarget = false;
  // Best fit may take the text from its full size down to kMinTextSize, no further, so a long
  // translation can still overfill its box.
  if (options.shrink) {
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMaxSize(size);
    text.SetResizeTextMinSize(std::min(size, theme::kMinTextSize));
  }
  if (options.tone == Tone::OnCream) {
    text.SetColor(theme::Color(theme::kInk));
  } else {
    text.SetColor(theme::Color(theme::kWhite));
    InkOutline(node, size >= theme::kHeadingSize ? theme::kOutlineSize : theme::kSmallOutlineSize);
  }
  // A key wins over options.text. The value is written at once, and UILanguageText writes it again
  // on each language change; its fontText is left unset, so it finds the Text added to this same
  // node above. A label without a key keeps its text whatever the language.
  if (!key.empty()) {
    text.SetText(LanguageManager::GetValueByKey(key));
    node.Add<UILanguageText>().key = std::string(key);
  } else {
    text.SetText(options.text);
  }
  return &text;
}

engine::Handle<engine::Text> Paragraph(Node& parent, std::string_view key, LabelOptions options) {
  return Label(parent, "Paragraph", key, options);
}

// The slab goes on the panel's own node, so children added to the returned node lie on it. The
// colour beside each sprite is used only when that sprite is missing.
Node& Panel(Node& parent, std::string name, PanelStyle style, glm::vec2 size) {
  Node& node = Box(parent, std::move(name), size);
  switch (style) {
    case PanelStyle::Card: SlabImage(node, sprite::Card, theme::kCream); break;
    case PanelStyle::Cream: SlabImage(node, sprite::PanelCream, theme::kCream); break;
    case PanelStyle::Violet: SlabImage(node, sprite::PanelViolet, theme::kViolet); break;
    case PanelStyle::Dark: SlabImage(node, sprite::Pill, theme::kInk); break;
  }
  return node;
}

engine::Handle<engine::Button> Button(Node& parent, std::string name, std::string_view key, ButtonStyle style,
                                      ButtonOptions options) {
  // The height is raised to kMinTouch if needed, but the width is taken as given.
  const glm::vec2 size{options.width, std::max(options.height, theme::kMinTouch)};
  Node& node = Box(parent, std::move(name), size);
  // Lets a layout group, such as a dialog's actions column, keep the button at this size.
  PreferSize(node, size);
  engine::UiImage& slab = SlabImage(node, ButtonSprite(style), ButtonColour(style));
  ButtonPress(node, slab, options.pressSound);

  float left = 28;
  if (!options.icon.empty()) {
    // The icon follows the button's height up to a limit: a height of 100 gives 56, while 120
    // would give 67.2 and is held at 64.
    const float iconSize = std::min(size.y * 0.56f, 64.0f);
    Node& icon = Box(node, "Icon", {0, 0});
    icon.SetAnchors({0, 0.5f}, {0, 0.5f});
    icon.SetSizeDelta({iconSize, iconSize});
    icon.SetAnchoredPosition({24 + iconSize / 2, theme::kLipLift});
    Picture(icon, UiSprite(options.icon));
    // The label starts 8 units after the icon: for an icon of 56 the inset is 24 + 56 + 8 = 88,
    // instead of 28 without one.
    left = 24 + iconSize + 8;
  }
  const Tone tone = style == ButtonStyle::Quiet ? Tone::OnCream : Tone::OnColour;
  engine::Handle<engine::Text> text =
      Label(node, "Text", key, {.size = options.textSize, .tone = tone, .wrap = true, .shrink = true});
  // The bottom inset takes kLipLift twice because a centre moves by half the difference of the
  // insets. The text's centre ends at kLipLift + 2, nearly level with the icon's.
  Inset(text->GetNode(), left, 14 + theme::kLipLift * 2, 28, 10);
  return node.Get<engine::Button>();
}

IconButtonParts IconButton(Node& parent, std::string name, std::string_view icon, IconButtonOptions options) {
  // A square tile, never smaller than kMinTouch on either side.
  const float side = std::max(options.size, theme::kMinTouch);
  Node& node = Box(parent, std::move(name), {side, side});
  PreferSize(node, {side, side});
  engine::UiImage& tile = SlabImage(node, options.tile == TileStyle::Cream ? sprite::TileCream : sprite::TileViolet,
                                    options.tile == TileStyle::Cream ? theme::kCream : theme::kViolet);
  ButtonPress(node, tile, options.pressSound);

  IconButtonParts parts;
  parts.button = node.Get<engine::Button>();
  Node& iconNode = Box(node, "Icon", {0, 0});
  // A caption takes room at the bottom, so the icon shrinks and moves up. On a side of 120 it is
  // 79.2 without a caption; with one it is 67.2 and sits 12 higher.
  const float iconSide = side * (options.caption.empty() ? 0.66f : 0.56f);
  iconNode.SetSizeDelta({iconSide, iconSide});
  iconNode.SetAnchoredPosition({0, theme::kLipLift + (options.caption.empty() ? 0 : side * 0.1f)});
  parts.icon = &Picture(iconNode, UiSprite(icon));

  if (!options.caption.empty()) {
    Node& ribbon = Box(node, "Caption", {0, 0});
    ribbon.SetAnchors({0.5f, 0}, {0.5f, 0});
    ribbon.SetSizeDelta({side * 0.9f, 40});
    ribbon.SetAnchoredPosition({0, 16});
    // The ribbon must not catch the press meant for the tile under it.
    SlabImage(ribbon, sprite::Caption, theme::kViolet).raycastTarget = false;
    parts.caption = Label(ribbon, "Text", options.caption, {.size = theme::kMinTextSize, .wrap = false});
    Stretch(parts.caption->GetNode(), 2);
  }
  // The badge handles stay empty for Badge::None, and badgeCount stays empty for a dot too. A new
  // badge is visible, and a counted one reads 0 until SetBadgeCount is called.
  if (options.badge != Badge::None) {
    const bool dot = options.badge == Badge::Dot;
    const float badgeSide = dot ? theme::kBadgeDot : theme::kBadgeCount;
    Node& badge = Box(node, "Badge", {0, 0});
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetSizeDelta({badgeSide, badgeSide});
    badge.SetAnchoredPosition({-badgeSide * 0.3f, -badgeSide * 0.3f});
    SlabImage(badge, dot ? sprite::BadgeDot : sprite::BadgeCount, dot ? theme::kRed : theme::kGreen).raycastTarget =
        false;
    parts.badge = &badge;
    if (!dot) {
      parts.badgeCount = Label(badge, "Text", {}, {.size = theme::kBadgeTextSize, .wrap = false, .text = "0"});
      Stretch(parts.badgeCount->GetNode(), 2);
    }
  }
  return parts;
}

// Works for any IconButton: a dot is only shown or hidden, and without a badge nothing happens.
// Zero or a negative count hides the badge.
void SetBadgeCount(const IconButtonParts& parts, int count) {
  if (engine::Text* text = parts.badgeCount.Get()) text->SetText(std::to_string(count));
  if (engine::Node* badge = parts.badge.Get()) badge->SetActive(count > 0);
}

CoinCounterParts CoinCounter(Node& parent, std::string name) {
  Node& root = Box(parent, std::move(name), {theme::kCoinCounterWidth, theme::kCoinCounterHeight});
  SlabImage(root, sprite::Pill, theme::kInk).raycastTarget = false;
  Node& icon = Box(root, "Icon", {0, 0});
  const float iconSide = theme::kCoinCounterHeight * 1.2f;
  icon.SetAnchors({0, 0.5f}, {0, 0.5f});
  icon.SetSizeDelta({iconSide, iconSide});
  // The icon is taller than the pill and its centre lies 0.3 of its side in, so it hangs over the
  // left end. Its right edge is then at 0.3 + 0.5 = 0.8 of its side, which is the label's left
  // inset below.
  icon.SetAnchoredPosition({iconSide * 0.3f, 0});
  engine::UiImage& coin = Picture(icon, CommonSprite(sprite::Coin));
  engine::Handle<engine::Text> count = Label(root, "Text", {}, {.size = theme::kBodySize, .wrap = false, .text = "0"});
  Inset(count->GetNode(), iconSide * 0.8f, 4, 16, 4);
  count->GetNode().Add<TextNumChangeAni>();
  return {root, count, &coin};
}

// The root holds the mask and the panel. The panel stacks two columns, body above actions, which
// the screen fills through the returned parts. The title and close handles are empty when the
// options leave them out.
DialogParts Dialog(Node& root, std::string panelName, DialogOptions options) {
  Stretch(root);
  // The mask reaches past the canvas's sides, over the backdrop of a wide window.
  Node& mask = Box(root, "Mask", {0, 0});
  // Negative insets widen the mask by 1200 on each side; its height stays the root's.
  Inset(mask, -1200, 0, -1200, 0);
  mask.Add<engine::UiImage>().SetColor({0, 0, 0, theme::kDimAlpha});

  // The height of 400 is only a start: the ContentSizeFitter below sets it to what the column
  // prefers, so the panel grows with its content.
  Node& panel = Box(root, std::move(panelName), {options.width, 400});
  SlabImage(panel, sprite::Card, theme::kCream);
  auto& column = panel.Add<engine::VerticalLayoutGroup>();
  column.SetPadding({.left = theme::kDialogPadding,
                     .right = theme::kDialogPadding,
                     .top = options.title.empty() ? theme::kDialogPadding + 8 : theme::kDialogTitleSpace,
                     .bottom = theme::kDialogPadding + 8});
  column.SetSpacing(theme::kDialogSpacing);
  column.SetChildAlignment(engine::TextAnchor::UpperCenter);
  // Spare height isn't shared out among the rows, so body and actions keep their own heights.
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(true);
  panel.Add<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

  // Height 0 because the column's content decides it; the width is what the panel's side padding
  // leaves.
  Node& body = Box(panel, "body", {options.width - 2 * theme::kDialogPadding, 0});
  auto& bodyColumn = body.Add<engine::VerticalLayoutGroup>();
  bodyColumn.SetSpacing(20);
  bodyColumn.SetChildAlignment(engine::TextAnchor::UpperCenter);
  bodyColumn.SetChildForceExpandHeight(false);

  Node& actions = Box(panel, "actions", {options.width - 2 * theme::kDialogPadding, 0});
  auto& actionColumn = actions.Add<engine::VerticalLayoutGroup>();
  actionColumn.SetSpacing(18);
  actionColumn.SetChildAlignment(engine::TextAnchor::UpperCenter);
  // Unlike the panel's column, this one doesn't widen its children, so buttons keep the width
  // PreferSize gave them.
  actionColumn.SetChildForceExpandWidth(false);
  actionColumn.SetChildForceExpandHeight(false);

  DialogParts parts{mask, panel, body, actions, {}, {}};
  if (!options.title.empty()) {
    Node& ribbon = Box(panel, "Title", {0, 0});
    // The ribbon is a child of the panel, so without this the column would place it as one more
    // row and make the panel taller. The same goes for the close button.
    IgnoreLayout(ribbon);
    ribbon.SetAnchors({0.5f, 1}, {0.5f, 1});
    ribbon.SetSizeDelta({theme::kRibbonWidth, theme::kRibbonHeight});
    ribbon.SetAnchoredPosition({0, 4});
    SlabImage(ribbon, sprite::Ribbon, theme::kViolet).raycastTarget = false;
    parts.title = Label(ribbon, "Text", options.title, {.size = theme::kTitleSize, .wrap = false});
    Inset(parts.title->GetNode(), 36, 12 + theme::kLipLift * 2, 36, 8);
  }
  if (options.closeButton) {
    Node& close = Box(panel, "closeBtn", {0, 0});
    IgnoreLayout(close);
    close.SetAnchors({1, 1}, {1, 1});
    close.SetSizeDelta({theme::kCloseButtonSize, theme::kCloseButtonSize});
    close.SetAnchoredPosition({-14, -14});
    engine::UiImage& face = SlabImage(close, sprite::CloseButton, theme::kRed);
    // The close button is always built with the press sound; a screen that wants it silent passes
    // it to Unsounded.
    ButtonPress(close, face, true);
    parts.close = close.Get<engine::Button>();
  }
  return parts;
}

// Disables the sound component but leaves it on the node, so it can be enabled again, and the
// squash goes on working. A button built without the sound is left unchanged.
void Unsounded(engine::Button& button) {
  if (auto* sound = button.GetNode().Get<ButtonSound>()) sound->SetEnabled(false);
}

}  // namespace kit
