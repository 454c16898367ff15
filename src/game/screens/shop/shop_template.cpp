// The free-coins page: the coin counter and close button along the top, the
// free chest on a cream card, and the three advertisement gifts on a violet
// card with their ladder and today's count.
#include <string>

#include "engine/ui/image.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/screens/common/gold_item_view.h"
#include "game/screens/shop/shop_layer.h"

namespace {

using engine::Node;

using kit::Picture;

using kit::Place;

// A short name for kit::LabelAt. It hides nothing of engine::Text, which is written in full where
// the type is meant.
constexpr auto& Text = kit::LabelAt;

// Tiles are 180 wide, so 200 leaves a gap of 20. The ladder's marks use the same spacing, which
// puts each mark above its gift.
constexpr float kGiftSpacing = 200;  // between the centres of two gifts
constexpr float kGiftsY = -100;      // the gifts' centre in the page
constexpr float kBarHalf = 260;      // half the ladder bar's length

// One advertisement gift: a cream tile with its amount, the watch button
// (its text, a lock while it waits its turn, the play sign when it's next)
// and the "got it" badge.
Node& Gift(Node& page, int k) {
  Node& item = kit::Panel(page, "item" + std::to_string(k), kit::PanelStyle::Cream, {180, 290});
  // k - 2 centres the row: gifts 1, 2 and 3 stand at x = -200, 0 and 200.
  item.SetAnchoredPosition({(k - 2) * kGiftSpacing, kGiftsY});
  // The amount comes from the same GiftGold that PayShopAdGift pays by, so the tile and the
  // payment agree: "+50" on gift 2.
  Text(item, "Amount", {}, {0, 100}, {170, 56},
       {.size = theme::kHeadingSize,
        .tone = kit::Tone::OnCream,
        .wrap = false,
        .text = "+" + std::to_string(ShopLayer::GiftGold(k))});

  // The kit's press sound is off because OnClickAd plays the sound itself, after its check for
  // flying coins, so an ignored press stays silent.
  auto button =
      kit::Button(item, "btn_ad", "shop_ad_watch", kit::Primary,
                  {.width = 160, .height = theme::kMinTouch, .textSize = theme::kSmallSize, .pressSound = false});
  Node& ad = button->GetNode();
  ad.SetAnchoredPosition({0, -88});
  // Each gift starts grey and locked; SetGetGoldAdState changes the look of the next one and
  // leaves the later ones as built here.
  if (auto* image = ad.Get<engine::UiImage>())
    if (const engine::Sprite* grey = kit::UiSprite(ShopLayer::kWaitingSprite)) image->SetSprite(grey);
  if (Node* text = ad.Find("Text")) {
    text->SetAnchors({0, 0}, {1, 1});
    // Makes room for the icon on the left. With a centred pivot, the 160 wide button gives a label
    // 88 wide, from 54 to 142, while the 40 wide icon covers 12 to 52.
    text->SetSizeDelta({-72, -20});
    text->SetAnchoredPosition({18, theme::kLipLift});
  }
  // The lock and the play sign share one place, so one of them must be hidden at a time; the play
  // sign starts hidden.
  Picture(Place(ad.AddChild("lock"), {-48, theme::kLipLift}, {40, 40}), kit::UiSprite(kit::sprite::IconLock));
  Picture(Place(ad.AddChild("ad"), {-48, theme::kLipLift}, {40, 40}), kit::UiSprite(kit::sprite::IconPlay));
  ad.Find("ad")->SetActive(false);

  // The badge takes the button's place on the tile. SetGetGoldAdState hides the button when it
  // shows the badge.
  Node& geted = Place(item.AddChild("geted"), {0, -88}, {160, theme::kMinTouch});
  Picture(Place(geted.AddChild("Check"), {-46, 0}, {56, 56}), kit::UiSprite("shop_check"));
  Text(geted, "Text", "shop_ad_got", {26, 0}, {100, 60},
       {.size = theme::kSmallSize, .tone = kit::Tone::OnCream, .wrap = false});
  geted.SetActive(false);
  return item;
}

}  // namespace

// Builds the node tree, then hands ShopLayer its references. The node names are part of the
// contract: ShopLayer finds "bg", "front", "xiaoyuan", "gou1" to "gou3", "btn_ad", "lock", "ad",
// "geted" and the "gold" pictures by name. Its ladder code skips parts it can't find, so a renamed
// one would just stop updating.
void BuildShopLayer(Node& root) {
  kit::Stretch(root);
  auto& dusk = kit::ScreenBackdrop(root).Add<engine::UiImage>();
  // Without the picture the backdrop is a plain colour.
  if (const engine::Sprite* sprite = kit::UiSprite("shop_backdrop")) dusk.SetSprite(sprite);
  else dusk.SetColor(theme::Color(theme::kBackdropMiddle));

  // The open and close animations get this node. The backdrop, the top bar and the flying coins
  // hang from the root instead, so they are not part of it.
  Node& page = Place(root.AddChild("bg"), {0, -30}, {680, 1040});

  Node& title = Place(page.AddChild("Title"), {0, 470}, {theme::kRibbonWidth, theme::kRibbonHeight});
  Picture(title, kit::UiSprite(kit::sprite::Ribbon), kit::Fit::Sliced);
  Text(title, "Text", "shop_title", {0, theme::kLipLift}, {360, 70}, {.size = theme::kTitleSize, .wrap = false});

  // The free chest.
  Node& chest = kit::Panel(page, "chest", kit::PanelStyle::Card, {640, 380});
  // Half of 380 on either side of 215: the card runs from y = 25 to 405, below the title at 470.
  chest.SetAnchoredPosition({0, 215});
  Picture(Place(chest.AddChild("Glow"), {0, 70}, {300, 300}), kit::UiSprite("shop_ray"));
  // OnClickCollect looks for this picture by the name "Image" under the button's parent, so it and
  // btn_collect must stay children of the same card.
  Picture(Place(chest.AddChild("Image"), {0, 70}, {190, 190}), kit::UiSprite(kit::sprite::IconChest));
  Text(chest, "Desc", "shop_chest_desc", {0, -48}, {560, 44},
       {.size = theme::kSmallSize, .tone = kit::Tone::OnCream, .wrap = false});
  // No text key: the label switches between "Claim" and the countdown, which ShopLayer writes
  // itself.
  auto collect = kit::Button(chest, "btn_collect", {}, kit::Primary, {.width = 340, .pressSound = false});
  collect->GetNode().SetAnchoredPosition({0, -114});
  // Needs the kit's button to have a "Text" child with a text on it; neither step is checked.
  engine::Text* collectText = collect->GetNode().Find("Text")->Get<engine::Text>();
  // The same word RefreshCollectGoldTime writes when the wait is over. A page that opens with the
  // chest ready doesn't write the label, so it has to be right from the start.
  collectText->SetText("Claim");

  // The advertisement gifts.
  Node& gifts = kit::Panel(page, "gifts", kit::PanelStyle::Violet, {640, 560});
  // The panel is 560 high, so its lower edge is at -520, the bottom of the 1040 high page.
  gifts.SetAnchoredPosition({0, -240});
  Text(gifts, "Heading", "shop_ads_title", {0, 224}, {560, 60}, {.size = theme::kHeadingSize, .wrap = false});
  Text(gifts, "TodayLabel", "shop_ads_today", {-215, 170}, {140, 40},
       {.size = theme::kSmallSize, .align = engine::TextAnchor::MiddleRight, .wrap = false});
  // "0/3" stands until SetGetGoldAdState writes the saved count.
  auto count = Text(gifts, "text_count", {}, {-90, 170}, {80, 40},
                    {.size = theme::kSmallSize, .align = engine::TextAnchor::MiddleLeft, .wrap = false, .text = "0/3"});
  Text(gifts, "RenewLabel", "shop_ads_renew", {64, 170}, {200, 40},
       {.size = theme::kSmallSize, .align = engine::TextAnchor::MiddleRight, .wrap = false});
  // Left empty here; RefreshAdTime fills it during the page's Initialize and then every second.
  auto time = Text(gifts, "text_time", {}, {240, 170}, {124, 40},
                   {.size = theme::kSmallSize, .align = engine::TextAnchor::MiddleLeft, .wrap = false});

  Node& bar = Place(gifts.AddChild("progress"), {0, 106}, {2 * kBarHalf, 28});
  Picture(bar, kit::UiSprite("shop_bar_track"), kit::Fit::Sliced);
  Node& front = bar.AddChild("front");
  // Both anchors at the left edge and no extra size make the fill zero wide. ShopLayer then moves
  // the right anchor alone, so the size must stay {0, 0} for the width to equal the share.
  front.SetAnchors({0, 0}, {0, 1});
  front.SetPivot({0, 0.5f});
  front.SetSizeDelta({0, 0});
  Picture(front, kit::UiSprite("shop_bar_fill"), kit::Fit::Sliced);
  // On the 520 wide bar the marks' centres are 60, 260 and 460 from the left end. One gift taken
  // fills about 226, just short of the second mark, whose left edge is at 234.
  for (int k = 1; k <= ShopLayer::kAdGiftCount; ++k)
    Picture(Place(bar.AddChild("gou" + std::to_string(k)), {(k - 2) * kGiftSpacing, 0}, {52, 52}),
            kit::UiSprite("shop_check"));
  // Starts on the first mark. ShopLayer copies a mark's local position to it, which works because
  // both are children of the bar.
  Picture(Place(bar.AddChild("xiaoyuan"), {-kGiftSpacing, 0}, {44, 44}), kit::UiSprite("shop_step"));

  auto& layer = root.Add<ShopLayer>();
  // The gifts are children of the violet panel, so their positions count from its centre.
  layer.item1 = &Gift(gifts, 1);
  layer.item2 = &Gift(gifts, 2);
  layer.item3 = &Gift(gifts, 3);
  // The gifts' coins sit in the page itself, over their tiles.
  for (int k = 1; k <= ShopLayer::kAdGiftCount; ++k) {
    // The panel's -240 and the gifts' -100 put a tile's centre at -340 in the page; 20 more raises
    // the coin to -320. The three numbers must move together with the tiles.
    Node& gold =
        Place(page.AddChild("gold" + std::to_string(k)), {(k - 2) * kGiftSpacing, -240 + kGiftsY + 20}, {110, 110});
    // The pile grows with the prize: 80, 90 and 100 across for gifts 1, 2 and 3. OnWatchADComplete
    // starts the coin flight from this "Image".
    Picture(Place(gold.AddChild("Image"), {0, 0}, {70 + 10.0f * k, 70 + 10.0f * k}),
            kit::CommonSprite(kit::sprite::Coin));
  }

  // Along the top: the coins and the way out.
  Node& top = root.AddChild("top");
  // Stretched along the upper edge of the screen, 120 high, whatever the screen's width.
  top.SetAnchors({0, 1}, {1, 1});
  top.SetPivot({0.5f, 1});
  top.SetSizeDelta({0, 120});
  top.SetAnchoredPosition({0, 0});
  GoldItemParts counter = BuildGoldItemView(top, "goldItem");
  engine::Node& counterNode = counter.view.GetNode();
  counterNode.SetAnchors({0, 0.5f}, {0, 0.5f});
  // Half the width is added because the position is the counter's centre: its left edge lies 40
  // from the screen's.
  counterNode.SetAnchoredPosition({40 + theme::kCoinCounterWidth / 2, -4});
  Node& close = Place(top.AddChild("btn_close"), {0, 0}, {theme::kCloseButtonSize, theme::kCloseButtonSize});
  close.SetAnchors({1, 0.5f}, {1, 0.5f});
  // Leaves 24 between the button's right edge and the screen's.
  close.SetAnchoredPosition({-24 - theme::kCloseButtonSize / 2, -4});
  // The settings, beside the way out.
  auto settings = kit::IconButton(top, "btn_set", "icon_gear", {.tile = kit::TileStyle::Violet, .pressSound = false});
  Node& gear = settings.button->GetNode();
  gear.SetAnchors({1, 0.5f}, {1, 0.5f});
  // The gear's right edge lies at 48 plus the close button's size from the screen's edge, which
  // leaves 24 between the two buttons.
  gear.SetAnchoredPosition({-48 - theme::kCloseButtonSize - theme::kIconButtonSize / 2, -4});
  auto& face = close.Add<engine::UiImage>();
  face.SetPixelsPerUnitMultiplier(theme::kArtScale);
  if (const engine::Sprite* sprite = kit::UiSprite(kit::sprite::CloseButton)) face.SetSprite(sprite);
  auto& closeButton = close.Add<engine::Button>();
  // The button is put together by hand, so it has to be told which image is its own.
  closeButton.targetGraphic = &face;
  close.Add<engine::PressSquash>();

  // The flying coins, drawn over everything.
  Node& flying = Place(root.AddChild("goldsTrans"), {0, 0}, {0, 0});
  // FlyGoldAni takes the number of coins from the children. Past eleven, the last would still be
  // flying when the reward buttons are freed.
  for (int j = 0; j < 6; ++j) {
    Node& coin = Place(flying.AddChild("coin" + std::to_string(j)), {0, 0}, {64, 64});
    Picture(coin, kit::CommonSprite(kit::sprite::Coin));
    // Scale 0 hides the coins between flights; FlyGoldAni sets it to 1 and, on landing, back to 0.
    coin.SetLocalScale(0);
  }

  // The counter's icon, not the whole counter, is where the coins fly to.
  layer.goldItem = &counter.view;
  layer.topGoldIcon = &counter.icon;
  layer.text_collect = collectText;
  layer.text_time = time;
  layer.text_count = count;
  layer.btn_collect = collect;
  layer.progressTrans = &bar;
  layer.goldsTrans = &flying;
  layer.btn_close = &closeButton;
  layer.btn_set = settings.button;
}
