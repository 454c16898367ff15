#include "game/screens/activity/entry_tiles.h"

#include "engine/motion/ease.h"
#include "engine/motion/node_tweens.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"

using engine::Node;

void PopOnEnable::OnEnable() {
  Node& node = GetNode();
  if (!hasRest_) {
    rest_ = node.AnchoredPosition();
    hasRest_ = true;
  }
  engine::KillTweensOf(node);
  node.SetLocalScale(0);
  node.SetAnchoredPosition(rest_ - glm::vec2(0, rise));
  engine::Scale(node, 1, duration).SetEase(engine::Ease::OutBack);
  engine::MoveAnchored(node, rest_, duration).SetEase(engine::Ease::OutCubic);
}

void PopOnEnable::OnDisable() {
  engine::KillTweensOf(GetNode());
  if (hasRest_) GetNode().SetAnchoredPosition(rest_);
}

namespace entry_tiles {
namespace {

constexpr float kRibbonHeight = 40;
// Where the caption sprite's face lies inside its rectangle, in canvas units.
constexpr float kFaceSide = 8, kFaceTop = 6, kFaceBottom = 17;

// The tile with its icon raised over the ribbon's place, as a captioned icon button.
kit::IconButtonParts Tile(Node& parent, std::string name, std::string_view icon, float size, kit::Badge badge) {
  kit::IconButtonParts parts =
      kit::IconButton(parent, std::move(name), icon, {.size = size, .badge = badge, .pressSound = false});
  Node& iconNode = parts.icon->GetNode();
  iconNode.SetSizeDelta({size * 0.6f, size * 0.6f});
  iconNode.SetAnchoredPosition({0, theme::kLipLift + size * 0.1f});
  // The badge above the ribbon that will be drawn over the tile.
  if (Node* dot = parts.badge.Get()) dot->SetAsLastSibling();
  return parts;
}

// A ribbon across the tile's foot; its text is the child "Text".
Node& Ribbon(Node& tile, std::string name, std::string_view sprite, float size) {
  Node& ribbon = kit::Box(tile, std::move(name), {size * 0.94f, kRibbonHeight});
  ribbon.SetAnchors({0.5f, 0}, {0.5f, 0});
  ribbon.SetAnchoredPosition({0, 14});
  kit::ArtImage(ribbon, sprite, theme::kViolet);
  return ribbon;
}

engine::Handle<engine::Text> RibbonText(Node& ribbon, std::string_view key, std::string text) {
  auto label = kit::Label(ribbon, "Text", key, {.size = theme::kMinTextSize, .wrap = false, .text = std::move(text)});
  kit::Stretch(label->GetNode(), 2);
  return label;
}

// The fill behind a ribbon's text, filled from the left.
engine::Handle<engine::UiImage> RibbonFill(Node& ribbon) {
  Node& fill = ribbon.AddChild("fill");
  // Over the ribbon's face, which its sprite draws above a lip and inside a shadow.
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({-2 * kFaceSide, -(kFaceTop + kFaceBottom)});
  fill.SetAnchoredPosition({0, (kFaceBottom - kFaceTop) / 2});
  auto& image = fill.Add<engine::UiImage>();
  image.raycastTarget = false;
  image.SetPixelsPerUnitMultiplier(theme::kArtScale);
  image.SetSprite(kit::UiSprite("entry_fill"));
  image.SetType(engine::ImageType::Filled);
  image.SetFillMethod(engine::FillMethod::Horizontal);
  image.SetFillAmount(0);
  return &image;
}

}  // namespace

SpinWheelTile SpinWheel(Node& parent, float size) {
  kit::IconButtonParts parts = Tile(parent, "btn_spinWheel", "icon_wheel", size, kit::Badge::None);
  Node& tile = parts.button->GetNode();
  RibbonText(Ribbon(tile, "progress", kit::sprite::Caption, size), {}, "0/3");
  Node& spin = Ribbon(tile, "spin", "btn_green", size);
  RibbonText(spin, "menu_spin", {});
  spin.SetActive(false);
  return {parts.button, &tile};
}

WinStreakTile WinStreak(Node& parent, float size) {
  kit::IconButtonParts parts = Tile(parent, "btn_win_streak", "icon_balloon", size, kit::Badge::Dot);
  Node& tile = parts.button->GetNode();
  Node& ribbon = Ribbon(tile, "progress", kit::sprite::Caption, size);
  WinStreakTile out{parts.button, &tile, RibbonFill(ribbon), RibbonText(ribbon, {}, "0/1")};
  out.redPoint = parts.badge.Get();

  // "+1" over the tile's upper left, popping in after a won level.
  Node& add1 = kit::Box(tile, "add1", {80, 56});
  add1.SetAnchors({0, 1}, {0, 1});
  add1.SetAnchoredPosition({8, -6});
  auto plus = kit::Label(add1, "Text", {}, {.size = 44, .wrap = false, .text = "+1"});
  kit::Stretch(plus->GetNode());
  plus->SetColor(theme::Color(theme::kGreen));
  add1.Add<PopOnEnable>();
  add1.SetActive(false);
  out.add1 = &add1;
  if (out.redPoint) out.redPoint->SetAsLastSibling();
  return out;
}

RankTile Rank(Node& parent, float size) {
  kit::IconButtonParts parts = Tile(parent, "btn_rank", "icon_trophy", size, kit::Badge::Dot);
  Node& tile = parts.button->GetNode();
  Node& ribbon = Ribbon(tile, "progress", kit::sprite::Caption, size);
  RankTile out{parts.button, &tile, RibbonFill(ribbon)};
  engine::Handle<engine::Text> countdown = RibbonText(ribbon, {}, "");
  out.timer = &countdown->GetNode().Add<TextEventTimer>();
  out.timer->eventEnum = GameEventEnum::rank;
  out.redPoint = parts.badge.Get();
  if (out.redPoint) out.redPoint->SetAsLastSibling();
  return out;
}

}  // namespace entry_tiles
