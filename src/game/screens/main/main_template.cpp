// The main menu: the coin counter and the title along the top, the column
// of level hexes over the big honey hex of the level to play and the green
// start button at the bottom, and the tab bar under everything. The side
// groups hold the entry tiles: the spin wheel and the free coins at the
// left, the win streak and the leaderboard at the right.
#include <array>
#include <string>

#include "engine/ui/image.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/widgets/liu_hai_util.h"
#include "game/layers/widgets/mesh_effects.h"
#include "game/layers/widgets/tabs.h"
#include "game/screens/activity/entry_tiles.h"
#include "game/screens/main/main_layer.h"

namespace {

using engine::Node;
using kit::Fit;
using kit::Picture;
using kit::Place;

constexpr float kTabBarHeight = 132;
constexpr float kTabWidth = 210;
constexpr float kBottomHeight = 780;
constexpr float kStartY = 94;        // the start button's centre in the bottom group
constexpr float kCurrentHexY = 312;  // the big hex's centre
constexpr float kFirstNextY = 470;   // the first level to come
constexpr float kNextSpacing = 106;  // between two levels to come
constexpr int kNextLevels = 3;

// A rectangle group along one edge, the unit of the gather-in.
Node& EdgeGroup(Node& root, std::string name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 at) {
  Node& group = root.AddChild(std::move(name));
  Place(group, at, size, anchor);
  group.SetPivot(pivot);
  return group;
}

engine::Handle<engine::Text> HexNumber(Node& hex, int size) {
  auto text = kit::Label(hex, "Text", {}, {.size = size, .wrap = false, .text = "1"});
  kit::Stretch(text->GetNode(), 8);
  text->GetNode().SetAnchoredPosition({0, theme::kLipLift + 2});
  return text;
}

void BuildTop(MainLayer& layer, Node& root) {
  Node& top = root.AddChild("top");
  top.SetAnchors({0, 1}, {1, 1});
  top.SetPivot({0.5f, 1});
  top.SetSizeDelta({0, 400});
  top.SetAnchoredPosition({0, 0});
  top.Add<LiuHaiUtil>();
  layer.trans_top = &top;

  auto counter = kit::CoinCounter(top, "goldItem");
  Place(counter.root, {36 + theme::kCoinCounterWidth / 2, -72}, {theme::kCoinCounterWidth, theme::kCoinCounterHeight},
        {0, 1});
  layer.text_gold = counter.count;

  // The settings, at the top right as in the level.
  auto settings = kit::IconButton(top, "btn_set", "icon_gear", {.tile = kit::TileStyle::Violet, .pressSound = false});
  Place(settings.button->GetNode(), {-36 - theme::kIconButtonSize / 2, -72},
        {theme::kIconButtonSize, theme::kIconButtonSize}, {1, 1});
  settings.button->onClick.AddListener(layer.Id(), [&layer] { layer.OnClickSet(); });

  Node& title = Place(top.AddChild("Title"), {0, -232}, {600, 155}, {0.5f, 1});
  if (const engine::Sprite* logo = kit::ImageSprite("Images/Tessolan_LOGO")) {
    Picture(title, logo, Fit::SlicedOrWhole);
  } else {
    auto text = kit::Label(title, "Text", {}, {.size = 96, .wrap = false, .text = "Tumblecomb"});
    kit::Stretch(text->GetNode());
    text->SetColor(theme::Color(theme::kHoney));
    if (auto* outline = text->GetNode().Get<OutlineShadowLegacySafe>()) outline->outlineSize = 7;
  }
}

void BuildBottom(MainLayer& layer, Node& root) {
  // About a third of any height past 1280 goes under the group: tall screens
  // keep the start button near the thumb and the column nearer the title.
  constexpr float kRise = 0.35f;
  Node& bottom = EdgeGroup(root, "bottom", {0.5f, kRise}, {0.5f, 0}, {720, kBottomHeight},
                           {0, kTabBarHeight - kRise * theme::kDesignHeight});
  layer.trans_bottom = &bottom;

  // The levels to come, the farthest first so that nearer hexes lie over it.
  std::array<engine::Handle<engine::Text>, kNextLevels> next;
  for (int i = kNextLevels; i >= 1; --i) {
    Node& hex = Place(bottom.AddChild("nextLevel" + std::to_string(i)), {0, kFirstNextY + (i - 1) * kNextSpacing},
                      {112, 124}, {0.5f, 0});
    Picture(hex, kit::UiSprite("menu_hex_violet"), Fit::SlicedOrWhole);
    hex.SetLocalScale(1.0f - 0.06f * static_cast<float>(i - 1));
    next[i - 1] = HexNumber(hex, 40);
  }
  layer.nextLevelList.assign(next.begin(), next.end());

  Node& current = Place(bottom.AddChild("curLevel"), {0, kCurrentHexY}, {200, 220}, {0.5f, 0});
  Picture(current, kit::UiSprite("menu_hex_honey"), Fit::SlicedOrWhole);
  layer.text_curLevelHex = HexNumber(current, 84);
  Node& star = Place(current.AddChild("allDone"), {0, theme::kLipLift + 4}, {110, 110});
  Picture(star, kit::UiSprite("menu_star"), Fit::SlicedOrWhole);
  star.SetActive(false);
  layer.obj_allDone = &star;

  auto start = kit::Button(bottom, "btn_start", {}, kit::Primary,
                           {.width = 440, .height = 128, .textSize = 56, .pressSound = false});
  Place(start->GetNode(), {0, kStartY}, {440, 128}, {0.5f, 0});
  layer.btn_start = &start->GetNode();
  layer.text_curLevel = start->GetNode().Find("Text")->Get<engine::Text>();
  start->onClick.AddListener(layer.Id(), [&layer] { layer.OnClickStartGame(); });
}

// One tab of the bar: its touch area, the raised slab while chosen, the icon
// (second child, which rises while chosen) and the caption while chosen.
TabComponent& Tab(Node& bar, std::string name, float x, const engine::Sprite* icon, std::string_view caption) {
  Node& tab = Place(bar.AddChild(std::move(name)), {x, kTabBarHeight / 2}, {kTabWidth, kTabBarHeight}, {0.5f, 0});
  auto& component = tab.Add<TabComponent>();
  if (!icon) return component;
  tab.Add<engine::UiImage>().SetColor({1, 1, 1, 0});  // the touch area
  Node& choice = tab.AddChild("choice");
  choice.SetAnchors({0, 0}, {1, 1});
  choice.SetSizeDelta({-12, 18});
  choice.SetAnchoredPosition({0, 9});
  Picture(choice, kit::UiSprite("menu_tab_choice"), Fit::SlicedOrWhole);
  Node& iconNode = Place(tab.AddChild("Icon"), {0, -59}, {68, 68}, {0.5f, 1});
  Picture(iconNode, icon, Fit::SlicedOrWhole);
  auto text = kit::Label(tab, "Text", caption, {.size = theme::kSmallSize, .wrap = false});
  Place(text->GetNode(), {0, 30}, {kTabWidth - 40, 40}, {0.5f, 0});
  component.choiceFlag = &choice;
  component.textFlag = &text->GetNode();
  return component;
}

void BuildTabBar(MainLayer& layer, Node& root) {
  Node& bar = root.AddChild("tabManager");
  bar.SetAnchors({0, 0}, {1, 0});
  bar.SetPivot({0.5f, 0});
  bar.SetSizeDelta({0, kTabBarHeight});
  bar.SetAnchoredPosition({0, 0});
  // Reaches past the canvas's sides, under the backdrop of a wide window.
  Node& back = bar.AddChild("bg");
  back.SetAnchors({0, 0}, {1, 1});
  back.SetSizeDelta({2400, 0});
  Picture(back, kit::UiSprite("menu_tab_bar"), Fit::SlicedOrWhole).raycastTarget = true;

  // The first place is kept empty: the bar opens on its second tab, home.
  Tab(bar, "tab_0", -kTabWidth - 20, nullptr, {});
  Tab(bar, "tab_home", 0, kit::UiSprite("menu_icon_home"), "menu_home");
  Tab(bar, "tab_more", kTabWidth + 20, kit::UiSprite(kit::sprite::IconLock), "menu_dev_tag");
  for (int index : {1, 2}) {
    Node* tab = bar.Child(static_cast<size_t>(index) + 1);
    auto& button = tab->Add<engine::Button>();
    button.targetGraphic = tab->Get<engine::UiImage>();
    tab->Add<engine::PressSquash>();
    button.onClick.AddListener(layer.Id(), [&layer, index] { layer.OnClickTab(index); });
  }
  layer.tabManager = &bar.Add<TabManager>();
}

// The entry tiles: the spin wheel over the free coins at the left, the win
// streak over the leaderboard at the right.
void BuildEntries(MainLayer& layer) {
  constexpr float kSide = theme::kIconButtonSize;
  constexpr float kLowY = kSide / 2 + 40, kHighY = kLowY + kSide + 64;
  Node& left = *layer.trans_left;
  Node& right = *layer.trans_right;

  entry_tiles::SpinWheelTile wheel = entry_tiles::SpinWheel(left, kSide);
  Place(*wheel.node, {0, kHighY}, {kSide, kSide}, {0.5f, 0});
  wheel.button->onClick.AddListener(layer.Id(), [&layer] { layer.OnClickSpinWheel(); });
  layer.btn_spinWheel = wheel.node;

  // The spin wheel's hint, beside it.
  Node& bubble = left.AddChild("obj_qipao");
  bubble.SetPivot({0, 0.5f});  // grows out of the tile's side
  Place(bubble, {kSide / 2 + 12, kHighY}, {280, 96}, {0.5f, 0});
  Picture(bubble, kit::UiSprite("hud_tip"), Fit::SlicedOrWhole);
  auto hint = kit::Label(bubble, "Text", {}, {.size = theme::kMinTextSize, .tone = kit::Tone::OnCream});
  kit::Stretch(hint->GetNode(), 14);
  bubble.SetActive(false);
  layer.obj_qipao = &bubble;

  // The free coins: a chest with a red dot while a gift waits.
  auto daily = kit::IconButton(left, "btn_freeGold", "icon_chest",
                               {.badge = kit::Badge::Dot, .caption = "menu_free", .pressSound = false});
  Place(daily.button->GetNode(), {0, kLowY}, {kSide, kSide}, {0.5f, 0});
  daily.button->onClick.AddListener(layer.Id(), [&layer] { layer.OnClickDaily(); });
  layer.btn_freeGold = &daily.button->GetNode();
  layer.dailyRedPoint = daily.badge;

  entry_tiles::WinStreakTile streak = entry_tiles::WinStreak(right, kSide);
  Place(*streak.node, {0, kHighY}, {kSide, kSide}, {0.5f, 0});
  streak.button->onClick.AddListener(layer.Id(), [&layer] { layer.OnClickWinStreak(); });
  layer.btn_win_streak = streak.node;
  layer.img_win_streak_progress = streak.progress;
  layer.txt_win_streak_progress = streak.progressText;
  layer.btn_win_streak_add1 = streak.add1;
  layer.winStreakRedPoint = streak.redPoint;

  entry_tiles::RankTile rank = entry_tiles::Rank(right, kSide);
  Place(*rank.node, {0, kLowY}, {kSide, kSide}, {0.5f, 0});
  rank.button->onClick.AddListener(layer.Id(), [&layer] { layer.OnClickRank(); });
  layer.btn_rank = rank.node;
  layer.img_rank_progress = rank.progress;
  layer.rankRedPoint = rank.redPoint;
  layer.rank_Timer = rank.timer;
}

}  // namespace

void BuildMainLayer(Node& root) {
  kit::Stretch(root);
  auto& layer = root.Add<MainLayer>();
  BuildTop(layer, root);
  BuildBottom(layer, root);
  // The side groups: the entry buttons of the features stand in them. After
  // the bottom group, so that the wheel's hint bubble lies over the levels.
  layer.trans_left = &EdgeGroup(root, "left", {0, 0.5f}, {0.5f, 0.5f}, {170, 460}, {100, 80});
  layer.trans_right = &EdgeGroup(root, "right", {1, 0.5f}, {0.5f, 0.5f}, {170, 460}, {-100, 80});
  BuildEntries(layer);
  // The tab pages lie over the menu and under the tab bar.
  Node& pages = root.AddChild("tabLayerPoint");
  pages.SetAnchors({0, 0}, {1, 1});
  pages.SetSizeDelta({0, -kTabBarHeight});
  pages.SetAnchoredPosition({0, kTabBarHeight / 2});
  BuildTabBar(layer, root);
  // Overshoots a little, then settles.
  layer.ui_gather_animationCurve = engine::AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.04f, 0, 0}, {1, 1, 0, 0}});
}
