/*
 * Builds a full-screen card out of engine nodes and times how long it is shown. ShowPlaceholderAd
 * lays out the tree and puts a PlaceholderAdCard on its root, which refreshes the countdown each
 * update and decides whether the reward is earned. The Close button and LeavePlaceholderAd both go
 * through Leave, while a scripted ending skips that decision and brings its own result. Either way
 * End passes the result to the host, or just removes the card when the host doesn't hold it.
 */
#include "desktop/host/placeholder_ad.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "desktop/host/desktop_host.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/types.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/text.h"

namespace desktop {

namespace {

// Above every canvas of the game.
constexpr int kSortOrder = 32000;
// Slack for frame times that add up to a whole second.
constexpr double kEpsilon = 1e-6;

// The palette of the game's look.
const glm::vec4 kInk = engine::ColorFromHex(0x3B1D6E);
const glm::vec4 kCream = engine::ColorFromHex(0xFFF4DC);
const glm::vec4 kHoney = engine::ColorFromHex(0xFFB92E);
const glm::vec4 kViolet = engine::ColorFromHex(0x7B4BE0);
const glm::vec4 kVioletLip = engine::ColorFromHex(0x5631B0);
const glm::vec4 kDim = engine::ColorFromHex(0x140A2E, 0.8f);
const glm::vec4 kShadow = engine::ColorFromHex(0x140A2E, 0.35f);

// A white rounded square, 9-sliced, tinted by each image that uses it.
struct PlaceholderArt {
  engine::Sprite rounded;
};

// Drawn on the first call and kept in the context's PlaceholderArt; later calls return at the
// texture check. Slab hands out the sprite's address, so the art must outlive the images that use
// it.
const engine::Sprite& RoundedSprite() {
  constexpr int kSize = 64;
  constexpr float kRadius = 28;
  auto& art = engine::Context::Current().Service<PlaceholderArt>();
  if (art.rounded.texture != engine::TextureId::None) return art.rounded;
  engine::Image image{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4, 255)};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Distance outside the rounded square, for an edge one texel soft.
      const float cx = std::clamp(x + 0.5f, kRadius, kSize - kRadius);
      const float cy = std::clamp(y + 0.5f, kRadius, kSize - kRadius);
      // The nearest point of the inner square, 28 to 36 on both axes, is the centre to measure
      // from. Texel (0, 0) lies 38.9 from (28, 28), so d is 10.9 and alpha 0; texel (0, 32) has d
      // = -0.5 and alpha 255, so straight sides stay solid.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - kRadius;
      image.rgba[(y * kSize + x) * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255));
    }
  art.rounded.name = "placeholder_rounded";
  art.rounded.texture = engine::Context::Current().Service<engine::Graphics>().AddTexture(std::move(image));
  art.rounded.textureSize = {kSize, kSize};
  art.rounded.width = art.rounded.height = kSize;
  // 30 texels a side keep the whole corner curve out of the stretched part, which is the middle 4
  // of 64.
  art.rounded.border = glm::vec4(kRadius + 2);
  return art.rounded;
}

// A child laid out inside its parent: stretched with insets (left, bottom,
// right, top), or of a fixed size at an anchor.
engine::Node& Stretched(engine::Node& parent, const char* name, glm::vec4 inset = glm::vec4(0)) {
  engine::Node& node = parent.AddChild(name);
  node.SetAnchors({0, 0}, {1, 1});
  // With the anchors at the parent's corners, the size is relative to the parent's. Insets {12,
  // 20, 12, 12} make the child 24 narrower and 32 lower, and move its centre up by 4.
  node.SetSizeDelta({-(inset.x + inset.z), -(inset.y + inset.w)});
  node.SetAnchoredPosition({(inset.x - inset.z) / 2, (inset.y - inset.w) / 2});
  return node;
}

engine::Node& Placed(engine::Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  engine::Node& node = parent.AddChild(name);
  node.SetAnchors(anchor, anchor);
  node.SetAnchoredPosition(position);
  node.SetSizeDelta(size);
  return node;
}

// Presses pass through unless asked for, so decoration laid over a button doesn't take them from
// it.
engine::UiImage& Slab(engine::Node& node, const glm::vec4& color, bool catchesPresses = false) {
  auto& image = node.Add<engine::UiImage>();
  image.SetSprite(&RoundedSprite());
  image.SetType(engine::ImageType::Sliced);
  image.SetColor(color);
  image.raycastTarget = catchesPresses;
  return image;
}

engine::Text& Label(engine::Node& node, std::string_view text, int size, const glm::vec4& color) {
  auto& label = node.Add<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  label.SetColor(color);
  label.raycastTarget = false;
  return label;
}

// Lives on the card's root and holds its clock. shownAt must be set before the first refresh or
// update, since all the timing counts from it.
class PlaceholderAdCard : public engine::Component {
  ENGINE_COMPONENT(PlaceholderAdCard)
 public:
  std::optional<bool> scriptedEnd;
  engine::Handle<engine::Text> countdown;
  double shownAt = 0;  // unscaled seconds

  double Elapsed() const { return engine::Context::Current().Time().UnscaledTime() - shownAt; }
  bool Earned() const { return Elapsed() + kEpsilon >= DesktopHost::kRewardSeconds; }
  void Leave() { End(Earned()); }

  void RefreshCountdown() {
    if (!countdown) return;
    // Rounded up, so 2.3 seconds left reads 3. Taking off kEpsilon keeps a remainder of 3.0000001
    // from reading 4.
    const int left = static_cast<int>(std::ceil(DesktopHost::kRewardSeconds - Elapsed() - kEpsilon));
    const std::string text = Earned() ? "Reward earned" : fmt::format("Reward in {} s", std::max(left, 1));
    // The label is touched only when its wording changes, about once a second rather than on each
    // frame.
    if (countdown->GetText() != text) countdown->SetText(text);
  }

 protected:
  void Update() override {
    RefreshCountdown();
    // Tests whether a scripted end is set, not its value: false also ends the card, without the
    // reward. Earned() isn't asked here.
    if (scriptedEnd && Elapsed() + kEpsilon >= DesktopHost::kScriptedAdSeconds) End(*scriptedEnd);
  }

 private:
  void End(bool earned) {
    // The host gets the result only while this node is its current card. Otherwise the result is
    // dropped and the card destroys itself.
    if (DesktopHost* host = FindDesktopHost(); host && host->AdCard() == &GetNode()) {
      host->FinishAd(earned);
    } else {
      engine::TheWorld().Destroy(&GetNode());
    }
  }
};

}  // namespace

engine::Node& ShowPlaceholderAd(const PlaceholderAdSettings& settings) {
  engine::World& world = engine::TheWorld();
  engine::Node& root = world.CreateNode("HostAdvertisement");
  world.DontDestroyOnLoad(root);
  root.SetAnchors({0, 0}, {0, 0});
  auto& canvas = root.Add<engine::Canvas>();
  canvas.SetSortOrder(kSortOrder);
  auto& scaler = root.Add<engine::CanvasScaler>();
  scaler.maxAspect = 0;  // the dim covers the whole window
  root.Add<engine::GraphicRaycaster>();
  // Added only when there is no current event system. It then sits on the card's root and goes
  // away with it.
  if (!engine::EventSystem::Current()) root.Add<engine::EventSystem>();

  // The dim catches every press but the Close button's: nothing below gets one.
  Stretched(root, "Dim").Add<engine::UiImage>().SetColor(kDim);

  engine::Node& card = Placed(root, "Card", {0.5f, 0.5f}, {0, 0}, {620, 600});
  // Opposite insets keep the size and shift the slab: -16 at the bottom and 16 at the top move it
  // down by 16.
  Slab(Stretched(card, "Shadow", {0, -16, 0, 16}), kShadow);
  Slab(Stretched(card, "Rim"), kHoney);
  Slab(Stretched(card, "Face", {12, 20, 12, 12}), kCream);
  Label(Placed(card, "Title", {0.5f, 1}, {0, -84}, {560, 84}), "Advertisement", 56, kInk);
  Label(Placed(card, "Message", {0.5f, 0.5f}, {0, 70}, {520, 130}),
        "This is a placeholder: no real advertisement is shown.", 32, kInk);
  auto& countdown = Label(Placed(card, "Countdown", {0.5f, 0.5f}, {0, -50}, {520, 60}), "", 36, kViolet);

  engine::Node& close = Placed(card, "Close", {0.5f, 0}, {0, 96}, {320, 104});
  // The lip fills the whole button and is its only part that takes presses; the face and label
  // above it let them through. Their bottom inset of 8 leaves a strip of the lip in view.
  auto& lip = Slab(close, kVioletLip, true);
  Slab(Stretched(close, "Face", {0, 8, 0, 0}), kViolet);
  auto& label = Label(Stretched(close, "Label", {0, 8, 0, 0}), "Close", 40, glm::vec4(1));
  auto& outline = label.GetNode().Add<engine::OutlineShadow>();
  outline.outlineColor = kInk;
  outline.outlineSize = 3;
  auto& button = close.Add<engine::Button>();
  button.targetGraphic = &lip;
  close.Add<engine::PressSquash>();

  auto& behaviour = root.Add<PlaceholderAdCard>();
  behaviour.scriptedEnd = settings.scriptedEnd;
  behaviour.countdown = &countdown;
  // Set before RefreshCountdown: with shownAt still 0, the time since the clock's start would
  // count as time shown, and the card could open with its reward earned.
  behaviour.shownAt = engine::Context::Current().Time().UnscaledTime();
  behaviour.RefreshCountdown();
  // The listener holds a handle and tests it, so a click after the component is gone does nothing.
  engine::Handle<PlaceholderAdCard> handle(&behaviour);
  button.onClick.AddListener(behaviour.Id(), [handle] {
    if (handle) handle->Leave();
  });
  return root;
}

void LeavePlaceholderAd(engine::Node& card) {
  // A node without the component is left as it is.
  if (auto* behaviour = card.Get<PlaceholderAdCard>()) behaviour->Leave();
}

}  // namespace desktop
