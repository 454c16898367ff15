/*
 * Checks toggles, a slider and a button by pressing them at screen positions and reading back
 * their state, their graphics and the callbacks they fired. Each test lays out its widgets on the
 * fixture's canvas, so the tap coordinates follow from the boxes given there. Silent setters are
 * tested beside the taps: they must update state and visuals without adding to the recorded
 * callbacks.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

struct WidgetTest : UiFixture {
  EventSystem& events = AddEventSystem();
  Node& canvas = AddCanvas();
};

TEST_F(WidgetTest, AToggleGroupKeepsExactlyOneOn) {
  Node& row = Box(canvas, "row", {0, 0, 600, 100});
  auto& group = row.Add<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    Node& node = Box(row, "t" + std::to_string(i), {200.0f * i, 0, 200, 100});
    node.Add<UiImage>();
    auto& mark = Box(node, "mark", {50, 25, 50, 50}).Add<UiImage>();
    auto& toggle = node.Add<Toggle>();
    toggle.graphic = &mark;
    toggle.SetGroup(&group);
    // The index is captured by value because the listener outlives the loop pass; the log is
    // shared by all three toggles, so it also records the order between them.
    toggle.onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(&toggle);
  }
  Frame();  // the group starts with its first toggle on
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_EQ(log, (std::vector<std::string>{"0+"}));
  EXPECT_EQ(toggles[2]->graphic->CrossFade().a, 0);  // marks show only while on

  Tap({100, 50});  // the one that is on stays on
  EXPECT_TRUE(toggles[0]->IsOn());
  Tap({300, 50});
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[1]->IsOn());
  // The old toggle reports off before the new one reports on, and the earlier tap on the active
  // toggle logged nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
  EXPECT_EQ(toggles[0]->graphic->CrossFade().a, 0);
  EXPECT_EQ(toggles[1]->graphic->CrossFade().a, 1);

  // The silent setter still obeys the group: toggle 1 goes off as toggle 2 comes on, yet the log
  // keeps its three entries.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{toggles[2]});
  EXPECT_EQ(log.size(), 3u);

  group.SetAllowSwitchOff(true);
  // With switching off allowed, tapping the toggle that is on turns it off and leaves none on.
  Tap({500, 50});
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, DraggingASliderSetsItsValueInWholeNumbers) {
  Node& node = Box(canvas, "slider", {100, 100, 200, 40});
  node.Add<UiImage>();
  Node& fillArea = Stretch(node, "Fill Area");
  Node& fill = Stretch(fillArea, "Fill");
  fill.Add<UiImage>();
  Node& handleArea = Stretch(node, "Handle Slide Area");
  Node& handle = handleArea.AddChild("Handle");
  handle.SetSizeDelta({20, 0});
  handle.Add<UiImage>();
  auto& slider = node.Add<Slider>();
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  std::vector<float> values;
  // Added after the range and rounding are set, so the list holds only changes made by the finger.
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

  Down({150, 120});  // a quarter of the way: 2.5, rounded to even
  EXPECT_EQ(slider.Value(), 2);
  MoveTo({250, 120});  // three quarters: 7.5
  // Halves go to the even neighbour, so 7.5 gives 8 while 2.5 gave 2; rounding halves up would
  // have given 3 there.
  EXPECT_EQ(slider.Value(), 8);
  MoveTo({400, 120});  // past the end
  Up({400, 120});
  EXPECT_EQ(slider.Value(), 10);
  // Lifting at the same spot adds no second 10, as the value did not change.
  EXPECT_EQ(values, (std::vector<float>{2, 8, 10}));

  slider.SetValueWithoutNotify(4);
  // 4 out of 10 places the fill's right edge and the handle at 0.4 of their areas, even without a
  // callback.
  EXPECT_EQ(fill.RectTransform().anchorMax, glm::vec2(0.4f, 1));
  EXPECT_EQ(handle.RectTransform().anchorMin.x, 0.4f);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(WidgetTest, ButtonsTintWhilePressedAndAreDisabledByTheirGroup) {
  Button& button = AddButton(canvas, "button", {0, 0, 200, 100});
  Graphic& image = *button.GetNode().Get<UiImage>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Down({50, 50});
  EXPECT_EQ(image.CrossFade(), button.colors.pressedColor);
  Up({50, 50});
  EXPECT_EQ(image.CrossFade(), button.colors.normalColor);

  // The group sits on the canvas, above the button, so disabling has to reach the button through
  // its ancestors.
  auto& group = canvas.Add<CanvasGroup>();
  group.SetInteractable(false);
  Frame();
  EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
  EXPECT_EQ(image.CrossFade(), button.colors.disabledColor);
  Tap({50, 50});
  // Still the one click from the first press; the tap on the disabled button added none.
  EXPECT_EQ(clicks, 1);
  group.SetInteractable(true);
  Frame();
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
