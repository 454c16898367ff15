/*
 * Builds the node trees of the result screens in code. Each builder adds its layer component to
 * the root, creates the nodes with the kit helpers and stores those the layer works with in its
 * public handles. The layers' Initialize reads these handles, so it has to run after the builder
 * has filled them. Some names matter as well, since layers look up nodes such as "bg" and "Bg" by
 * path. Siblings are created from back to front, so moving a block can change what covers what.
 */
#include "game/screens/results/result_templates.h"

#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/widgets/liu_hai_util.h"
#include "game/layers/widgets/mesh_effects.h"
#include "game/screens/activity/entry_tiles.h"
#include "game/screens/common/gold_item_view.h"
#include "game/screens/results/game_load_layer.h"
#include "game/screens/results/level_fail_layer.h"
#include "game/screens/results/level_success_layer.h"
#include "game/screens/results/rating_layer.h"
#include "game/screens/results/results_art.h"
#include "game/screens/results/retry_confirm_layer.h"

using engine::Node;

namespace {

// FlyGoldAni flies however many children the holder has, each 0.1 s after the one before. With 8
// the last sets off at 0.7 s and lands at 1.2 s, while the screen starts to close at 0.9 s; more
// coins would lengthen only the part after that.
constexpr int kFlyingCoins = 8;

// A picture of a sprite, not taking touches.
engine::UiImage& Picture(Node& parent, std::string name, const engine::Sprite* sprite, glm::vec2 size,
                         glm::vec2 at = {0, 0}) {
  return kit::Picture(kit::PlaceChild(parent, std::move(name), at, size), sprite);
}

engine::UiImage& Coin(Node& parent, std::string name, float side, glm::vec2 at = {0, 0}) {
  return Picture(parent, std::move(name), kit::CommonSprite(kit::sprite::Coin), {side, side}, at);
}

// A row in a dialog's body: an icon at the left and a wrapped text beside it.
Node& IconRow(Node& body, std::string name, std::string_view icon, std::string_view key) {
  const float width = theme::kDialogWidth - 2 * theme::kDialogPadding;
  Node& row = kit::Box(body, std::move(name), {width, 96});
  kit::PreferSize(row, {width, 96});
  // Pinned to the middle of the row's left edge. With its centre at 44, the 80 wide icon covers 4
  // to 84.
  Picture(row, "Icon", kit::UiSprite(icon), {80, 80}).GetNode().SetAnchors({0, 0.5f}, {0, 0.5f});
  row.Find("Icon")->SetAnchoredPosition({44, 0});
  engine::Handle<engine::Text> text =
      kit::Label(row, "Text", key,
                 {.size = theme::kSmallSize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft});
  Node& textNode = text->GetNode();
  // Stretched over the row, made 100 narrower and moved right by half of that, so the text starts
  // at 100, which is 16 past the icon, and ends at the row's right edge.
  textNode.SetAnchors({0, 0}, {1, 1});
  textNode.SetSizeDelta({-100, 0});
  textNode.SetAnchoredPosition({50, 0});
  return row;
}

}  // namespace

void BuildLevelSuccessLayer(Node& root) {
  auto& layer = root.Add<LevelSuccessLayer>();
  // The name "bg" is what LevelSuccessLayer::Panel looks up for the opening and closing
  // animations. There is no close button; the ways out are the two buttons below and the back key.
  auto dialog = kit::Dialog(root, "bg", {.title = "level_success_title", .width = 560, .closeButton = false});
  // Deep enough that the HUD's words don't read beside the counter, nor its
  // boosters under the entry buttons.
  dialog.mask.Get<engine::UiImage>()->SetColor(theme::Color(theme::kDeepDim, theme::kDeepDimAlpha));

  // The coins won, on a sunburst.
  Node& picture = kit::Box(dialog.body, "reward", {480, 290});
  kit::PreferSize(picture, {480, 290});
  Picture(picture, "ray", kit::UiSprite(results_art::Sunburst), {420, 420}, {0, 28});
  Node& won = kit::Box(picture, "won", {480, 290});
  Coin(won, "coinLeft", 110, {-72, 28});
  Coin(won, "coinRight", 110, {72, 28});
  // The middle coin is made after the two beside it, so it lies over their inner edges, and it is
  // where the collected coins set off.
  layer.flyGoldFrom = &Coin(won, "gold", 150, {0, 58}).GetNode();
  // The "+10" is only a filler until Initialize writes the real amount.
  layer.text_getGold = kit::Label(won, "text_getGold", {}, {.size = 72, .wrap = false, .text = "+10"});
  layer.text_getGold->GetNode().SetSizeDelta({400, 96});
  layer.text_getGold->GetNode().SetAnchoredPosition({0, -96});

  layer.btn_ad = kit::Button(dialog.actions, "btn_ad", {}, kit::Primary, {.width = 440, .icon = kit::sprite::IconPlay});
  Node& adButton = layer.btn_ad->GetNode();
  layer.adOfferText = adButton.Find("Text")->Get<engine::Text>();
  // Keeps the label clear of the play icon and the coin. At the left 24 + 64 + 8 = 96 stay free,
  // at the right 28 + 56 = 84, so the width shrinks by 180 and the centre moves by (96 - 84) / 2 =
  // 6. On the 440 wide button the text runs from 96 to 356. The vertical values are read back so
  // that the kit's own stay as they are.
  adButton.Find("Text")->SetSizeDelta({-(24 + 64 + 8 + 28 + 56), adButton.Find("Text")->SizeDelta().y});
  adButton.Find("Text")->SetAnchoredPosition(
      {(24 + 64 + 8 - 28 - 56) / 2.0f, adButton.Find("Text")->AnchoredPosition().y});
  // Pinned to the right edge with its centre 52 inside it, so the 52 wide coin covers 26 to 78
  // from the edge, within the 84 the label leaves free.
  Coin(adButton, "coin", 52).GetNode().SetAnchors({1, 0.5f}, {1, 0.5f});
  adButton.Find("coin")->SetAnchoredPosition({-52, theme::kLipLift});
  // Silent on the press: its sound comes as the screen closes, after the coins.
  layer.btn_next =
      kit::Button(dialog.actions, "btn_next", "level_success_collect", kit::Secondary,
                  {.width = theme::kSmallButtonWidth, .height = theme::kSmallButtonHeight, .pressSound = false});

  // The tripled reward, shown once the advertisement has paid: over the
  // card, on a dim as deep as the screen's, its coin and "x30" over the
  // coins and the "+10" they stand for, under the counter and the flying
  // coins.
  Node& shown = kit::Box(root, "showReward", {0, 0});
  kit::Stretch(shown);
  Node& shade = kit::Box(shown, "Mask", {0, 0});
  kit::Stretch(shade, -1200);
  shade.Add<engine::UiImage>().SetColor(theme::Color(theme::kDeepDim, theme::kDeepDimAlpha));
  Picture(shown, "ray", kit::UiSprite(results_art::Sunburst), {560, 560}, {0, 150});
  // The label is a child of the coin, so the pop in OnAdRewarded scales both together. The names
  // "showReward", "icon" and "Text" match the paths FindRewardDisplay falls back to.
  Node& icon = Coin(shown, "icon", 200, {0, 150}).GetNode();
  layer.adRewardText = kit::Label(icon, "Text", {}, {.size = 80, .wrap = false, .text = "x30"});
  layer.adRewardText->GetNode().SetSizeDelta({400, 104});
  layer.adRewardText->GetNode().SetAnchoredPosition({0, -150});
  layer.adRewardRoot = &shown;
  layer.adRewardIcon = &icon;
  // Hidden last, with its handles already stored; OnAdRewarded switches it on and the end of the
  // flight switches it off again.
  shown.SetActive(false);

  // The coin counter at the top left, out of the notch.
  Node& top = kit::Box(root, "top", {0, 0});
  top.SetAnchors({0, 1}, {0, 1});
  // The offsets lead to the counter's centre, so half its size is added to the margins: its left
  // edge ends up 24 + 20 = 44 from the side and its top edge 24 + 16 = 40 from the top, before
  // LiuHaiUtil has its say.
  top.SetAnchoredPosition({24 + theme::kCoinCounterWidth / 2 + 20, -24 - theme::kCoinCounterHeight / 2 - 16});
  top.Add<LiuHaiUtil>();
  GoldItemParts counter = BuildGoldItemView(top);
  // Holds the counter still until Initialize has told it how many coins to keep back, then
  // Initialize lifts the hold.
  counter.view.SetHoldRefresh(true);
  layer.goldItemView = &counter.view;
  // The same text the view writes to; ShowCounter uses it directly only when there is no view.
  layer.text_curGold = counter.view.goldText;
  layer.flyGoldTarget = &counter.icon;

  // The side panels under the card, opening with it: the spin wheel and the
  // free coins at the left, the win streak and the leaderboard at the right.
  constexpr float kTile = theme::kIconButtonSize, kGap = 24, kFromCentre = 56 + kTile / 2;
  // One panel holds two tiles and the gap between them. It hangs from the middle of the card's
  // bottom edge, its own top edge 20 below that.
  const auto side = [&dialog](std::string name, float x) -> Node& {
    Node& panel = kit::Box(dialog.panel, std::move(name), {2 * kTile + kGap, kTile});
    // Keeps the panel out of the card's layout, which would otherwise give it a place among the
    // card's own content.
    panel.Add<engine::LayoutElement>().SetIgnoreLayout(true);
    panel.SetAnchors({0.5f, 0}, {0.5f, 0});
    panel.SetAnchoredPosition({x, -kTile / 2 - 20});
    return panel;
  };
  // kFromCentre is the centre of the inner tile, and half a tile and gap more gives the centre of
  // the pair. With tiles of 100 that is 106 + 62 = 168; the panel is 224 wide, so it begins 56
  // from the middle line on either side.
  const float panelX = kFromCentre + (kTile + kGap) / 2;
  Node& left = side("pivotLeft", -panelX);
  Node& right = side("pivotRight", panelX);
  layer.pivotLeft = &left;
  layer.pivotRight = &right;
  // Tiles sit half a tile and gap to each side of the panel's centre: for a size of 100 at -62 and
  // 62, which leaves the 24 between them.
  const auto at = [](Node& tile, float x) {
    tile.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    tile.SetAnchoredPosition({x, 0});
  };
  entry_tiles::SpinWheelTile wheel = entry_tiles::SpinWheel(left, kTile);
  at(*wheel.node, -(kTile + kGap) / 2);
  layer.btn_spinWheel = wheel.node;
  // Silent by itself because OnClickDaily plays the button sound; with both, a press would sound
  // twice.
  auto daily = kit::IconButton(left, "btn_daily", "icon_chest", {.caption = "menu_free", .pressSound = false});
  at(daily.button->GetNode(), (kTile + kGap) / 2);
  layer.btn_daily = &daily.button->GetNode();
  entry_tiles::WinStreakTile streak = entry_tiles::WinStreak(right, kTile);
  at(*streak.node, -(kTile + kGap) / 2);
  layer.btn_win_streak = streak.node;
  layer.img_win_streak_progress = streak.progress;
  streak.progressText->GetNode().SetActive(false);  // the bar alone here
  layer.btn_win_streak_add1 = streak.add1;
  layer.winStreakRedPoint = streak.redPoint;
  entry_tiles::RankTile rank = entry_tiles::Rank(right, kTile);
  at(*rank.node, (kTile + kGap) / 2);
  layer.btn_rank = rank.node;
  layer.img_rank_progress = rank.progress;
  layer.rankRedPoint = rank.redPoint;
  layer.rank_Timer = rank.timer;

  // The flying coins, over everything.
  Node& golds = kit::Box(root, "golds", {0, 0});
  // The coins stay inactive until FlyGoldAni wakes them, and the holder has no size because only
  // its position counts: it is moved to wherever a flight starts.
  for (int i = 0; i < kFlyingCoins; ++i) Coin(golds, "gold" + std::to_string(i), 64).GetNode().SetActive(false);
  layer.goldsTrans = &golds;
}

void BuildLevelFailLayer(Node& root) {
  auto& layer = root.Add<LevelFailLayer>();
  auto dialog = kit::Dialog(root, "bg", {.title = "level_fail_title"});
  layer.btn_close = dialog.close;
  kit::Unsounded(*layer.btn_close);  // the close plays the button sound itself, the back key's too

  const float width = theme::kDialogWidth - 2 * theme::kDialogPadding;
  // The plain content and the streak warning are both built into the same body, each as its own
  // column, so the layer can switch a whole column by one node. Neither is hidden here.
  Node& fail = kit::Box(dialog.body, "failFlag", {width, 0});
  auto& failColumn = fail.Add<engine::VerticalLayoutGroup>();
  failColumn.SetSpacing(16);
  failColumn.SetChildAlignment(engine::TextAnchor::UpperCenter);
  failColumn.SetChildForceExpandHeight(false);
  failColumn.SetChildForceExpandWidth(false);
  Node& hex = Picture(fail, "moves", kit::UiSprite(results_art::MovesHex), {190, 190}).GetNode();
  kit::PreferSize(hex, {190, 190});
  kit::Label(hex, "Text", "level_fail_moves", {.size = 64, .wrap = false}).Get()->GetNode().SetSizeDelta({180, 90});
  kit::Paragraph(fail, "level_fail_desc");
  layer.failFlag = &fail;

  Node& streak = kit::Box(dialog.body, "winStreakFlag", {width, 0});
  auto& streakColumn = streak.Add<engine::VerticalLayoutGroup>();
  streakColumn.SetSpacing(16);
  streakColumn.SetChildAlignment(engine::TextAnchor::UpperCenter);
  streakColumn.SetChildForceExpandHeight(false);
  streakColumn.SetChildForceExpandWidth(false);
  Node& flame = Picture(streak, "flame", kit::UiSprite(results_art::Flame), {170, 190}).GetNode();
  kit::PreferSize(flame, {170, 190});
  kit::Paragraph(streak, "level_fail_streak_desc");
  layer.winStreakFlag = &streak;

  layer.btn_ad = kit::Button(dialog.actions, "btn_ad", "level_fail_ad", kit::Primary, {.icon = kit::sprite::IconPlay});
  layer.btn_gold = kit::Button(dialog.actions, "btn_gold", {}, kit::Secondary);
  Node& goldButton = layer.btn_gold->GetNode();
  // Written from the constant, so a changed price shows on the button without an edit here.
  goldButton.Find("Text")->Get<engine::Text>()->SetText(std::to_string(LevelFailLayer::ReviveGoldCost));
  Coin(goldButton, "coin", 60).GetNode().SetAnchors({0, 0.5f}, {0, 0.5f});
  // Half of the 60 wide coin added to a margin of 24 gives its centre, 54 from the button's left
  // edge.
  goldButton.Find("coin")->SetAnchoredPosition({24 + 30, theme::kLipLift});
  layer.btn_home =
      kit::Button(dialog.actions, "btn_home", "level_fail_home", kit::Quiet,
                  {.width = theme::kSmallButtonWidth, .height = theme::kSmallButtonHeight, .pressSound = false});
}

void BuildRetryConfirmLayer(Node& root) {
  auto& layer = root.Add<RetryConfirmLayer>();
  // One panel a mode; the dialog shows one of them.
  auto retry = kit::Dialog(root, "bg", {.title = "retry_title"});
  auto toMain = kit::Dialog(root, "bg_main", {.title = "retry_main_title"});
  // Each dialog brings its own mask; only the first stays active, as two would lay one dim over
  // the other.
  toMain.mask.SetActive(false);
  // The retry panel comes first and the main-menu panel second, the same order in which the loop
  // below fills the layer's lists.
  layer.closeButtons = {retry.close, toMain.close};
  for (const auto& close : layer.closeButtons) kit::Unsounded(*close);  // it plays "close"

  const float width = theme::kDialogWidth - 2 * theme::kDialogPadding;
  // The kit names the paragraph's node itself, so it is renamed afterwards to tell the tips apart.
  auto tip = [](Node& body, std::string name, std::string_view key) -> Node& {
    Node& node = kit::Paragraph(body, key)->GetNode();
    node.SetName(std::move(name));
    return node;
  };
  // Each pass adds exactly one entry to every tip list, so index 0 belongs to the retry panel and
  // index 1 to the main-menu panel. A push made for one panel only would shift that list against
  // the others.
  for (kit::DialogParts* dialog : {&retry, &toMain}) {
    const bool mainPanel = dialog == &toMain;
    Node& body = dialog->body;
    // Lives: unlimited.
    Node& lives = kit::Box(body, "lives", {width, 110});
    kit::PreferSize(lives, {width, 110});
    Node& heart = Picture(lives, "heart", kit::UiSprite(results_art::Heart), {120, 110}).GetNode();
    engine::Handle<engine::Text> count = kit::Label(heart, "text_heart", {}, {.size = 44, .wrap = false, .text = "∞"});
    count->GetNode().SetSizeDelta({100, 60});
    count->GetNode().SetAnchoredPosition({0, 6});
    engine::Handle<engine::Text> time =
        kit::Label(heart, "text_heartTime", {}, {.size = theme::kSmallSize, .tone = kit::Tone::OnCream, .wrap = false});
    time->GetNode().SetSizeDelta({160, 40});
    // These two handles are single, not lists, so only the retry panel's texts are kept; without
    // the test the second pass would overwrite them.
    if (!mainPanel) {
      layer.text_heart = count;
      layer.text_heartTime = time;
    }
    layer.tip_heart.push_back(&tip(body, "tip_heart", "retry_tip_lives"));
    layer.tip_winstreak.push_back(&tip(body, "tip_winstreak", mainPanel ? "retry_main_desc" : "retry_desc"));
    layer.tips1.push_back(&IconRow(body, "tips1", results_art::Flame, "retry_tip_streak"));
    Node& rank = IconRow(body, "tips2", results_art::Trophy, "retry_tip_rank");
    // The row's icon and the row itself go into separate lists, so the picture can be changed
    // apart from showing or hiding the row.
    layer.tips2.push_back(rank.Find("Icon")->Get<engine::UiImage>());
    layer.tips2Rows.push_back(&rank);
  }
  layer.btn_retry = kit::Button(retry.actions, "btn_retry", "retry_confirm", kit::Primary);
  layer.btn_main = kit::Button(toMain.actions, "btn_main", "retry_main_confirm", kit::Danger);
}

void BuildGameLoadLayer(Node& root) {
  auto& layer = root.Add<GameLoadLayer>();
  kit::Stretch(root);
  // Takes every touch while the bar fills; the backdrop shows through.
  Node& blocker = kit::Box(root, "blocker", {0, 0});
  kit::Stretch(blocker, -1200);
  // Barely visible at one percent black, but it is an image across the screen, and that is what
  // catches the touches.
  blocker.Add<engine::UiImage>().SetColor({0, 0, 0, 0.01f});

  engine::Handle<engine::Text> title =
      kit::Label(root, "title", {}, {.size = 104, .wrap = false, .shrink = true, .text = "Tumblecomb"});
  Node& titleNode = title->GetNode();
  titleNode.SetAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
  titleNode.SetSizeDelta({680, 150});
  title->SetColor(theme::Color(theme::kHoney));
  // The heavier outline is applied only if the label carries this component; otherwise the title
  // keeps the plain look.
  if (auto* outline = titleNode.Get<OutlineShadowLegacySafe>()) {
    outline->outlineSize = 7;
    outline->shadowDistance = {0, -8};
  }

  // Wider than the full bar by 24, so the fill, which starts at 12, also ends 12 short of the
  // right edge. The bar is 36 high in a track of 56 and sits 1 up, leaving 9 above and 11 below.
  Node& track = kit::Box(root, "track", {layer.progressMaxWidth + 24, 56});
  track.SetAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
  auto& groove = track.Add<engine::UiImage>();
  groove.SetPixelsPerUnitMultiplier(theme::kArtScale);
  // A missing sprite falls back to a flat colour, so the track is still seen; the fill below does
  // the same.
  if (const engine::Sprite* sprite = kit::UiSprite(results_art::BarTrack)) {
    groove.SetSprite(sprite);
    groove.SetType(engine::ImageType::Sliced);
  } else {
    groove.SetColor(theme::Color(theme::kInk));
  }
  Node& bar = kit::Box(track, "progress", {layer.progressMaxWidth, 36});
  bar.SetAnchors({0, 0.5f}, {0, 0.5f});
  // With the pivot on the left edge, a change of width moves only the right end, so the bar fills
  // from left to right.
  bar.SetPivot({0, 0.5f});
  bar.SetAnchoredPosition({12, 1});
  auto& fill = bar.Add<engine::UiImage>();
  fill.SetPixelsPerUnitMultiplier(theme::kArtScale);
  // The fill is only a picture; touches are left to the blocker.
  fill.raycastTarget = false;
  if (const engine::Sprite* sprite = kit::UiSprite(results_art::BarFill)) {
    fill.SetSprite(sprite);
    fill.SetType(engine::ImageType::Sliced);
  } else {
    fill.SetColor(theme::Color(theme::kHoney));
  }
  layer.progress = &bar;

  engine::Handle<engine::Text> loading = kit::Label(root, "loading", "loading_tip", {.size = theme::kBodySize});
  // Shares the track's anchor, so the two move together on any screen height; 76 down from the
  // track's centre is 48 below its lower edge.
  loading->GetNode().SetAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
  loading->GetNode().SetAnchoredPosition({0, -76});
}

void BuildRatingLayer(Node& root) {
  auto& layer = root.Add<RatingLayer>();
  // RatingLayer::Initialize finds this panel as "Bg" with a capital letter, unlike the "bg" of the
  // other dialogs.
  auto dialog = kit::Dialog(root, "Bg", {.title = "rate_us_title"});
  Node& stars = kit::Box(dialog.body, "stars", {400, 90});
  kit::PreferSize(stars, {400, 90});
  // Subtracting 2 centres the five stars: they stand at -160, -80, 0, 80 and 160. At 76 wide the
  // outer edges reach 198 to each side, just inside the 400 box, so another count needs a new
  // offset and width.
  for (int i = 0; i < 5; ++i)
    Picture(stars, "star" + std::to_string(i), kit::UiSprite(results_art::Star), {76, 76}, {(i - 2) * 80.0f, 0});
  kit::Paragraph(dialog.body, "rate_us_desc");
  // The prompt's buttons press silently.
  layer.yesBtn = kit::Button(dialog.actions, "yesBtn", "rate_us_yes", kit::Primary, {.pressSound = false});
  layer.noBtn = kit::Button(dialog.actions, "noBtn", "rate_us_no", kit::Quiet, {.pressSound = false});
  layer.closeBtn = dialog.close;
  kit::Unsounded(*dialog.close);
}
