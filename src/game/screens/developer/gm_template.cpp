// The developer panel: a violet panel of button rows, the level field with
// its jump, the hide-numbers switch and the command line. Its own canvas
// sits over every other.
#include <string>
#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/screens/developer/gm_layer.h"

namespace {

using engine::Node;

constexpr int kGMCanvasOrder = 30;  // over the top canvas
constexpr int kTextSize = 26;

using kit::Place;

// Builds a button of the panel's text size. The label is written straight into the child named
// "Text", which must exist with a Text component, as neither lookup is tested before use.
engine::Button& GMButton(Node& parent, std::string name, std::string text, glm::vec2 at, glm::vec2 size,
                         kit::ButtonStyle style = kit::Secondary) {
  auto button =
      kit::Button(parent, std::move(name), {}, style, {.width = size.x, .height = size.y, .textSize = kTextSize});
  button->GetNode().SetAnchoredPosition(at);
  button->GetNode().Find("Text")->Get<engine::Text>()->SetText(text);
  return *button;
}

// Builds a one-piece input field: the cream panel is the node that takes the input, and two labels
// on it serve as the typed text and the hint. The panel must carry a UiImage, since that becomes
// the field's target graphic.
engine::InputField& Field(Node& parent, std::string name, std::string hint, glm::vec2 at, glm::vec2 size,
                          engine::InputField::ContentType type) {
  Node& node = kit::Panel(parent, std::move(name), kit::PanelStyle::Cream, size);
  node.SetAnchoredPosition(at);
  auto& field = node.Add<engine::InputField>();
  field.targetGraphic = node.Get<engine::UiImage>();
  field.contentType = type;
  auto text = kit::Label(node, "Text", {},
                         {.size = kTextSize,
                          .tone = kit::Tone::OnCream,
                          .align = engine::TextAnchor::MiddleLeft,
                          .wrap = false,
                          .shrink = false});
  // The typed text and the hint get the same stretch and alignment, so typing starts where the
  // hint stood.
  kit::Stretch(text->GetNode(), 20);
  auto placeholder = kit::Label(node, "Placeholder", {},
                                {.size = kTextSize,
                                 .tone = kit::Tone::OnCream,
                                 .align = engine::TextAnchor::MiddleLeft,
                                 .wrap = false,
                                 .text = std::move(hint)});
  kit::Stretch(placeholder->GetNode(), 20);
  // Same ink as the caret but at 45 percent opacity, so the hint reads as fainter than real input.
  placeholder->SetColor(theme::Color(theme::kInk, 0.45f));
  field.textComponent = text;
  field.placeholder = placeholder.Get();
  field.caretColor = theme::Color(theme::kInk);
  return field;
}

}  // namespace

// Puts GMLayer on the root and the visible panel under the child "bg". That split matters: closing
// the panel deactivates "bg" alone, while the root stays active and goes on looking for the
// opening swipe. Button names given here are looked up by GMLayer::BindButtons.
void BuildGMLayer(Node& root) {
  root.Add<engine::Canvas>().SetSortOrder(kGMCanvasOrder);
  auto& scaler = root.Add<engine::CanvasScaler>();
  scaler.referenceResolution = {theme::kDesignWidth, theme::kDesignHeight};
  scaler.maxAspect = 0.75f;
  // The panel has its own canvas, so it also needs its own raycaster for its buttons to receive
  // presses.
  root.Add<engine::GraphicRaycaster>();
  auto& layer = root.Add<GMLayer>();

  // The frame rate, low in the corner, clear of the screens' own counters.
  auto fps =
      kit::Label(root, "text_fps", {},
                 {.size = theme::kMinTextSize, .align = engine::TextAnchor::LowerLeft, .wrap = false, .text = "FPS:"});
  Node& fpsNode = fps->GetNode();
  // With anchors and pivot all at the lower left, the position below is an offset from that
  // corner: 12 units right and 8 up. The label hangs on the root rather than on "bg", so it stays
  // visible when the panel closes.
  fpsNode.SetAnchors({0, 0}, {0, 0});
  fpsNode.SetPivot({0, 0});
  fpsNode.SetSizeDelta({200, 40});
  fpsNode.SetAnchoredPosition({12, 8});
  // Lets presses in that corner through to whatever lies beneath the label.
  fps->raycastTarget = false;

  Node& bg = root.AddChild("bg");
  kit::Stretch(bg);
  // On a stretched node this is added to the parent's size, so the dimming is 2400 units wider
  // than the canvas and equally tall, and still covers the sides where the screen is wider.
  bg.SetSizeDelta({2400, 0});
  bg.Add<engine::UiImage>().SetColor({0, 0, 0, theme::kDimAlpha});
  Node& panel = kit::Panel(bg, "panel", kit::PanelStyle::Violet, {680, 1120});
  panel.SetAnchoredPosition({0, -10});

  kit::Label(panel, "Title", {}, {.size = theme::kHeadingSize, .wrap = false, .text = "Developer"})
      ->GetNode()
      .SetAnchoredPosition({0, 500});
  auto abtest =
      kit::Label(panel, "text_abtest", {}, {.size = theme::kSmallSize, .wrap = false, .text = "level_end: 0"});
  Place(abtest->GetNode(), {0, 450}, {400, 40});

  Node& close = Place(panel.AddChild("btn_close"), {280, 500}, {theme::kCloseButtonSize, theme::kCloseButtonSize});
  auto& face = close.Add<engine::UiImage>();
  face.SetPixelsPerUnitMultiplier(theme::kArtScale);
  // If the sprite cannot be found, the face remains a plain image and the button still works.
  if (const engine::Sprite* sprite = kit::UiSprite(kit::sprite::CloseButton)) face.SetSprite(sprite);
  close.Add<engine::Button>().targetGraphic = &face;
  close.Add<engine::PressSquash>();

  // Even with integer input the field can be empty or hold a number too large for an int, which is
  // why OnClickToGame parses the text itself. The field spans -300 to 80 and its button 90 to 310,
  // leaving a gap of 10.
  engine::InputField& level =
      Field(panel, "inputField_level", "Level", {-110, 370}, {380, 88}, engine::InputField::ContentType::IntegerNumber);
  GMButton(panel, "btn_to_game", "Go to level", {200, 370}, {220, 88}, kit::Primary);

  struct Row {
    // The node name BindButtons searches for; a button whose name is not listed there does nothing
    // when pressed.
    const char* name;
    const char* text;
  };
  const Row grid[] = {
      {"btn_add_gold", "+1000 coins"}, {"btn_next_level", "Next level"}, {"btn_pass", "Win level"},
      {"btn_fail", "Fail level"},      {"btn_show_pop", "Streak pop"},   {"btn_clear_data", "Clear data"},
      {"btn_fps", "Show FPS"},         {"btn_aa_on", "AA on"},           {"btn_aa_off", "AA off"},
      {"btn_delete_res", "Unload"},    {"btn_unlock_all", "Unlock all"}, {"btn_auto", "Auto play"},
      {"btn_close_ad", "Ads off"},     {"btn_ad_test", "Ad test"},       {"btn_refresh", "Refresh"},
      {"btn_add_score", "Add score"},
  };
  // Fills rows of three from the top left. Entry 7, "btn_aa_on", has column 1 and row 2, so it
  // lands at (0, 60). The 16 entries take six rows, the last at -240; a seventh at -340 would
  // overlap the switch at -330, so there is room for two more.
  for (size_t i = 0; i < std::size(grid); ++i) {
    // The cast comes before the subtraction because i is unsigned: in column 0, taking 1 away
    // first would wrap to a huge number instead of giving -1.
    const float x = (static_cast<float>(i % 3) - 1) * 210;
    // The division stays in whole numbers so that all three buttons of a row share one height.
    const float y = 260 - static_cast<float>(i / 3) * 100;
    GMButton(panel, grid[i].name, grid[i].text, {x, y}, {200, 88});
  }

  // The hide-numbers switch: a cream box whose tick shows while it is on.
  Node& toggleNode = kit::Panel(panel, "toggle_show_hide_bn", kit::PanelStyle::Cream, {88, 88});
  toggleNode.SetAnchoredPosition({-250, -330});
  // No starting state is set here, as GMLayer::Open sets the switch from the saved record.
  auto& toggle = toggleNode.Add<engine::Toggle>();
  toggle.targetGraphic = toggleNode.Get<engine::UiImage>();
  Node& tick = Place(toggleNode.AddChild("Checkmark"), {0, 3}, {60, 60});
  auto& tickImage = tick.Add<engine::UiImage>();
  tickImage.SetPixelsPerUnitMultiplier(theme::kArtScale);
  tickImage.SetPreserveAspect(true);
  // Presses on the tick go through to the box, which is the toggle's target graphic.
  tickImage.raycastTarget = false;
  if (const engine::Sprite* sprite = kit::UiSprite("shop_check")) tickImage.SetSprite(sprite);
  toggle.graphic = &tickImage;
  auto toggleText = kit::Label(
      panel, "ToggleLabel", {},
      {.size = kTextSize, .align = engine::TextAnchor::MiddleLeft, .wrap = false, .text = "Hide pile numbers"});
  Place(toggleText->GetNode(), {40, -330}, {460, 60});

  engine::InputField& command =
      Field(panel, "GMInputField", "Command", {-100, -450}, {400, 88}, engine::InputField::ContentType::Standard);
  GMButton(panel, "btn_submit", "Run", {210, -450}, {200, 88}, kit::Primary);

  // Hands the nodes to the component. GMLayer tests these handles before using them, so one left
  // unset shows up as a missing function, not as an error.
  layer.bg = &bg;
  layer.text_fps = fps;
  layer.text_abtest = abtest;
  layer.inputField_level = &level;
  layer.GMInputField = &command;
  layer.toggle_show_hide_bn = &toggle;
}
