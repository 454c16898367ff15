// The leaderboard's templates: the join dialog, the board screen with its
// rows and tier panel, and the rules popup, each in its three looks (the
// violet weekly board, the pumpkin night of Halloween, the snowy pine of
// Christmas).
#include "game/screens/rank/rank_templates.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/screens/rank/festival_rank_ui.h"
#include "game/screens/rank/rank_art.h"
#include "game/screens/rank/rank_layers.h"
#include "game/screens/rank/rank_lists.h"
#include "game/screens/winstreak/winstreak_templates.h"

namespace {

using engine::Node;
namespace art = rank_art::sprite;

// The page is 700 wide, so the board's size delta of -(700 - 660) = -40 leaves 20 units free on
// each side of the list.
constexpr float kListWidth = 660;
// Shared by the list's rows and the root of the pinned row, so the pinned copy is as wide as the
// row it stands for.
constexpr float kRowWidth = 640;
constexpr float kHeaderHeight = 400;  // title and tier progress, from the top
// Used twice for the tier list, as the size of its box and as the preferred height of its layout
// element; the two have to agree.
constexpr float kTierPanelHeight = 700;

// A picture of the leaderboard's art by sprite name.
engine::UiImage& Picture(Node& node, std::string_view sprite, kit::Fit fit = kit::Fit::Whole) {
  return kit::Picture(node, rank_art::Sprite(sprite), fit);
}

using kit::Place;

// Anchored across the parent's width at a height from its top.
Node& Band(Node& node, float top, float height, float inset = 0) {
  // The top edge is both anchor and pivot, so `top` counts downwards and a negative value lifts
  // the node above its parent. The title ribbon passes -30 and an inset of 120: on the 700 wide
  // page it becomes 700 - 240 = 460 wide and stands 30 above the page's edge.
  node.SetAnchors({0, 1}, {1, 1});
  node.SetPivot({0.5f, 1});
  node.SetSizeDelta({-2 * inset, height});
  node.SetAnchoredPosition({0, -top});
  return node;
}

// Calls through a reference to a function can't use its default arguments, so each call below
// spells out the position, the size and the style. Empty braces in the third place leave the label
// without a text key, for labels that are filled later.
constexpr auto& Text = kit::LabelAt;

// Anchored at the parent's left middle by the node's own left edge.
void LeftAt(Node& node, glm::vec2 at) {
  // The pivot moves to the left edge along with the anchor, so a label of any width starts at the
  // same x. The position set before is replaced, while the size stays: userName is created at
  // {330, 20} and ends up starting 216 from the row's left side.
  node.SetAnchors({0, 0.5f}, {0, 0.5f});
  node.SetPivot({0, 0.5f});
  node.SetAnchoredPosition(at);
}

// A pressable picture.
engine::Handle<engine::Button> PictureButton(Node& parent, std::string name, std::string_view sprite, glm::vec2 at,
                                             float size) {
  Node& node = Place(parent.AddChild(std::move(name)), at, {size, size});
  engine::UiImage& face = Picture(node, sprite);
  // The face is what a press has to hit, so it must be a raycast target.
  face.raycastTarget = true;
  auto& button = node.Add<engine::Button>();
  button.targetGraphic = &face;
  node.Add<engine::PressSquash>();
  return &button;
}

// The offset counts from the corner given by `anchor`: the board screen passes {-34, -30} with {1,
// 1}, which is 34 to the left of the page's top right corner and 30 below it. When the sprite
// can't be found the button is still built, only without its picture.
engine::Handle<engine::Button> CloseButton(Node& parent, glm::vec2 at, glm::vec2 anchor) {
  Node& node = Place(parent.AddChild("closeBtn"), at, {theme::kCloseButtonSize, theme::kCloseButtonSize}, anchor);
  auto& face = node.Add<engine::UiImage>();
  face.SetPixelsPerUnitMultiplier(theme::kArtScale);
  if (const engine::Sprite* sprite = kit::UiSprite(kit::sprite::CloseButton)) face.SetSprite(sprite);
  auto& button = node.Add<engine::Button>();
  button.targetGraphic = &face;
  node.Add<engine::PressSquash>();
  return &button;
}

// The seasonal pieces: a group per look, each a set of objects under `parent`.
struct Looks {
  // The builders below push node pointers into these groups while they create the nodes. One Looks
  // is passed through a whole screen, so the pieces of a look end up in one group wherever they
  // sit in the tree.
  FestivalGroup normal{FestivalType::Normal, {}};
  FestivalGroup halloween{FestivalType::Halloween, {}};
  FestivalGroup christmas{FestivalType::Christmas, {}};
  // The groups are copied, so this has to come after the last builder that takes the Looks; a node
  // pushed later would never reach the FestivalRankUI.
  void Put(FestivalRankUI& ui) { ui.groups = {normal, halloween, christmas}; }
};

// A sliced frame of each look behind `parent`'s content.
void Frames(Node& parent, Looks& looks, std::string_view normal = art::Card) {
  const std::pair<std::string_view, FestivalGroup*> frames[] = {
      {normal, &looks.normal}, {art::CardHalloween, &looks.halloween}, {art::CardChristmas, &looks.christmas}};
  for (auto [sprite, group] : frames) {
    Node& frame = parent.AddChild(std::string(sprite));
    kit::Stretch(frame);
    // Each frame goes to the very back, behind content that is already there. The order among the
    // three is therefore reversed: normal is inserted first and ends in front, Christmas last and
    // ends at the back.
    frame.SetAsFirstSibling();
    Picture(frame, sprite, kit::Fit::Sliced);
    group->objects.push_back(&frame);
  }
}

// The pumpkin and moon of Halloween, the pine and snow of Christmas, in
// the corners of `parent`.
void Ornaments(Node& parent, Looks& looks, float scale = 1) {
  // Every look gets one stretched holder for its pictures, so its group needs a single entry
  // however many pictures hang below it. The scale applies to offsets and sizes alike, which keeps
  // the pictures in proportion to their corner: at 0.9 the pumpkin is 108 wide and sits at {59.4,
  // 54}.
  Node& night = parent.AddChild("halloweenOrnaments");
  kit::Stretch(night);
  Picture(Place(night.AddChild("pumpkin"), {66 * scale, 60 * scale}, glm::vec2{120, 120} * scale, {0, 0}),
          art::Pumpkin);
  Picture(Place(night.AddChild("moon"), {36 * scale, -30 * scale}, glm::vec2{90, 90} * scale, {0, 1}), art::Moon);
  looks.halloween.objects.push_back(&night);
  Node& snow = parent.AddChild("christmasOrnaments");
  kit::Stretch(snow);
  Picture(Place(snow.AddChild("pine"), {62 * scale, 70 * scale}, glm::vec2{110, 132} * scale, {0, 0}), art::Pine);
  Picture(Place(snow.AddChild("snow1"), {40 * scale, -36 * scale}, glm::vec2{56, 56} * scale, {0, 1}), art::Snow);
  Picture(Place(snow.AddChild("snow2"), {-40 * scale, 40 * scale}, glm::vec2{40, 40} * scale, {1, 0}), art::Snow);
  looks.christmas.objects.push_back(&snow);
}

// The title of each look on the ribbon `ribbon`.
void Titles(Node& ribbon, Looks& looks, float width) {
  const std::pair<std::string_view, FestivalGroup*> titles[] = {{"rank_title", &looks.normal},
                                                                {"rank_title_halloween", &looks.halloween},
                                                                {"rank_title_christmas", &looks.christmas}};
  for (auto [key, group] : titles) {
    // The key serves as the node's name and as the text key, so the three titles lie on the same
    // spot of the ribbon under different names.
    auto text = Text(ribbon, std::string(key), key, {0, theme::kLipLift}, {width, 70},
                     {.size = theme::kTitleSize, .wrap = false});
    group->objects.push_back(&text->GetNode());
  }
}

// A scroll view whose content the recycling list lays out.
engine::RecycleList& RecycleView(Node& view) {
  auto& scroll = view.Add<engine::ScrollRect>();
  scroll.horizontal = false;
  scroll.movementType = engine::ScrollRect::MovementType::Elastic;
  Node& viewport = view.AddChild("Viewport");
  kit::Stretch(viewport);
  viewport.Add<engine::UiImage>().SetColor({1, 1, 1, 0});  // takes drags between rows
  viewport.Add<engine::RectMask2D>();
  Node& content = viewport.AddChild("Content");
  // The content hangs from the viewport's top edge with its pivot there, so added height extends
  // it downwards and the first row stays at the top. It starts with no height, as the rows are not
  // known yet.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  scroll.viewport = &viewport;
  scroll.content = &content;
  return view.Add<engine::RecycleList>();
}

// One board row, 130 tall: the place (badge or number), the avatar, the
// name, the points and, for the top three, the prize box.
RankMainCellView& BoardRow(Node& parent, std::string name, bool pinned, Looks& looks) {
  // Builds both the template of the list's rows and the pinned copy, so the two can't drift apart.
  // The height comes from the constant that GetCellViewSize reports to the list; a row of another
  // height would overlap its neighbours or leave gaps.
  Node& row = Place(parent.AddChild(std::move(name)), {0, 0}, {kRowWidth, RankMainScrollView::kRowHeight});
  auto& cell = row.Add<RankMainCellView>();
  cell.cellIdentifier = "RankRow";
  Node& click = row.AddChild("clickBtn");
  // The row's button is the first child and so lies behind everything added later; the prize box
  // in front of it can take its own taps. Its image has zero alpha and serves only as the area to
  // hit.
  kit::Stretch(click, 4);
  auto& hit = click.Add<engine::UiImage>();
  hit.SetColor({1, 1, 1, 0});
  auto& clickButton = click.Add<engine::Button>();
  clickButton.targetGraphic = &hit;
  cell.clickBtn = &clickButton;

  // Other players' rows in the slab of the look, the player's in honey.
  Node& others = row.AddChild("bg1");
  // The row's owner and the season are switched separately: bg1 holds one slab per look, and only
  // the slabs go into the groups. The player's bg2 has a single slab that belongs to no group, so
  // it stays honey in every season.
  kit::Stretch(others, 6);
  const std::pair<std::string_view, FestivalGroup*> slabs[] = {
      {art::Row, &looks.normal}, {art::RowHalloween, &looks.halloween}, {art::RowChristmas, &looks.christmas}};
  for (auto [sprite, group] : slabs) {
    Node& slab = others.AddChild(std::string(sprite));
    kit::Stretch(slab);
    Picture(slab, sprite, kit::Fit::Sliced);
    group->objects.push_back(&slab);
  }
  cell.bg1 = &others;
  Node& mine = row.AddChild("bg2");
  kit::Stretch(mine, 6);
  Picture(mine, art::RowMe, kit::Fit::Sliced);
  cell.bg2 = &mine;
  // Places count from 1 and the array from 0, so place 3 fills rankIcons[2]. The loop's end must
  // match the array's size of three.
  for (int place = 1; place <= 3; ++place) {
    Node& badge = Place(row.AddChild("rankIcon" + std::to_string(place)), {66, 4}, {84, 84}, {0, 0.5f});
    Picture(badge, rank_art::PlaceBadge(place));
    cell.rankIcons[place - 1] = &badge;
  }
  cell.rankNum = Text(row, "rankNum", {}, {66, theme::kLipLift}, {90, 60},
                      {.size = theme::kHeadingSize, .tone = kit::Tone::OnCream, .wrap = false});
  // With the anchor at the left middle, the x of 66 counts from the row's left side as the badges'
  // does, so the number takes the same spot as a badge.
  cell.rankNum->GetNode().SetAnchors({0, 0.5f}, {0, 0.5f});
  Node& head = Place(row.AddChild("userHead"), {160, theme::kLipLift}, {88, 88}, {0, 0.5f});
  auto& face = head.Add<engine::UiImage>();
  face.SetPreserveAspect(true);
  // Taps on the avatar pass through to the row's button behind it.
  face.raycastTarget = false;
  cell.userHead = &face;
  cell.userName = Text(
      row, "userName", {}, {330, 20}, {320, 46},
      {.size = theme::kBodySize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  LeftAt(cell.userName->GetNode(), {216, 20});
  cell.rankScore = Text(
      row, "rankScore", {}, {330, -22}, {320, 40},
      {.size = theme::kSmallSize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  LeftAt(cell.rankScore->GetNode(), {216, -24});

  Node& box = Place(row.AddChild("rankBox"), {-70, theme::kLipLift}, {96, 96}, {1, 0.5f});
  engine::UiImage& boxFace = kit::Picture(box, rank_art::BoxClose(0));
  boxFace.raycastTarget = true;
  auto& boxButton = box.Add<engine::Button>();
  boxButton.targetGraphic = &boxFace;
  box.Add<engine::PressSquash>();
  cell.rankBox = &boxFace;
  cell.boxTipsBtn = &boxButton;
  // The prize tip beside the box, within the row so the list's edges don't cut it.
  CommonBoxTip& tip = BuildCommonBoxTip(row, {.bubble = rank_art::Sprite(art::Bubble), .height = 124});
  // Anchor and pivot are both at the right, so the bubble's right edge stays 124 units inside the
  // row's and a wider bubble grows to the left, away from the box. Its height of 124 fits into the
  // row's 130.
  tip.GetNode().SetAnchors({1, 0.5f}, {1, 0.5f});
  tip.GetNode().SetPivot({1, 0.5f});
  tip.GetNode().SetAnchoredPosition({-124, 0});
  cell.boxTip = &tip;
  // The template only serves to be copied and must not show up as a row itself. The pinned row
  // stays active here, and RankMainScrollView holds it.
  if (!pinned) row.SetActive(false);
  return cell;
}

// One tier row, 173.5 tall: the tier number, then its reward or the
// reached mark.
RankRewardCellView& TierRow(Node& parent) {
  // The height is the one RankRewardScrollView reports for each row. The slab is inset by 8, so it
  // is 157.5 tall and neighbouring slabs lie 16 apart.
  Node& row = Place(parent.AddChild("TierRow"), {0, 0}, {480, RankRewardScrollView::kRowHeight});
  auto& cell = row.Add<RankRewardCellView>();
  Node& slab = row.AddChild("bg");
  kit::Stretch(slab, 8);
  Picture(slab, art::Row, kit::Fit::Sliced);
  Text(row, "tierLabel", "rank_tier", {-140, 24}, {160, 40},
       {.size = theme::kSmallSize, .tone = kit::Tone::OnCream, .wrap = false});
  cell.orderNum.push_back(Text(row, "orderNum", {}, {-140, -18}, {160, 60},
                               {.size = theme::kTitleSize, .tone = kit::Tone::OnCream, .wrap = false}));
  Node& note = Place(row.AddChild("noteGetRoot"), {90, 0}, {260, 140});
  // No sprite yet: the reward's icon and count depend on the tier, which SetData receives.
  auto& icon = kit::Picture(Place(note.AddChild("resIcon"), {-60, theme::kLipLift}, {90, 90}), nullptr);
  cell.resIcon = &icon;
  cell.resCount = Text(note, "resCount", {}, {60, theme::kLipLift}, {120, 56},
                       {.size = theme::kHeadingSize,
                        .tone = kit::Tone::OnCream,
                        .align = engine::TextAnchor::MiddleLeft,
                        .wrap = false});
  cell.noteGetRoot = &note;
  // The mark takes the same place as the reward, 90 to the right of the middle, as a row is meant
  // to show one or the other.
  Node& got = Place(row.AddChild("getRoot"), {90, theme::kLipLift}, {96, 96});
  Picture(got, art::Check);
  cell.getRoot = &got;
  row.SetActive(false);
  return cell;
}

}  // namespace

void BuildRankEntranceLayer(Node& root) {
  auto& layer = root.Add<RankEntranceLayer>();
  auto dialog = kit::Dialog(root, "BGRoot", {.title = "rank_title"});
  Looks looks;
  Node& art = kit::Box(dialog.body, "trophy", {520, 230});
  // The layout element repeats the box's 520 by 230 as its preferred size, so a layout that goes
  // by preferred sizes keeps the box as it is.
  auto& size = art.Add<engine::LayoutElement>();
  size.SetPreferredWidth(520);
  size.SetPreferredHeight(230);
  Picture(Place(art.AddChild("cup"), {0, 0}, {210, 210}), art::Trophy);
  Ornaments(art, looks, 0.9f);
  kit::Paragraph(dialog.body, "rank_entrance_desc");
  // Both handlers play the button sound.
  layer.joinBtn = kit::Button(dialog.actions, "joinBtn", "rank_join", kit::Primary, {.pressSound = false});
  layer.closeBtn = dialog.close;
  kit::Unsounded(*dialog.close);
  layer.BGRoot = &dialog.panel;
  // Only the ornaments are seasonal in this dialog, so the normal group stays empty.
  looks.Put(root.Add<FestivalRankUI>());
}

void BuildRankMainLayer(Node& root) {
  kit::Stretch(root);
  kit::ScreenBackdrop(root).Add<engine::UiImage>().SetColor(theme::Color(theme::kBackdropTop, 0.92f));
  auto& layer = root.Add<RankMainLayer>();
  Looks looks;

  Node& page = root.AddChild("page");
  // The page keeps its width of 700 and follows the screen's height. It is 40 shorter than the
  // screen and moved down by 10, which leaves 30 above and 10 below; the 30 above is what the
  // ribbon needs to stand over the page's edge.
  page.SetAnchors({0.5f, 0}, {0.5f, 1});
  page.SetSizeDelta({700, -40});
  page.SetAnchoredPosition({0, -10});
  Frames(page, looks);

  // The title ribbon with the cup, and the way out.
  Node& ribbon = Band(page.AddChild("title"), -30, theme::kRibbonHeight, 120);
  Picture(ribbon, kit::sprite::Ribbon, kit::Fit::Sliced);
  Titles(ribbon, looks, 380);
  Picture(Place(page.AddChild("trophy"), {-260, -50}, {130, 130}, {0.5f, 1}), art::Trophy);
  layer.closeBtn = CloseButton(page, {-34, -30}, {1, 1});

  // The tier progress: its reward, the bar, the texts, the tier list and rules buttons.
  Node& progress = Band(page.AddChild("progress"), 110, 250, 28);
  // The panel starts 110 below the page's top and is 250 tall, so it ends at 360 and leaves 40
  // before the list begins at kHeaderHeight.
  Picture(progress, kit::sprite::PanelCream, kit::Fit::Sliced);
  layer.RankRewardText = Text(progress, "RankRewardText", {}, {-60, 74}, {360, 50},
                              {.size = theme::kHeadingSize, .tone = kit::Tone::OnCream, .wrap = false});
  Node& reward = Place(progress.AddChild("reward"), {236, 20}, {130, 130});
  Picture(reward, kit::sprite::TileViolet, kit::Fit::Sliced);
  auto& icon = kit::Picture(Place(reward.AddChild("RewardIconImage"), {0, 12}, {84, 84}), nullptr);
  layer.RewardIconImage = &icon;
  layer.RewardNumText =
      Text(reward, "RewardNumText", {}, {0, -40}, {120, 40}, {.size = theme::kSmallSize, .wrap = false});

  Node& bar = Place(progress.AddChild("rankProcessSlider"), {-60, 10}, {400, 44});
  Picture(bar, art::BarTrack, kit::Fit::Sliced);
  Node& fillArea = bar.AddChild("Fill Area");
  kit::Stretch(fillArea, 4);
  Node& fill = fillArea.AddChild("Fill");
  // Both anchors lie on the left edge and the width is zero, so the bar is empty until the slider
  // drives its fill.
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill, art::BarFill, kit::Fit::Sliced);
  auto& slider = bar.Add<engine::Slider>();
  slider.fillRect = &fill;
  // The bar only displays progress; touches must not move it.
  slider.SetInteractable(false);
  layer.rankProcessSlider = &slider;
  layer.RankSliderProcessText =
      Text(bar, "RankSliderProcessText", {}, {0, 2}, {380, 40}, {.size = theme::kSmallSize, .wrap = false});

  layer.showClickTipsBtn = PictureButton(progress, "showClickTipsBtn", art::Tiers, {-150, -64}, theme::kMinTouch);
  Text(progress, "tiersLabel", "rank_tiers_title", {-20, -64}, {170, 40},
       {.size = theme::kMinTextSize,
        .tone = kit::Tone::OnCream,
        .align = engine::TextAnchor::MiddleLeft,
        .wrap = false});
  layer.desBtn = PictureButton(progress, "desBtn", art::Info, {110, -64}, theme::kMinTouch);
  Ornaments(progress, looks, 0.8f);

  // The board list, down to the bottom, with the pinned own row over its foot.
  Node& board = page.AddChild("board");
  // The board stretches with the page. Its size delta takes 430 off the height and its centre
  // moves down by (400 - 30) / 2 = 185, so the top edge lies 215 + 185 = 400 below the page's top
  // and the bottom edge 215 - 185 = 30 above its foot.
  board.SetAnchors({0, 0}, {1, 1});
  board.SetPivot({0.5f, 0.5f});
  board.SetSizeDelta({-(700 - kListWidth), -(kHeaderHeight + 30)});
  board.SetAnchoredPosition({0, -(kHeaderHeight - 30) / 2});
  engine::RecycleList& list = RecycleView(board);
  // Rows bring their own gap: each slab is inset by 6, so neighbours lie 12 apart without any
  // spacing.
  list.spacing = 0;
  list.padding = {.top = 4, .bottom = 8};
  auto& scrollView = board.Add<RankMainScrollView>();
  scrollView.scroller = &list;
  scrollView.itemPrefab = &BoardRow(board, "RankRow", false, looks);
  Node& pinnedRoot = board.AddChild("userCellRoot");
  // The root is a child of the board and not of the scrolled content, so it stays at the foot
  // while rows move. Being added after the viewport, it is drawn over them.
  pinnedRoot.SetAnchors({0.5f, 0}, {0.5f, 0});
  pinnedRoot.SetPivot({0.5f, 0});
  pinnedRoot.SetSizeDelta({kRowWidth, RankMainScrollView::kRowHeight});
  pinnedRoot.SetAnchoredPosition({0, 0});
  RankMainCellView& pinned = BoardRow(pinnedRoot, "userCellView", true, looks);
  pinned.GetNode().SetAnchoredPosition({0, 0});
  scrollView.userCellView = &pinned;
  // This is the same button the pinned cell holds as its clickBtn, not a second one.
  scrollView.userCellViewBtn = pinned.clickBtn;
  layer.ScrollView = &scrollView;

  // The tier panel, over everything, hidden until its button is pressed.
  Node& tipsRoot = root.AddChild("clickTipsRoot");
  // The panel's root is added after the page and is therefore drawn above it.
  auto dialog = kit::Dialog(tipsRoot, "tipsBg", {.title = "rank_tiers_title"});
  auto& tips = tipsRoot.Add<RankRewardTips>();
  tips.closeBtn = dialog.close;
  tips.mask = &dialog.mask;
  Node& tierView = kit::Box(dialog.body, "scrollRect", {520, kTierPanelHeight});
  auto& tierSize = tierView.Add<engine::LayoutElement>();
  tierSize.SetPreferredWidth(520);
  tierSize.SetPreferredHeight(kTierPanelHeight);
  engine::RecycleList& tierList = RecycleView(tierView);
  auto& tiers = tierView.Add<RankRewardScrollView>();
  tiers.scroller = &tierList;
  tiers.itemPrefab = &TierRow(tierView);
  // The panel is built complete and then hidden; the layer keeps its root to show it later.
  tipsRoot.SetActive(false);
  layer.clickTipsRoot = &tipsRoot;
  layer.rankClickMask = &dialog.mask;

  auto& festival = root.Add<FestivalRankUI>();
  // By now the groups hold the frames, titles and ornaments and the slabs of both board rows. The
  // tier rows were built without the Looks, so they are the same in all seasons.
  looks.Put(festival);
  layer.festival = &festival;
}

void BuildRankGuideLayer(Node& root) {
  auto& layer = root.Add<RankGuideLayer>();
  auto dialog = kit::Dialog(root, "WinGuideRoot", {.title = "rank_rules_title"});
  const std::pair<std::string_view, const engine::Sprite*> items[] = {{"rank_rule_1", rank_art::Sprite(art::Trophy)},
                                                                      {"rank_rule_2", rank_art::Sprite(art::Tiers)},
                                                                      {"rank_rule_3", rank_art::BoxClose(0)}};
  int i = 0;
  for (auto [key, sprite] : items) {
    // The counter is raised before use, so the nodes are named guideItem1 to guideItem3, in the
    // order of the rules.
    Node& item = kit::Box(dialog.body, "guideItem" + std::to_string(++i), {520, 120});
    auto& size = item.Add<engine::LayoutElement>();
    size.SetPreferredWidth(520);
    size.SetPreferredHeight(120);
    kit::Picture(Place(item.AddChild("icon"), {56, 0}, {100, 100}, {0, 0.5f}), sprite);
    Text(item, "Text", key, {70, 0}, {370, 110},
         {.size = theme::kSmallSize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft});
    // Items are stored in the order they are shown, from the top.
    layer.guideItems.push_back(&item);
  }
  layer.closeBtn = dialog.close;
  layer.WinGuideRoot = &dialog.panel;
}
