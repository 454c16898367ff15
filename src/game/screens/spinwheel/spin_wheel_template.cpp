// The spin wheel: the coin counter and close button along the top, the
// title ribbon, the wheel on its rays (rim, turning face with the eight
// prizes and their borders, hub, pointer), the levels-won bar, and the one
// button of the moment under it. The won prize pops up over everything.
#include <string>

#include "engine/scene/physics2d.h"
#include "engine/ui/image.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/screens/common/gold_item_view.h"
#include "game/screens/spinwheel/spin_wheel_layer.h"
#include "game/screens/spinwheel/spin_wheel_pointer_trigger.h"

namespace {

using engine::Node;

using kit::Picture;

// A sprite of the wheel's own atlas.
const engine::Sprite* WheelSprite(std::string_view name) { return kit::AtlasSprite("Atlas/wheel", name); }

using kit::Place;

constexpr auto& Text = kit::LabelAt;

constexpr float kWheelY = 130;         // the wheel's centre in the page
constexpr float kDisc = 560;           // the turning face
constexpr float kRim = 620;            // the rim around it
constexpr float kIconRadius = 178;     // from the centre to a prize icon
constexpr float kBorderLength = 300;   // a border collider, from the centre out
constexpr float kSegmentDegrees = 45;  // eight segments
constexpr int kSegments = 8;
constexpr float kProgressY = -300;
constexpr float kButtonY = -440;

// One prize segment, turned `k` steps clockwise from the top: its highlight,
// its icon and the amount under it.
Node& Segment(Node& rewards, int k, SpinWheelLayer& layer) {
  Node& segment = Place(rewards.AddChild(std::to_string(k + 1)), {0, 0}, {0, 0});
  segment.SetLocalEulerAngles({0, 0, -kSegmentDegrees * static_cast<float>(k)});
  Node& image = segment.AddChild("Image");
  image.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  image.SetPivot({0.5f, 0});
  image.SetSizeDelta({214, kDisc / 2});
  image.SetAnchoredPosition({0, 0});
  Picture(image, WheelSprite("wheel_glow")).SetPreserveAspect(false);
  image.SetLocalScale(0);

  Node& icon = Place(segment.AddChild("icon"), {0, kIconRadius}, {96, 96});
  layer.rewardImageList.push_back(&Picture(icon, nullptr));
  Text(icon, "Text", {}, {0, -68}, {120, 44}, {.size = theme::kSmallSize, .wrap = false});
  return segment;
}

}  // namespace

void BuildSpinWheelLayer(Node& root) {
  kit::Stretch(root);
  auto& dusk = kit::ScreenBackdrop(root).Add<engine::UiImage>();
  if (const engine::Sprite* sprite = WheelSprite("wheel_backdrop")) dusk.SetSprite(sprite);
  else dusk.SetColor(theme::Color(theme::kBackdropMiddle));

  auto& layer = root.Add<SpinWheelLayer>();
  Node& page = Place(root.AddChild("bg"), {0, -20}, {680, 1100});

  // The wheel.
  Node& wheel = Place(page.AddChild("wheel"), {0, kWheelY}, {kRim, kRim});
  Picture(Place(wheel.AddChild("Rays"), {0, 0}, {760, 760}), WheelSprite("wheel_rays"));
  Picture(Place(wheel.AddChild("Rim"), {0, 0}, {kRim, kRim}), WheelSprite("wheel_rim"));
  Node& circle = Place(wheel.AddChild("circleTrans"), {0, -6}, {kDisc, kDisc});
  Picture(circle, WheelSprite("wheel_disc"));
  Node& rewards = Place(circle.AddChild("rewardTrans"), {0, 0}, {0, 0});
  for (int k = 0; k < kSegments; ++k) Segment(rewards, k, layer);
  // The borders between segments, each half a segment clockwise of one.
  Node& borders = Place(circle.AddChild("borders"), {0, 0}, {0, 0});
  for (int k = 0; k < kSegments; ++k) {
    Node& border = Place(borders.AddChild(std::string(SpinWheelPointerTrigger::BorderName)), {0, 0}, {0, 0});
    border.SetLocalEulerAngles({0, 0, -kSegmentDegrees * (static_cast<float>(k) + 0.5f)});
    auto& box = border.Add<engine::BoxCollider2D>();
    box.size = {6, kBorderLength};
    box.offset = {0, kBorderLength / 2};
  }
  Picture(Place(wheel.AddChild("hub"), {0, -6}, {124, 124}), WheelSprite("wheel_hub"));
  Picture(Place(wheel.AddChild("pointer"), {0, kRim / 2 - 14}, {84, 100}), WheelSprite("wheel_pointer"));
  // The pointer's collider: enabled and put in place once the wheel has opened.
  Node& zhizhen = Place(wheel.AddChild("zhizhen"), {0, 0}, {0, 0});
  auto& pointerBox = zhizhen.Add<engine::BoxCollider2D>();
  pointerBox.size = {16, 24};
  pointerBox.SetEnabled(false);
  zhizhen.Add<SpinWheelPointerTrigger>();

  Node& title = Place(page.AddChild("Title"), {0, 500}, {theme::kRibbonWidth, theme::kRibbonHeight});
  Picture(title, kit::UiSprite(kit::sprite::Ribbon), kit::Fit::Sliced);
  Text(title, "Text", "wheel_title", {0, theme::kLipLift}, {360, 70}, {.size = theme::kTitleSize, .wrap = false});

  // Levels won towards the next free spin.
  Node& progress = Place(page.AddChild("progressTrans"), {0, kProgressY}, {540, 40});
  Picture(Place(progress.AddChild("track"), {0, 0}, {540, 40}), WheelSprite("wheel_bar_track"), kit::Fit::Sliced);
  Node& front = Place(progress.AddChild("front"), {0, 2}, {510, 26});
  auto& fill = Picture(front, WheelSprite("wheel_bar_fill"));
  fill.SetPreserveAspect(false);
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillAmount(0);
  Node& step = Place(progress.AddChild("progressBG"), {0, 0}, {24, 24});
  Picture(step, WheelSprite("wheel_step"));
  Node& head = Place(progress.AddChild("ProgressBar"), {SpinWheelLayer::ProgressMinX, 2}, {60, 60});
  Picture(head, WheelSprite("wheel_head"));
  Text(progress, "Text", {}, {0, 48}, {240, 44}, {.size = theme::kSmallSize, .wrap = false, .text = "0 / 3"});

  // The button of the moment.
  Node& buttons = Place(page.AddChild("buttons"), {0, kButtonY}, {440, theme::kButtonHeight});
  auto rotate = kit::Button(buttons, "btn_rotate", "wheel_spin", kit::Primary, {.width = 360});
  auto rotateAd = kit::Button(buttons, "btn_rotateAd", "wheel_spin_again", kit::Secondary,
                              {.width = 400, .icon = kit::sprite::IconPlay});
  auto go = kit::Button(buttons, "btn_go", "wheel_play", kit::Primary, {.width = 360, .pressSound = false});
  for (Node* b : {&rotate->GetNode(), &rotateAd->GetNode(), &go->GetNode()}) Place(*b, {0, 0}, b->SizeDelta());
  Text(go->GetNode(), "tip", {}, {0, 96}, {640, 44}, {.size = theme::kSmallSize, .wrap = false});

  // Along the top: the coins and the way out.
  Node& top = root.AddChild("top");
  top.SetAnchors({0, 1}, {1, 1});
  top.SetPivot({0.5f, 1});
  top.SetSizeDelta({0, 120});
  top.SetAnchoredPosition({0, 0});
  GoldItemParts counter = BuildGoldItemView(top, "goldItem");
  Node& counterNode = counter.view.GetNode();
  counterNode.SetAnchors({0, 0.5f}, {0, 0.5f});
  counterNode.SetAnchoredPosition({40 + theme::kCoinCounterWidth / 2, -4});
  Node& close = Place(top.AddChild("btn_close"), {0, 0}, {theme::kCloseButtonSize, theme::kCloseButtonSize});
  close.SetAnchors({1, 0.5f}, {1, 0.5f});
  close.SetAnchoredPosition({-24 - theme::kCloseButtonSize / 2, -4});
  auto& face = close.Add<engine::UiImage>();
  face.SetPixelsPerUnitMultiplier(theme::kArtScale);
  if (const engine::Sprite* sprite = kit::UiSprite(kit::sprite::CloseButton)) face.SetSprite(sprite);
  auto& closeButton = close.Add<engine::Button>();
  closeButton.targetGraphic = &face;
  close.Add<engine::PressSquash>();

  // The won prize, over the wheel.
  Node& result = root.AddChild("showRewardPanel");
  kit::Stretch(result);
  Node& dim = result.AddChild("Dim");
  kit::Stretch(dim);
  dim.SetSizeDelta({2400, 0});
  auto& shade = dim.Add<engine::UiImage>();
  shade.SetColor(theme::Color(theme::kInk, 0.45f));
  shade.raycastTarget = false;
  Picture(Place(result.AddChild("Rays"), {0, kWheelY - 20}, {700, 700}), WheelSprite("wheel_rays"));
  Text(result, "Title", "wheel_prize", {0, kWheelY + 160}, {520, 70}, {.size = theme::kTitleSize, .wrap = false});
  Node& prize = Place(result.AddChild("icon"), {0, kWheelY - 20}, {120, 120});
  Picture(prize, nullptr);
  Text(prize, "Text", {}, {0, -70}, {160, 50}, {.size = theme::kHeadingSize, .wrap = false});
  result.SetActive(false);

  // The flying coins, drawn over everything.
  Node& flying = Place(root.AddChild("goldsTrans"), {0, 0}, {0, 0});
  for (int j = 0; j < 6; ++j) {
    Node& coin = Place(flying.AddChild("coin" + std::to_string(j)), {0, 0}, {64, 64});
    Picture(coin, kit::CommonSprite(kit::sprite::Coin));
    coin.SetLocalScale(0);
  }

  // Takes every touch while the wheel turns.
  Node& block = root.AddChild("blockTouch");
  kit::Stretch(block);
  block.Add<engine::UiImage>().SetColor({0, 0, 0, 0});
  block.SetActive(false);

  layer.goldItem = &counter.view;
  layer.topGoldIcon = &counter.icon;
  layer.progressTrans = &progress;
  layer.goldsTrans = &flying;
  layer.circleTrans = &circle;
  layer.rewardTrans = &rewards;
  layer.btn_rotate = rotate;
  layer.btn_rotateAd = rotateAd;
  layer.btn_go = go;
  layer.btn_close = &closeButton;
  layer.showRewardPanel = &result;
  layer.blockTouch = &block;
  layer.zhizhen_boxCollider = &pointerBox;
  layer.progressBG = &step;
  layer.ProgressBar = &head;
}
