// The HUD's template: the moves slab, the goals card under its level ribbon
// and the menu button across the top; the booster bar at the bottom; the
// booster-in-use panel, the start banner, the guide flag, the flying icon
// and the success confetti. The board shows between the two bars.
#include <array>
#include <string>

#include "engine/motion/particles.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "game/foundation/atlas_util.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/widgets/liu_hai_util.h"
#include "game/layers/widgets/ui_particles.h"
#include "game/screens/game_ui/game_ui_layer.h"

namespace {

using engine::Node;

constexpr float kEdge = 16;          // from the screen's sides
constexpr float kTopHeight = 196;    // the top bar; the board starts below it
constexpr float kSlotIcon = 72;      // a goal icon in the card
constexpr float kBannerIcon = 96;    // a goal icon on the start banner
constexpr float kBoosterTile = 136;  // a booster button
constexpr float kMenuTile = 104;     // the menu button and the menu's buttons
// Both the goals card and the start banner build this many slots, so each of the layer's goal
// lists gets four entries whatever the level asks for.
constexpr int kMaxGoals = 4;

// Gives null when there is no game atlas, so the lookup by name is made only on an atlas that
// exists.
const engine::Sprite* GameSprite(std::string_view name) {
  const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_game();
  return atlas ? atlas->Find(name) : nullptr;
}

// An image of a sprite at the art scale, sliced when the sprite is.
engine::UiImage& Picture(Node& node, const engine::Sprite* sprite) {
  return kit::Picture(node, sprite, kit::Fit::SlicedOrWhole);
}

using kit::PlaceChild;

// A pressable tile: the slab takes the presses and squashes.
engine::Button& Tile(Node& node, const engine::Sprite* slab) {
  engine::UiImage& face = Picture(node, slab);
  // The slab has to take raycasts for the button to feel a press, and as targetGraphic it is also
  // the graphic that shows the press colour.
  face.raycastTarget = true;
  auto& button = node.Add<engine::Button>();
  button.targetGraphic = &face;
  // The tint multiplies the slab's own colours: a channel at 200 shows as 180 while the tile is
  // held.
  button.colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
  node.Add<engine::PressSquash>();
  return button;
}

// Sparkles that burst from a goal slot as its icon lands.
void CollectEffect(Node& slot) {
  // A node without size at the slot's centre, so the sparks spread from the middle of the icon.
  // Its name comes from the layer's constant, which keeps one spelling for both.
  Node& effect = PlaceChild(slot, std::string(GameUILayer::TargetCollectEffectName), {0, 0}, {0, 0});
  auto& system = effect.Add<engine::ParticleSystem>();
  system.duration = 0.4f;
  system.looping = false;
  system.playOnAwake = false;
  system.startLifetime = engine::MinMaxCurve::Between(0.25f, 0.45f);
  system.startSpeed = engine::MinMaxCurve::Between(120, 260);
  system.startSize = engine::MinMaxCurve::Between(18, 34);
  system.startRotation = engine::MinMaxCurve::Between(0, 360);
  system.startColor = engine::MinMaxGradient::Between(theme::Color(theme::kHoney), theme::Color(theme::kWhite));
  // With no steady rate, the single burst of 10 at time 0 is the whole effect. The last spark is
  // gone after 0.45 seconds at most.
  system.rateOverTime = 0;
  system.bursts = {{0, 10}};
  system.shape.type = engine::ParticleShape::Type::Circle;
  system.shape.radius = 20;
  // Each spark shrinks evenly to nothing over its life, so one that starts at 30 units is 15
  // halfway through and doesn't pop out at the end.
  system.hasSizeOverLifetime = true;
  system.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
  effect.Add<UiParticles>().sprite = GameSprite("fx_spark");
  effect.SetActive(false);
}

// One goal slot: the icon with its count and completion mark under it.
void GoalSlot(GameUILayer& layer, Node& row, int index) {
  // Names count from 1 while index counts from 0: index 2 makes "Target3". One call adds one entry
  // to each of targetList, targetScoreList and targetFinishList, so the same position in all three
  // means the same slot. Keep the three additions together, and the calls in index order.
  Node& icon = row.AddChild("Target" + std::to_string(index + 1));
  // The height follows the art's 120 by 128 shape: 72 wide gives 76.8 high.
  icon.SetSizeDelta({kSlotIcon, kSlotIcon * 128 / 120});
  layer.targetList.emplace_back(&Picture(icon, GameSprite("Block_coin0")));
  engine::Handle<engine::Text> count =
      kit::Label(icon, "Num", {}, {.size = 30, .tone = kit::Tone::OnCream, .wrap = false, .text = "x0"});
  Node& countNode = count->GetNode();
  countNode.SetAnchors({0.5f, 0}, {0.5f, 0});
  countNode.SetSizeDelta({100, 38});
  countNode.SetAnchoredPosition({0, -20});
  layer.targetScoreList.push_back(count);
  // The mark sits at the same point as the count, 20 below the icon's bottom edge, so it is meant
  // to stand in the count's place. It starts hidden, with the count showing.
  Node& finish = PlaceChild(icon, "Finish", {0, -20}, {40, 40}, {0.5f, 0});
  Picture(finish, kit::UiSprite("hud_check"));
  finish.SetActive(false);
  layer.targetFinishList.emplace_back(&finish);
  CollectEffect(icon);
}

// A strip as wide as its parent and 90 high, which lines its children up around the middle. In the
// goals card four slots take 4 * 72 + 3 * 22 = 354 of 428 units; on the banner they take 4 * 96 +
// 3 * 30 = 474 of 560.
Node& SlotRow(Node& parent, std::string name, float spacing) {
  Node& row = parent.AddChild(std::move(name));
  row.SetAnchors({0, 0.5f}, {1, 0.5f});
  row.SetSizeDelta({0, 90});
  auto& layout = row.Add<engine::HorizontalLayoutGroup>();
  layout.SetSpacing(spacing);
  layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The group sets positions and leaves sizes alone, so each slot keeps the SizeDelta its builder
  // gave it. With control or forced expansion on, the icons would be stretched or spread across
  // the row.
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  return row;
}

// Builds the bar that hangs from the top edge. Slab, card and menu button all start 34 below that
// edge; the two 150 high panels therefore end at 184, inside the bar's 196. A change to one offset
// has to be made in all of them to keep the tops level.
void BuildTop(GameUILayer& layer, Node& root) {
  Node& top = root.AddChild("top");
  top.SetAnchors({0, 1}, {1, 1});
  top.SetPivot({0.5f, 1});
  top.SetSizeDelta({0, kTopHeight});
  top.Add<LiuHaiUtil>();
  layer.obj_top = &top;

  // Moves left.
  Node& moves = kit::Panel(top, "MovesSlab", kit::PanelStyle::Violet, {132, 150});
  moves.SetAnchors({0, 1}, {0, 1});
  // Positions are centres, hence the added halves: 16 + 66 puts the slab from 16 to 148 across,
  // and -34 - 75 puts its top at -34.
  moves.SetAnchoredPosition({kEdge + 66, -34 - 75});
  engine::Handle<engine::Text> caption = kit::Label(moves, "Title", "hud_moves", {.size = 28, .wrap = false});
  caption->GetNode().SetSizeDelta({124, 36});
  caption->GetNode().SetAnchoredPosition({0, 40});
  layer.text_moves = kit::Label(moves, "text_moves", {}, {.size = 64, .wrap = false, .text = "0"});
  layer.text_moves->GetNode().SetSizeDelta({124, 76});
  layer.text_moves->GetNode().SetAnchoredPosition({0, -12});

  // The goals card under its level ribbon.
  const float cardLeft = kEdge + 132 + 12, cardRight = 720 - kEdge - kMenuTile - 12;
  Node& card = kit::Panel(top, "GoalCard", kit::PanelStyle::Cream, {cardRight - cardLeft, 150});
  card.SetAnchors({0, 1}, {0, 1});
  card.SetAnchoredPosition({(cardLeft + cardRight) / 2, -34 - 75});
  // Centred 4 above the card's top edge, the 52 high ribbon reaches 30 above it. That uses up most
  // of the 34 units over the card and leaves 4 to the top of the bar.
  Node& ribbon = PlaceChild(card, "LevelRibbon", {0, 4}, {210, 52}, {0.5f, 1});
  Picture(ribbon, kit::UiSprite("hud_ribbon_honey"));
  layer.levelText = kit::Label(ribbon, "levelText", {}, {.size = 28, .tone = kit::Tone::OnCream, .wrap = false});
  kit::Stretch(layer.levelText->GetNode(), 4);
  layer.levelText->GetNode().SetAnchoredPosition({0, 3});
  Node& goals = SlotRow(card, "Goals", 22);
  goals.SetAnchoredPosition({0, 10});
  for (int i = 0; i < kMaxGoals; ++i) GoalSlot(layer, goals, i);

  // The menu button and its drop-down.
  Node& set = PlaceChild(top, "btn_set", {-kEdge - kMenuTile / 2, -34 - kMenuTile / 2}, {kMenuTile, kMenuTile}, {1, 1});
  layer.btn_set = &Tile(set, kit::UiSprite(kit::sprite::TileViolet));
  Node& gear = PlaceChild(set, "Icon", {0, theme::kLipLift}, {64, 64});
  Picture(gear, kit::UiSprite(kit::sprite::IconGear));

  // The drop-down's centre works out at -388 and its height at 472, so its top is at -152, 14
  // below the menu button's bottom edge at -138. The 2 in the offset is half of the 4 rows in the
  // size; a fifth entry changes both.
  Node& menu = PlaceChild(top, "BtnRoot", {-kEdge - kMenuTile / 2, -34 - kMenuTile - 14 - 2 * (kMenuTile + 14)},
                          {kMenuTile, 4 * (kMenuTile + 14)}, {1, 1});
  // One row of the menu. The two pointers lead to the layer's own handles, which the loop fills
  // in; picture is null for an entry whose icon the layer keeps no handle to.
  struct MenuEntry {
    const char* name;
    const char* caption;
    const engine::Sprite* icon;
    engine::Handle<engine::Button>* button;
    engine::Handle<engine::UiImage>* picture;
  };
  const std::array<MenuEntry, 4> entries = {{
      {"btn_music", "hud_music", GameSprite("Drumvek_ButSound1"), &layer.btn_music, &layer.btnMusicImage},
      {"btn_vibrate", "hud_vibrate", GameSprite("Drumvek_ButShake1"), &layer.btn_vibrate, &layer.btnVibrateImage},
      {"btn_replay", "hud_replay", kit::UiSprite("hud_icon_replay"), &layer.btn_replay, nullptr},
      {"btn_home", "hud_home", kit::UiSprite(kit::sprite::IconHome), &layer.btn_home, nullptr},
  }};
  for (size_t i = 0; i < entries.size(); ++i) {
    const MenuEntry& entry = entries[i];
    // Rows step down by 118, a tile and its gap, giving centres at -52, -170, -288 and -406 from
    // the top of the drop-down.
    Node& button = PlaceChild(menu, entry.name, {0, -kMenuTile / 2 - static_cast<float>(i) * (kMenuTile + 14)},
                              {kMenuTile, kMenuTile}, {0.5f, 1});
    *entry.button = &Tile(button, kit::UiSprite(kit::sprite::TileViolet));
    Node& icon = PlaceChild(button, "Icon", {0, theme::kLipLift}, {64, 64});
    engine::UiImage& picture = Picture(icon, entry.icon);
    if (entry.picture) *entry.picture = &picture;
    // The caption hangs outside the tile: centred 96 left of its left edge and 176 wide, it ends 8
    // short of the tile.
    Node& pill = PlaceChild(button, "Caption", {-96, theme::kLipLift}, {176, 56}, {0, 0.5f});
    Picture(pill, kit::UiSprite(kit::sprite::Pill));
    engine::Handle<engine::Text> text = kit::Label(pill, "Text", entry.caption, {.size = 28, .wrap = false});
    kit::Stretch(text->GetNode(), 8);
  }
  // Hidden last, once every handle is set; the menu stays closed until its node is made active.
  menu.SetActive(false);
}

// Builds one booster with all its looks at once: open and locked faces, count badge, padlock with
// level, and price pill. None of them is hidden here, so whoever sets the booster's state must
// choose which ones show. The node and the count text go back through the two reference
// parameters.
void BoosterButton(GameUILayer& layer, Node& bar, const char* name, float x, std::string_view icon,
                   engine::Handle<engine::Node>& button, engine::Handle<engine::Text>& count) {
  Node& node = PlaceChild(bar, name, {x, 0}, {kBoosterTile, kBoosterTile});
  // The tile takes the presses whichever face shows.
  auto& hit = node.Add<engine::UiImage>();
  // Fully clear, yet still a graphic for the raycasts. The node can be pressed even when BgOn is
  // hidden, while the press colour goes to the cream face.
  hit.SetColor({1, 1, 1, 0});
  Node& on = PlaceChild(node, "BgOn", {0, 0}, {kBoosterTile, kBoosterTile});
  engine::UiImage& onFace = Picture(on, kit::UiSprite(kit::sprite::TileCream));
  Node& off = PlaceChild(node, "BgOff", {0, 0}, {kBoosterTile, kBoosterTile});
  Picture(off, kit::UiSprite("hud_tile_locked"));
  auto& click = node.Add<engine::Button>();
  click.targetGraphic = &onFace;
  click.colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
  node.Add<engine::PressSquash>().whenDisabled = true;

  Node& iconNode = PlaceChild(node, "icon", {0, theme::kLipLift + 4}, {86, 86});
  Picture(iconNode, kit::CommonSprite(icon));

  Node& num = PlaceChild(node, "Num", {-14, 22}, {48, 48}, {1, 0});
  Picture(num, kit::UiSprite(kit::sprite::BadgeCount));
  count = kit::Label(num, "text", {}, {.size = theme::kBadgeTextSize, .wrap = false, .text = "0"});
  kit::Stretch(count->GetNode(), 2);

  Node& lock = PlaceChild(node, "lock", {0, 0}, {kBoosterTile, kBoosterTile});
  Node& padlock = PlaceChild(lock, "Icon", {0, 24}, {56, 56});
  Picture(padlock, kit::UiSprite(kit::sprite::IconLock));
  engine::Handle<engine::Text> level = kit::Label(lock, "Text", {}, {.size = 28, .wrap = false, .text = "Lv 0"});
  level->GetNode().SetSizeDelta({124, 38});
  level->GetNode().SetAnchoredPosition({0, -32});

  // The price shares the pill with the coin. The coin covers 2 to 46 of its 124 units; the text is
  // 124 - 52 = 72 wide and shifted right by 22, which puts it from 48 to 120, clear of the coin.
  Node& buy = PlaceChild(node, "goldBuy", {0, 2}, {124, 48}, {0.5f, 0});
  Picture(buy, kit::UiSprite(kit::sprite::Pill));
  Node& coin = PlaceChild(buy, "Coin", {24, 0}, {44, 44}, {0, 0.5f});
  Picture(coin, kit::CommonSprite(kit::sprite::Coin));
  engine::Handle<engine::Text> price = kit::Label(buy, "Text", {}, {.size = 28, .wrap = false, .text = "0"});
  price->GetNode().SetAnchors({0, 0}, {1, 1});
  price->GetNode().SetSizeDelta({-52, 0});
  price->GetNode().SetAnchoredPosition({22, 1});

  button = &node;
  (void)layer;
}

void BuildBottom(GameUILayer& layer, Node& root) {
  Node& bottom = root.AddChild("bottom");
  bottom.SetAnchors({0, 0}, {1, 0});
  bottom.SetPivot({0.5f, 0});
  bottom.SetSizeDelta({0, 220});
  layer.obj_bottom = &bottom;
  // Three tiles and two gaps make 464 across. With the middle tile at 0 and the others 164 to
  // either side, the outer edges fall at -232 and 232, exactly the bar's ends. The bar stands 40
  // above the bottom edge.
  Node& bar =
      PlaceChild(bottom, "propBtn", {0, 40 + kBoosterTile / 2}, {3 * kBoosterTile + 2 * 28, kBoosterTile}, {0.5f, 0});
  layer.boosterBtnRoot = &bar;
  BoosterButton(layer, bar, "btn_chuizi", -(kBoosterTile + 28), "Drumvek_IconHammer", layer.btn_prop_hammer,
                layer.hammerCountText);
  BoosterButton(layer, bar, "btn_move", 0, "Drumvek_IconTNT", layer.btn_prop_bomb, layer.bombCountText);
  BoosterButton(layer, bar, "btn_refreshBlock", kBoosterTile + 28, "Drumvek_IconDisscoball", layer.btn_prop_lightBall,
                layer.lightBallText);
}

// Builds the panel for a booster in use over the same bottom strip as the booster bar, a little
// taller at 240 against 220. The hammer picture is just a first filling.
void BuildUseItemPanel(GameUILayer& layer, Node& root) {
  Node& panel = root.AddChild("useItemPanel");
  panel.SetAnchors({0, 0}, {1, 0});
  panel.SetPivot({0.5f, 0});
  panel.SetSizeDelta({0, 240});
  layer.useItemPanel = &panel;
  Node& bg = kit::Panel(panel, "useItemBg", kit::PanelStyle::Card, {640, 188});
  bg.SetAnchors({0.5f, 0}, {0.5f, 0});
  bg.SetAnchoredPosition({0, 36 + 94});
  layer.useItemBg = &bg;
  Node& icon = PlaceChild(bg, "itemImage", {36 + 58, theme::kLipLift}, {116, 116}, {0, 0.5f});
  layer.itemImage = &Picture(icon, kit::CommonSprite("Drumvek_IconHammer"));
  layer.itemText =
      kit::Label(bg, "itemText", {},
                 {.size = theme::kBodySize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft});
  Node& text = layer.itemText->GetNode();
  text.SetAnchors({0, 0}, {1, 1});
  // Of the card's 640 units, 172 on the left go to the icon and its margins and 100 on the right
  // to the close button. The text keeps 368, and the shift of 36 below places it from 172 to 540.
  // Change a margin in both lines, or the text slides under one of them.
  text.SetSizeDelta({-(36 + 116 + 20) - 100, -40});
  text.SetAnchoredPosition({(36 + 116 + 20 - 100) / 2.0f, theme::kLipLift});
  Node& close = PlaceChild(bg, "closeBtn", {-22, -22}, {theme::kCloseButtonSize, theme::kCloseButtonSize}, {1, 1});
  layer.itemCloseBtn = &Tile(close, kit::UiSprite(kit::sprite::CloseButton));
  panel.SetActive(false);
}

void BuildMask(GameUILayer& layer, Node& root) {
  Node& mask = root.AddChild("Mask");
  mask.SetAnchors({0, 0}, {1, 1});
  // The size adds to the stretched width, so the mask reaches 1200 past each side.
  mask.SetSizeDelta({2400, 0});  // past the sides, over the backdrop of a wide window
  mask.Add<engine::UiImage>().SetColor({0, 0, 0, 0.45f});
  // The group's alpha multiplies the image's 0.45, so a fade from 0 to 1 ends at that dimness. To
  // show the mask, the node must be made active and the alpha raised; either step alone leaves
  // nothing to see.
  mask.Add<engine::CanvasGroup>().SetAlpha(0);
  // It takes the touches outside the open menu and does nothing with them.
  layer.mask = &mask;
  layer.maskCanvasGroup = mask.Get<engine::CanvasGroup>();
  mask.SetActive(false);
}

// Builds the level's goals as a card over the board. The pass that turns raycasts off covers the
// graphics present when it runs, so anything added to the banner has to come before it, or it
// would stop taps.
void BuildBanner(GameUILayer& layer, Node& root) {
  Node& banner = kit::Panel(root, "TargetScoreRoot", kit::PanelStyle::Card, {560, 290});
  banner.SetAnchoredPosition({0, 120});
  Node& ribbon = PlaceChild(banner, "Title", {0, 10}, {theme::kRibbonWidth, theme::kRibbonHeight}, {0.5f, 1});
  Picture(ribbon, kit::UiSprite(kit::sprite::Ribbon));
  engine::Handle<engine::Text> title =
      kit::Label(ribbon, "Text", "hud_goals", {.size = theme::kTitleSize, .wrap = false});
  kit::Stretch(title->GetNode(), 30);
  title->GetNode().SetAnchoredPosition({0, theme::kLipLift + 2});
  Node& row = SlotRow(banner, "Goals", 30);
  row.SetAnchoredPosition({0, -4});
  for (int i = 0; i < kMaxGoals; ++i) {
    Node& icon = row.AddChild("Target" + std::to_string(i + 1));
    icon.SetSizeDelta({kBannerIcon, kBannerIcon * 128 / 120});
    // Filled side by side with targetScoreTargetScoreList, so an icon and its count share one
    // position in the two lists.
    layer.targetScoreTargetList.emplace_back(&Picture(icon, GameSprite("Block_coin0")));
    engine::Handle<engine::Text> count =
        kit::Label(icon, "Num", {}, {.size = 36, .tone = kit::Tone::OnCream, .wrap = false, .text = "x0"});
    count->GetNode().SetAnchors({0.5f, 0}, {0.5f, 0});
    count->GetNode().SetSizeDelta({124, 46});
    count->GetNode().SetAnchoredPosition({0, -28});
    layer.targetScoreTargetScoreList.push_back(count);
  }
  // Taps reach the board through the banner.
  for (engine::Graphic* graphic : banner.GetAllInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
  layer.targetScoreRoot = &banner;
  banner.SetActive(false);
}

void BuildGuideFlag(GameUILayer& layer, Node& root) {
  // The flag has no size and serves as a point: hand and tip hang from it by fixed offsets, so
  // moving the flag to a spot moves both.
  Node& flag = PlaceChild(root, "GuideFlag", {0, 0}, {0, 0});
  // The finger's tip sits on the flag's point.
  Node& hand = PlaceChild(flag, "Hand", {-11, 36}, {80, 96});
  Picture(hand, kit::UiSprite("hud_hand"));
  // Under the pile, over the dimmed cells, so that it hides none of the raised ones.
  Node& tips = PlaceChild(flag, "GuideTips", {0, -170}, {260, 84});
  Picture(tips, kit::UiSprite("hud_tip"));
  engine::Handle<engine::Text> tip =
      kit::Label(tips, "Text", "hud_guide_tip", {.size = theme::kBodySize, .tone = kit::Tone::OnCream, .wrap = false});
  kit::Stretch(tip->GetNode(), 14);
  tip->GetNode().SetAnchoredPosition({0, 3});
  layer.guideFlag = &flag;
  layer.guideTips = &tips;
  flag.SetActive(false);
}

// The flying icon has the size of a goal slot's icon, so it matches when it lands. Its root fills
// the HUD and stays active; just the icon is hidden between flights.
void BuildFlight(GameUILayer& layer, Node& root) {
  Node& fly = root.AddChild("TargetFlyRoot");
  kit::Stretch(fly);
  layer.targetFlyRoot = &fly;
  Node& icon = PlaceChild(fly, "targetIcon", {0, 0}, {kSlotIcon, kSlotIcon * 128 / 120});
  layer.targetIcon = &Picture(icon, GameSprite("Block_coin0"));
  icon.SetActive(false);
  // Maps 0 to 1 onto 0 to 1, slow at both ends, so a flight that reads it starts and arrives
  // exactly at its end points.
  layer.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// Confetti that rains over the HUD when the level is won.
void BuildSuccessEffect(GameUILayer& layer, Node& root) {
  Node& effect = root.AddChild("successEffect");
  kit::Stretch(effect);
  const std::array<uint32_t, 5> colours = {theme::kHoney, theme::kGreen, theme::kRed, 0x2F6BFF, theme::kWhite};
  // One emitter a colour, since each system here has a single start colour. They stand 140 apart,
  // from -280 to 280, so a sixth colour would need a new start to stay centred.
  for (size_t i = 0; i < colours.size(); ++i) {
    const float x = -280 + 140 * static_cast<float>(i);
    Node& emitter = PlaceChild(effect, "Confetti" + std::to_string(i + 1), {x, -40}, {0, 0}, {0.5f, 1});
    auto& system = emitter.Add<engine::ParticleSystem>();
    system.duration = 1.2f;
    system.looping = false;
    system.playOnAwake = false;
    // Each piece of timing adds up: at most 0.3 of delay, 0.4 to the second burst and 2.4 of life,
    // so the rain is over about 3.1 seconds after it starts. Hiding the effect sooner cuts it off.
    system.startDelay = engine::MinMaxCurve::Between(0, 0.3f);
    system.startLifetime = engine::MinMaxCurve::Between(1.6f, 2.4f);
    system.startSpeed = engine::MinMaxCurve::Between(80, 260);
    system.startSize = engine::MinMaxCurve::Between(18, 30);
    system.startRotation = engine::MinMaxCurve::Between(0, 360);
    system.startColor = engine::MinMaxGradient(theme::Color(colours[i]));
    system.gravityModifier = 40;
    system.rateOverTime = 0;
    system.bursts = {{0, 14}, {0.4f, 10}};
    system.shape.type = engine::ParticleShape::Type::Sphere;
    system.shape.radius = 70;
    emitter.Add<UiParticles>().sprite = GameSprite("fx_chip");
  }
  layer.successEffect = &effect;
  effect.SetActive(false);
}

}  // namespace

void BuildGameUILayer(Node& root) {
  kit::Stretch(root);
  root.Add<engine::CanvasGroup>();
  // The layer comes before the builders, as each of them stores its nodes in the layer's handles.
  auto& layer = root.Add<GameUILayer>();
  // Later children draw over earlier ones and get touches first, so this order matters. The mask
  // comes after the two bottom panels and before the top bar: it dims and blocks the boosters
  // while the open menu stays bright and usable. The flying icon and the confetti come last, over
  // everything else.
  BuildBottom(layer, root);
  BuildUseItemPanel(layer, root);
  BuildMask(layer, root);
  BuildTop(layer, root);
  BuildBanner(layer, root);
  BuildGuideFlag(layer, root);
  BuildFlight(layer, root);
  BuildSuccessEffect(layer, root);
}
