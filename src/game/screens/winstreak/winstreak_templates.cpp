// The win-streak screens as a player sees them: a ladder climbing a dusk
// sky over green hills, boxes on either side of a honey rail, a red
// balloon riding the rail, the big prize on top; a box that bursts open
// with sparkles and confetti; a rules card whose lines pop in one by one.
#include <array>
#include <cmath>
#include <string>

#include "engine/motion/particles.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/widgets/liu_hai_util.h"
#include "game/layers/widgets/ui_particles.h"
#include "game/screens/winstreak/common_box_tip.h"
#include "game/screens/winstreak/text_event_timer.h"
#include "game/screens/winstreak/win_streak_box_reward_layer.h"
#include "game/screens/winstreak/win_streak_layer.h"
#include "game/screens/winstreak/win_streak_tip_layer.h"
#include "game/screens/winstreak/winstreak_templates.h"

namespace {

using engine::Node;
using kit::PlaceChild;

// A sprite of the win-streak atlas (the ws_ sources).
const engine::Sprite* Sprite(std::string_view name) { return kit::AtlasSprite("Atlas/winstreak", name); }

// The ladder's art is drawn to its rectangles: sliced when the sprite is, else stretched.
engine::UiImage& Picture(Node& node, const engine::Sprite* sprite) {
  return kit::Picture(node, sprite, kit::Fit::SlicedOrStretched);
}

// From the bottom up these make the column's height in BuildWinStreakLayer: with six steps, 300 +
// 60 + 6 · 300 + 520 = 2680.
constexpr float kHillsSpace = 300;   // under the first step: the hills
constexpr float kColumnLift = 60;    // from the hills to where the rail starts
constexpr float kStepSpacing = 300;  // rail length a step
constexpr float kTopSpace = 520;     // over the last step: the big prize and the sky
constexpr float kBoxSize = 170;
constexpr float kBoxSide = 170;  // a box's distance from the rail

void Stretch(Node& node) { kit::Stretch(node); }

// A press target: an invisible graphic that takes touches, a squash, no sound
// of its own (the handlers play it).
engine::Button& PressArea(Node& node) {
  auto& hit = node.Add<engine::UiImage>();
  hit.SetColor({1, 1, 1, 0});
  auto& button = node.Add<engine::Button>();
  button.targetGraphic = &hit;
  node.Add<engine::PressSquash>();
  return button;
}

// One reward: icon and count, as the tip bubble and the box popup show it.
UIBaseItem& RewardItem(Node& parent, glm::vec2 size, int textSize, kit::Tone tone = kit::Tone::OnColour) {
  Node& item = PlaceChild(parent, "baseItem", {0, 0}, size);
  // Tells a layout group which size the item wants, since the tip's row doesn't stretch its
  // children to fill.
  auto& preferred = item.Add<engine::LayoutElement>();
  preferred.SetPreferredWidth(size.x);
  preferred.SetPreferredHeight(size.y);
  auto& view = item.Add<UIBaseItem>();
  // Hangs from the item's top edge in proportion to its width: an item 80 wide gets an icon of 64
  // by 64, placed 33.6 below the edge.
  Node& icon = PlaceChild(item, "img_icon", {0, -size.x * 0.42f}, {size.x * 0.8f, size.x * 0.8f}, {0.5f, 1});
  auto& image = icon.Add<engine::UiImage>();
  image.SetPreserveAspect(true);
  image.raycastTarget = false;
  view.img_icon = &image;
  view.TextNumber = kit::Label(item, "TextNumber", {}, {.size = textSize, .tone = tone, .wrap = false, .text = "x1"});
  view.TextNumber->GetNode().SetAnchors({0.5f, 0}, {0.5f, 0});
  // The label is 20 wider than the item, to give longer counts room, and is measured from the
  // bottom edge. A text size of 40 would give a label 56 high, placed 24 above that edge.
  view.TextNumber->GetNode().SetSizeDelta({size.x + 20, static_cast<float>(textSize) + 16});
  view.TextNumber->GetNode().SetAnchoredPosition({0, static_cast<float>(textSize) * 0.6f});
  return view;
}

// Sprite names for the three states of a box, and its size. The names are views and own no text,
// so they have to point at something that outlives them, as the literals below do.
struct BoxLooks {
  std::string_view closed, open, done;
  glm::vec2 size;
};

// A step's box: closed, opening (wobbling) or done, a press area over it and
// the anchor its tip bubble rises from.
WinStreakLayerBox& BuildBox(Node& parent, std::string name, const BoxLooks& looks, Node& tipPrefab) {
  // The nesting is root, buttonBox, BoxScale, Icon, then the three state views, and each level has
  // its own movement. The press squash sits on buttonBox, DoClickAni scales BoxScale because it is
  // the parent of the wobbling node, and WinStreakBoxAni turns Icon. Taking out a level would make
  // two animations work on one node, or move the bounce elsewhere.
  Node& root = PlaceChild(parent, std::move(name), {kBoxSide, 0}, looks.size, {0.5f, 0});
  auto& box = root.Add<WinStreakLayerBox>();
  Node& press = root.AddChild("buttonBox");
  Stretch(press);
  box.buttonBox = &PressArea(press);
  Node& holder = PlaceChild(press, "BoxScale", {0, 0}, looks.size);
  Node& icon = PlaceChild(holder, "Icon", {0, 0}, looks.size);
  auto& wobble = icon.Add<WinStreakBoxAni>();
  // Off until SetBoxState finds a reward to claim; left on, the wobble would run on a box that has
  // no state yet.
  wobble.SetEnabled(false);
  box.box_ani = &wobble;
  auto view = [&](std::string viewName, std::string_view sprite) -> Node& {
    Node& node = icon.AddChild(std::move(viewName));
    Stretch(node);
    Picture(node, Sprite(sprite)).SetPreserveAspect(true);
    return node;
  };
  // The three views share one rectangle. The open one is added after the closed one because
  // SetBoxState keeps both active while a reward waits, and the open art has to lie on top.
  box.unableClaimedNode = &view("unableClaimedNode", looks.closed);
  box.ableClaimedNode = &view("ableClaimedNode", looks.open);
  box.claimedNode = &view("claimedNode", looks.done);
  // A point without size, 10 below the box's top edge. ShowTip takes the tip's position and also
  // its scale from this node, so scaling the anchor resizes the tip and changes its pace.
  box.tipAnchor = &PlaceChild(root, "tipAnchor", {0, -10}, {0, 0}, {0.5f, 1});
  box.layerBoxTipPrefab = &tipPrefab;
  return box;
}

const BoxLooks kStepBox{"ws_box_closed", "ws_box_open", "ws_box_done", {kBoxSize, kBoxSize}};
const BoxLooks kRailTop{"ws_node_off", "ws_node", "ws_box_done", {120, 120}};
// The closed and open sprites are the same, so until it is claimed only the wobble tells that the
// prize can be opened.
const BoxLooks kBigPrize{"ws_box_final", "ws_box_final", "ws_box_done", {280, 280}};

// A layer of the parallax sky: `count` copies of a sprite scattered up a
// band as tall as `height`.
Node& SkyLayer(Node& view, std::string name, float height, std::string_view sprite, glm::vec2 size, int count,
               float seed) {
  Node& layer = view.AddChild(std::move(name));
  // Spans the view's width and has its pivot at the bottom, so the layer's height reaches upwards
  // from the view's lower edge.
  layer.SetAnchors({0, 0}, {1, 0});
  layer.SetPivot({0.5f, 0});
  layer.SetSizeDelta({0, height});
  for (int i = 0; i < count; ++i) {
    // The middle of the copy's own equal share of the height: with 8 copies the first sits at
    // 0.0625, the next at 0.1875 and the last at 0.9375, so none lands on an end.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // Scatters without random numbers, so every build looks the same. With a seed of 0.2 the first
    // three values are 0.2, 0.818 and 0.436. The 0.8 and 0.1 below turn them into 0.26, 0.754 and
    // 0.449 of the width, keeping every centre between 0.1 and 0.9.
    const float wobble = std::fmod(static_cast<float>(i) * 0.618f + seed, 1.0f);
    Node& piece =
        PlaceChild(layer, std::string(sprite) + "_" + std::to_string(i), {0, 0}, size, {wobble * 0.8f + 0.1f, t});
    Picture(piece, Sprite(sprite));
  }
  return layer;
}

}  // namespace

CommonBoxTip& BuildCommonBoxTip(Node& parent, TipLook look) {
  // A look without a bubble sprite of its own gets the default one with a tail. The pivot then
  // moves to the bottom edge, so the tip stands on its anchor and grows upwards from it; otherwise
  // it is centred.
  const bool tail = !look.bubble;
  Node& tip = PlaceChild(parent, "CommonBoxTip", {0, 0}, {320, look.height});
  tip.SetPivot({0.5f, tail ? 0.0f : 0.5f});
  auto& bubble = Picture(tip, tail ? Sprite("ws_bubble") : look.bubble);
  bubble.raycastTarget = true;
  auto& logic = tip.Add<CommonBoxTip>();
  Node& row = tip.AddChild("itemParent");
  Stretch(row);
  auto& group = row.Add<engine::HorizontalLayoutGroup>();
  // The larger bottom padding keeps the items clear of the tail, which is part of the bubble's
  // picture.
  group.SetPadding({.left = 16, .right = 16, .top = 14, .bottom = tail ? 36.0f : 10.0f});
  group.SetSpacing(6);
  group.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  logic.itemParent = &row;
  // The sample item is a child of the tip and not of the row, so the layout doesn't reserve a
  // place for it.
  UIBaseItem& item = RewardItem(tip, {80, 116}, theme::kSmallSize, kit::Tone::OnCream);
  item.GetNode().SetActive(false);
  logic.baseItemPrefab = &item;
  // Stays off as a prefab; ShowTip switches each copy on.
  tip.SetActive(false);
  return logic;
}

// Builds the whole ladder screen and hands each piece to WinStreakLayer or WinStreakStepInfo as it
// is made. Order matters twice: the tip prefab has to exist before the first BuildBox, which takes
// it by reference, and siblings added later are drawn over earlier ones.
void BuildWinStreakLayer(Node& root) {
  Stretch(root);
  Node& content = root.AddChild("Content");
  Stretch(content);
  Node& sky = content.AddChild("Sky");
  Stretch(sky);
  Picture(sky, Sprite("ws_sky"));

  // The scrolling column, with the sky's stars and clouds following it slower.
  Node& view = content.AddChild("viewRect");
  Stretch(view);
  // An invisible graphic over the whole view, so that a drag starting between the boxes still has
  // something to land on.
  auto& catcher = view.Add<engine::UiImage>();
  catcher.SetColor({1, 1, 1, 0});
  view.Add<engine::RectMask2D>();
  auto& scroll = view.Add<engine::ScrollRect>();
  scroll.horizontal = false;
  scroll.movementType = engine::ScrollRect::MovementType::Clamped;

  // The column and the rail are sized for this many steps, 1800 units of travel. A longer ladder
  // needs a larger number here, or its steps run past the rail into the big prize.
  constexpr int kMaxSteps = 6;
  const float travel = kStepSpacing * kMaxSteps;
  const float columnHeight = kHillsSpace + kColumnLift + travel + kTopSpace;
  // Both bands are shorter than the column's 2680: the stars take 2680 · 0.55 + 900 = 2374 and the
  // clouds 2680 · 0.8 + 500 = 2644. They are added before the column, so they lie behind it.
  Node& stars = SkyLayer(view, "backviewShot", columnHeight * 0.55f + 900, "ws_stars", {300, 300}, 9, 0.2f);
  Node& clouds = SkyLayer(view, "midviewShot", columnHeight * 0.8f + 500, "ws_cloud", {260, 130}, 8, 0.55f);

  Node& column = view.AddChild("contentRect");
  column.SetAnchors({0, 0}, {1, 0});
  column.SetPivot({0.5f, 0});
  column.SetSizeDelta({0, columnHeight});
  scroll.content = &column;
  scroll.viewport = &view;

  auto& layer = root.Add<WinStreakLayer>();
  layer.viewRect = &view;
  layer.contentRect = &column;
  // Pairs each band with the address of the layer's field, so one body can fill in both. It needs
  // the column and the scroll view, so it can't move above them.
  for (auto [node, field] : {std::pair{&stars, &layer.backviewShot}, std::pair{&clouds, &layer.midviewShot}}) {
    auto& parallax = node->Add<ParallaxScrolling>();
    parallax.content = &column;
    parallax.referenceScrollView = &scroll;
    parallax.rectTransform = node;
    *field = &parallax;
  }
  // Makes an empty node whose layout padding only carries a distance for the layer to read. The
  // two distances add up to 360, the same sum that places the rail below, so both uses have to
  // keep to the same constants.
  auto reference = [&](std::string name, float bottom) {
    auto& group = column.AddChild(std::move(name)).Add<engine::VerticalLayoutGroup>();
    group.SetPadding({.bottom = bottom});
    return &group;
  };
  layer.repositoryReference1 = reference("repositoryReference1", kHillsSpace);
  layer.repositoryReference2 = reference("repositoryReference2", kColumnLift);

  Node& hills = PlaceChild(column, "Hills", {0, 0}, {1000, 420}, {0.5f, 0});
  hills.SetPivot({0.5f, 0});
  Picture(hills, Sprite("ws_hills"));

  // The rail: from the hills to the last step; its fill is the progress.
  Node& rail = PlaceChild(column, "balloomReference", {0, kHillsSpace + kColumnLift}, {720, travel}, {0.5f, 0});
  // With the pivot at the bottom the rail runs from 360 to 360 + 1800 = 2160 in the column.
  rail.SetPivot({0.5f, 0});
  layer.balloomReference = &rail;
  // The track runs 20 past the rail at both ends, from -20 to 1820, while the fill keeps the
  // rail's exact length so that progress maps straight onto the travel.
  Node& track = PlaceChild(rail, "Track", {0, -20}, {40, travel + 40}, {0.5f, 0});
  track.SetPivot({0.5f, 0});
  Picture(track, Sprite("ws_bar_track"));
  Node& fill = PlaceChild(rail, "progressBar", {0, 0}, {40, travel}, {0.5f, 0});
  fill.SetPivot({0.5f, 0});
  auto& fillImage = Picture(fill, Sprite("ws_bar_fill"));
  auto& bar = fill.Add<VerticalProgressBar>();
  bar.image = &fillImage;
  bar.progress = 0;
  layer.progressBar = &bar;

  Node& templates = root.AddChild("Templates");
  Node& tipPrefab = BuildCommonBoxTip(templates).GetNode();
  Node& boxes = rail.AddChild("streakLayerBoxParent");
  Stretch(boxes);
  layer.streakLayerBoxParent = &boxes;
  layer.streakLayerBoxPrefab = &BuildBox(templates, "WinStreakLayerBox", kStepBox, tipPrefab).GetNode();
  layer.streakLayerBoxFinalPrefab = &BuildBox(templates, "WinStreakLayerBoxFinal", kRailTop, tipPrefab).GetNode();
  // Switching off the holder hides the box prefabs without touching their own active flags, so a
  // copy under an active parent shows at once.
  templates.SetActive(false);

  Node& balloon = PlaceChild(rail, "balloomNode", {0, 0}, {120, 150}, {0.5f, 0});
  // The balloon hangs on a point a fifth of the way up, 30 of its 150 units, and that point is
  // what rides the rail. It is added after the boxes' parent, so it passes in front of them.
  balloon.SetPivot({0.5f, 0.2f});
  Picture(balloon, Sprite("ws_balloon")).SetPreserveAspect(true);
  layer.balloomNode = &balloon;

  // The big prize crowns the rail.
  WinStreakLayerBox& prize = BuildBox(column, "finalStreakLayerBox", kBigPrize, tipPrefab);
  // BuildBox sets every box beside the rail; this brings the prize back to the middle, 90 above
  // the rail's end, at 300 + 60 + 1800 + 90 = 2250.
  prize.GetNode().SetAnchoredPosition({0, kHillsSpace + kColumnLift + travel + 90});
  layer.finalStreakLayerBox = &prize;

  // The top bar: the rules, the title with the time left, and the way out.
  Node& top = PlaceChild(content, "TopBar", {0, -110}, {720, 220}, {0.5f, 1});
  top.Add<LiuHaiUtil>();
  Node& ribbon = PlaceChild(top, "Title", {0, 20}, {400, 96});
  auto& ribbonImage = ribbon.Add<engine::UiImage>();
  ribbonImage.SetSprite(kit::UiSprite(kit::sprite::Ribbon));
  ribbonImage.SetType(engine::ImageType::Sliced);
  ribbonImage.SetPixelsPerUnitMultiplier(theme::kArtScale);
  ribbonImage.raycastTarget = false;
  auto title = kit::Label(ribbon, "TextTitle", "ws_title", {.size = theme::kTitleSize - 4, .wrap = false});
  kit::Stretch(title->GetNode(), 10);
  title->GetNode().SetAnchoredPosition({0, theme::kLipLift});
  Node& timer = PlaceChild(top, "InActivityTime", {0, -54}, {240, 56});
  auto& pill = timer.Add<engine::UiImage>();
  pill.SetSprite(kit::UiSprite(kit::sprite::Pill));
  pill.SetType(engine::ImageType::Sliced);
  pill.SetPixelsPerUnitMultiplier(theme::kArtScale);
  pill.raycastTarget = false;
  auto clock = kit::Label(timer, "TextEventTimer", {}, {.size = theme::kSmallSize, .wrap = false});
  kit::Stretch(clock->GetNode(), 6);
  clock->GetNode().Add<TextEventTimer>();

  Node& tipButton = PlaceChild(top, "ButtonTip", {70, 20}, {96, 96}, {0, 0.5f});
  Picture(tipButton.AddChild("Icon"), Sprite("ws_info"));
  kit::Stretch(*tipButton.Find("Icon"), 4);
  layer.ButtonTip = &PressArea(tipButton);
  Node& close =
      PlaceChild(top, "closeBtn", {-70, 20}, {theme::kCloseButtonSize + 8, theme::kCloseButtonSize + 8}, {1, 0.5f});
  auto& closeImage = close.Add<engine::UiImage>();
  closeImage.SetSprite(kit::UiSprite(kit::sprite::CloseButton));
  closeImage.SetPreserveAspect(true);
  // The visible cross is itself the press target here, so no invisible area from PressArea is
  // needed.
  auto& closeButton = close.Add<engine::Button>();
  closeButton.targetGraphic = &closeImage;
  close.Add<engine::PressSquash>();
  layer.closeBtn = &closeButton;

  // The step panel at the foot of the screen.
  Node& panel = kit::Panel(content, "WinStreakStepInfo", kit::PanelStyle::Card, {660, 230});
  panel.SetAnchors({0.5f, 0}, {0.5f, 0});
  panel.SetAnchoredPosition({0, 150});
  auto& info = panel.Add<WinStreakStepInfo>();
  layer.winStreakStepInfo = &info;
  // The timer hangs in the top bar, yet the step panel decides when it shows: RefreshUI hides it
  // once the season is over.
  info.InActivityTime = &timer;

  Node& normal = panel.AddChild("StepInfoNormal");
  Stretch(normal);
  info.StepInfoNormal = &normal;
  Node& stepBoxSlot = PlaceChild(normal, "StepBox", {95, 4}, {130, 130}, {0, 0.5f});
  WinStreakLayerBox& stepBox = BuildBox(stepBoxSlot, "streakLayerBox", kStepBox, tipPrefab);
  // BuildBox anchors a box to its parent's bottom edge and 170 to the side, as the ladder wants
  // it. These three calls centre it in the slot instead.
  stepBox.GetNode().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  stepBox.GetNode().SetSizeDelta({130, 130});
  stepBox.GetNode().SetAnchoredPosition({0, 0});
  stepBox.GetNode().Find("buttonBox/BoxScale")->SetLocalScale(130 / kBoxSize);
  info.streakLayerBox = &stepBox;
  auto tip = kit::Label(normal, "TextStepTip", {}, {.size = theme::kBodySize - 4, .tone = kit::Tone::OnCream});
  tip->GetNode().SetAnchors({0, 0.5f}, {0, 0.5f});
  tip->GetNode().SetPivot({0, 0.5f});
  tip->GetNode().SetSizeDelta({450, 100});
  // The text and the bar below both have their pivot on the left and start at 175, so their left
  // edges line up, one above the middle and one below it.
  tip->GetNode().SetAnchoredPosition({175, 38});
  info.TextStepTip = tip;
  Node& hbar = PlaceChild(normal, "Bar", {175, -46}, {440, 48}, {0, 0.5f});
  hbar.SetPivot({0, 0.5f});
  Picture(hbar, Sprite("ws_hbar_track"));
  Node& hfill = PlaceChild(hbar, "ImageStepProgress", {0, 0}, {440, 48}, {0, 0.5f});
  hfill.SetPivot({0, 0.5f});
  auto& hfillImage = Picture(hfill, Sprite("ws_hbar_fill"));
  // The fill amount acts on a filled image, so the type that Picture chose is replaced before
  // RefreshUI drives the bar. InitSplitLine hangs its notches on this node and removes all its
  // children, so give it no others.
  hfillImage.SetType(engine::ImageType::Filled);
  hfillImage.SetFillMethod(engine::FillMethod::Horizontal);
  hfillImage.SetFillAmount(0);
  info.ImageStepProgress = &hfillImage;
  // Joins the templates after their holder was switched off, so it is hidden without a flag of its
  // own. InitSplitLine sets the anchors and the place of each copy.
  Node& split = PlaceChild(templates, "VerticleSplitLine", {0, 0}, {8, 40}, {0, 0.5f});
  Picture(split, Sprite("ws_split"));
  info.VerticleSplitLine = &split;

  // Both messages fill the same panel as StepInfoNormal and would overlap. They rely on RefreshUI,
  // whose conditions leave exactly one of the three on.
  auto wide = [&](std::string name, std::string_view key) -> Node& {
    auto text = kit::Label(panel, std::move(name), key, {.size = theme::kBodySize, .tone = kit::Tone::OnCream});
    kit::Stretch(text->GetNode(), 36);
    return text->GetNode();
  };
  info.StepInfoGoAllReward = &wide("StepInfoGoAllReward", "ws_all_reached");
  info.TimeEndInfo = &wide("TimeEndInfo", "ws_season_over");
  // Sits at the panel's top edge and appears only with a message, since RefreshUI hides it
  // whenever StepInfoNormal shows.
  Node& trim = PlaceChild(panel, "huaibian", {0, 6}, {300, 80}, {0.5f, 1});
  Picture(trim, Sprite("ws_stars"));
}

// Builds the popup from back to front: the dim, the rays and sparkles, the box, the confetti, the
// title and last the reward items, so the items pass over everything else.
void BuildWinStreakBoxRewardLayer(Node& root) {
  Stretch(root);
  Node& mask = root.AddChild("Mask");
  Stretch(mask);
  // On stretched anchors the size is added to the parent's, so the dim reaches 1200 past each side
  // and 300 past the top and bottom.
  mask.SetSizeDelta({2400, 600});
  mask.Add<engine::UiImage>().SetColor({0, 0, 0, theme::kDimAlpha + 0.15f});
  auto& layer = root.Add<WinStreakBoxRewardLayer>();

  Node& rays = PlaceChild(root, "Rays", {0, 40}, {640, 640});
  Picture(rays, Sprite("ws_rays"));
  Node& sparkles = PlaceChild(root, "Sparkles", {0, 40}, {0, 0});
  {
    auto& system = sparkles.Add<engine::ParticleSystem>();
    // A single run of 2 seconds at 14 a second gives about 28 sparks, and the last has faded by
    // about 3.1 seconds.
    system.duration = 2;
    system.looping = false;
    system.startLifetime = engine::MinMaxCurve::Between(0.6f, 1.1f);
    system.startSpeed = engine::MinMaxCurve::Between(60, 180);
    system.startSize = engine::MinMaxCurve::Between(20, 44);
    system.startColor = engine::MinMaxGradient(theme::Color(0xFFE58A));
    system.rateOverTime = 14;
    system.shape.type = engine::ParticleShape::Type::Circle;
    system.shape.radius = 120;
    sparkles.Add<UiParticles>().sprite = Sprite("ws_spark");
  }
  layer.boxeffectFix = {&rays, &sparkles};

  Node& box = PlaceChild(root, "boxTransform", {0, 40}, {300, 300});
  Node& shake = box.AddChild("Shake");
  Stretch(shake);
  Picture(shake, Sprite("ws_box_open")).SetPreserveAspect(true);
  // The rocking sits on a child, so the layer can move or scale boxTransform without the two
  // disturbing each other. Unlike in BuildBox it is left enabled, so this box rocks from the
  // start.
  shake.Add<WinStreakBoxAni>();
  layer.boxTransform = &box;

  // Confetti bursts as the box lets its rewards go.
  const std::array<uint32_t, 5> colours = {theme::kHoney, theme::kGreen, theme::kRed, 0x2F6BFF, theme::kWhite};
  // A system here has one colour, so each colour gets its own. With a rate of 0 all its chips come
  // from one burst of 12, which makes 60 in all, and the random delay keeps the five from firing
  // in the same instant.
  for (size_t i = 0; i < colours.size(); ++i) {
    Node& emitter = PlaceChild(root, "Confetti" + std::to_string(i + 1), {0, 60}, {0, 0});
    auto& system = emitter.Add<engine::ParticleSystem>();
    system.duration = 0.5f;
    system.looping = false;
    system.startDelay = engine::MinMaxCurve::Between(1.6f, 1.75f);
    system.startLifetime = engine::MinMaxCurve::Between(1.4f, 2.2f);
    system.startSpeed = engine::MinMaxCurve::Between(300, 620);
    system.startSize = engine::MinMaxCurve::Between(16, 28);
    system.startRotation = engine::MinMaxCurve::Between(0, 360);
    system.startColor = engine::MinMaxGradient(theme::Color(colours[i]));
    system.gravityModifier = 60;
    system.rateOverTime = 0;
    system.bursts = {{0, 12}};
    system.shape.type = engine::ParticleShape::Type::Circle;
    system.shape.radius = 40;
    emitter.Add<UiParticles>().sprite = Sprite("ws_chip");
  }

  auto title = kit::Label(root, "RewardText", {}, {.size = theme::kTitleSize, .wrap = false});
  title->GetNode().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  title->GetNode().SetSizeDelta({620, 80});
  title->GetNode().SetAnchoredPosition({0, 420});
  title->GetNode().SetActive(false);
  layer.RewardText = title;

  // Makes a row of empty points centred on x = 0 and 160 apart. Four give -240, -80, 80 and 240,
  // three give -160, 0 and 160, and one gives 0. The cast before the division keeps the half in 3
  // / 2 = 1.5; without it an even row would sit off centre.
  auto places = [&](int count) {
    std::vector<engine::Handle<Node>> out;
    Node& group = PlaceChild(root, "positions" + std::to_string(count), {0, 300}, {0, 0});
    for (int i = 0; i < count; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 160;
      out.emplace_back(&PlaceChild(group, "pos" + std::to_string(i), {x, 0}, {0, 0}));
    }
    return out;
  };
  layer.positions1 = places(1);
  layer.positions2 = places(2);
  layer.positions3 = places(3);
  layer.positions4 = places(4);
  // The places are children of rows at the box's height and above; the
  // items fly in the root's space, so the places read in it too.
  for (auto* list : {&layer.positions1, &layer.positions2, &layer.positions3, &layer.positions4})
    for (auto& place : *list) place->SetAnchoredPosition(place->AnchoredPosition() + glm::vec2(0, 300));
  // Four items, as many as the longest row of places has. At 140 wide on a spacing of 160 they
  // leave a gap of 20. The names count from 1 while the list counts from 0.
  for (int i = 0; i < 4; ++i) {
    UIBaseItem& item = RewardItem(root, {140, 190}, theme::kHeadingSize);
    item.GetNode().SetName("baseItem" + std::to_string(i + 1));
    layer.baseItems.emplace_back(&item);
  }
}

void BuildWinStreakTipLayer(Node& root) {
  Stretch(root);
  Node& content = root.AddChild("Content");
  Stretch(content);
  auto& layer = root.Add<WinStreakTipLayer>();
  // WinStreakTipLayer finds this node by the path "Content/Scale" for its opening and closing
  // animations, so neither name can change alone.
  auto dialog = kit::Dialog(content, "Scale", {.title = "ws_tip_title"});
  Node& balloon = kit::Box(dialog.body, "Balloon", {120, 150});
  // The balloon isn't in the list of pages, so it stays in view while the lines are revealed.
  balloon.Add<engine::LayoutElement>().SetPreferredHeight(150);
  Picture(balloon, Sprite("ws_balloon")).SetPreserveAspect(true);
  // Each line adds a page and its time together, so the two lists keep the same length and
  // CoReveal doesn't fall back to its default wait.
  for (std::string_view key : {"ws_tip_1", "ws_tip_2", "ws_tip_3"}) {
    auto page = kit::Paragraph(dialog.body, key);
    page->GetNode().SetName(std::string(key));
    layer.lst_tutorial_steps.emplace_back(&page->GetNode());
    layer.lst_inteval_time.push_back(0.45f);
  }
  // The field defaults to true, which would turn every opening into the tutorial reveal; false
  // leaves that choice to show_tutorial.
  layer.useTest = false;
  // OnClickClose plays the closing sound, so the button's own is off and a press isn't heard
  // twice.
  auto ok = kit::Button(dialog.actions, "btn_ok", "ws_tip_ok", kit::Primary, {.pressSound = false});
  layer.closeBtn = ok;
  layer.closeCross = dialog.close;
  kit::Unsounded(*dialog.close);  // closing plays "close"
}
