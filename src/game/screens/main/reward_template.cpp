// The common reward display: a dim mask, the title ribbon (or the title
// picture when one is given), a soft glow behind the places of the items,
// the tip, and the claim button.
#include <string>

#include "engine/ui/image.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/screens/main/show_common_reward_layer.h"

namespace {

using engine::Node;
using kit::Fit;
using kit::Picture;
using kit::Place;

// Shared by the glow and the item row, so that moving one moves the other.
constexpr float kItemsY = 40;
constexpr float kItemSpacing = 150;

// `count` places in a row, centred.
std::vector<engine::Handle<Node>> Places(Node& row, int count) {
  Node& group = Place(row.AddChild("positions" + std::to_string(count)), {0, 0}, {0, 0});
  std::vector<engine::Handle<Node>> places;
  for (int i = 0; i < count; ++i) {
    // Centres the row on zero: three places land at -150, 0 and 150, four at -225, -75, 75 and
    // 225.
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kItemSpacing;
    // A place has no size; CoAppear reads only its position.
    places.emplace_back(&Place(group.AddChild("pos" + std::to_string(i)), {x, 0}, {0, 0}));
  }
  return places;
}

// One reward: its icon over a cream disc, the count under it.
UIBaseItem& Item(Node& parent) {
  Node& item = Place(parent.AddChild("baseItem"), {0, 0}, {140, 170});
  kit::Panel(item, "Slot", kit::PanelStyle::Cream, {130, 130}).SetAnchoredPosition({0, 18});
  auto& view = item.Add<UIBaseItem>();
  Node& icon = Place(item.AddChild("img_icon"), {0, 22}, {96, 96});
  view.img_icon = &Picture(icon, nullptr, Fit::SlicedOrWhole);
  view.TextNumber = kit::Label(item, "TextNumber", {}, {.size = theme::kHeadingSize, .wrap = false, .text = "x1"});
  Place(view.TextNumber->GetNode(), {0, -62}, {150, 56});
  // Stays hidden as a prototype: CoAppear instantiates it once per reward shown and activates the
  // copy.
  item.SetActive(false);
  return view;
}

}  // namespace

void BuildShowCommonRewardLayer(Node& root) {
  kit::Stretch(root);
  Node& mask = root.AddChild("Mask");
  kit::Stretch(mask);
  // Reaches 1200 past the root on either side, so a window wider than the canvas is dimmed too.
  mask.SetSizeDelta({2400, 0});
  mask.Add<engine::UiImage>().SetColor({0, 0, 0, theme::kDimAlpha + 0.2f});

  Node& glow = Place(root.AddChild("Glow"), {0, kItemsY}, {620, 620});
  Picture(glow, kit::UiSprite("menu_glow"), Fit::SlicedOrWhole);

  Node& ribbon = Place(root.AddChild("TitleRibbon"), {0, 330}, {theme::kRibbonWidth, theme::kRibbonHeight});
  Picture(ribbon, kit::UiSprite(kit::sprite::Ribbon), Fit::SlicedOrWhole);
  auto title = kit::Label(ribbon, "TextTitle", "menu_reward_title", {.size = theme::kTitleSize, .wrap = false});
  kit::Stretch(title->GetNode(), 12);
  title->GetNode().SetAnchoredPosition({0, theme::kLipLift});
  Node& image = Place(root.AddChild("ImageTitle"), {0, 340}, {620, 160});
  auto& picture = Picture(image, nullptr, Fit::SlicedOrWhole);
  // CoAppear turns this on and the ribbon off when a title sprite was given; otherwise the ribbon
  // stays.
  image.SetActive(false);

  auto& layer = root.Add<ShowCommonRewardLayer>();
  layer.TextTitle = title;
  layer.ImageTitle = &picture;
  layer.titleRibbon = &ribbon;
  Node& row = Place(root.AddChild("Items"), {0, kItemsY}, {0, 0});
  // One set of places per reward count, so that one, two, three or four rewards are each centred;
  // CoAppear picks the set.
  layer.positions1 = Places(row, 1);
  layer.positions2 = Places(row, 2);
  layer.positions3 = Places(row, 3);
  layer.positions4 = Places(row, 4);
  layer.baseItemPrefab = &Item(root);

  auto tip = kit::Label(root, "TextTip", {}, {.size = theme::kBodySize});
  Place(tip->GetNode(), {0, -150}, {600, 100});
  layer.TextTip = tip;

  // Wraps the button so that OnButtonClaim can hide it through tapBtn.
  Node& prompt = Place(root.AddChild("tapBtn"), {0, -300}, {360, 128});
  // The button's own press sound is off because OnButtonClaim plays the click itself.
  auto claim = kit::Button(prompt, "ButtonClaim", "menu_claim", kit::Primary, {.width = 360, .pressSound = false});
  // Must be set before the layer's Awake, which hooks the claim handler to it.
  layer.ButtonClaim = claim;
  layer.tapBtn = &prompt;
}
