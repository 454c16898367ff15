/*
 * Drives raycasts, clicks, drags and press feedback with queued pointer input. Down, MoveTo, Up
 * and Tap queue an event and run a frame, so button states and click counts can be read straight
 * after them. The event system and a canvas at sort order 0 come from the fixture, and the tests
 * add overlapping graphics, listeners and a drag probe. Raycasts are checked through the name of
 * the first hit.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/raycaster.h"
#include "ui_fixture.h"

namespace engine {
namespace {

struct InputTest : UiFixture {
  EventSystem& events = AddEventSystem();
  Node& canvas = AddCanvas();

  // The first hit is the topmost one, so its name tells which graphic would receive a press at p;
  // an empty hit list gives "nothing".
  std::string TopAt(glm::vec2 p) {
    std::vector<RaycastResult> hits;
    RaycastAll(p, hits);
    return hits.empty() ? "nothing" : hits.front().node->Name();
  }
};

TEST_F(InputTest, RaycastsRespectGroupsMasksSortOrderAndSwitchedOffRaycasters) {
  AddButton(canvas, "low", {0, 0, 200, 200});
  Node& panel = Box(canvas, "panel", {0, 0, 200, 200});
  panel.Add<UiImage>().SetAlpha(0);  // invisible, still in the way
  auto& group = panel.Add<CanvasGroup>();
  EXPECT_EQ(TopAt({100, 100}), "panel");
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(TopAt({100, 100}), "low");
  // A group below that ignores its parents blocks again.
  Node& inner = Box(panel, "inner", {0, 0, 50, 50});
  inner.Add<UiImage>();
  inner.Add<CanvasGroup>().SetIgnoreParentGroups(true);
  EXPECT_EQ(TopAt({25, 25}), "inner");

  Node& viewport = Box(canvas, "viewport", {300, 0, 100, 100});
  viewport.Add<RectMask2D>();
  // The button spans x 300 to 500 but its parent's mask ends at 400, so 450 is on the button and
  // still must not hit.
  AddButton(viewport, "clipped", {0, 0, 200, 100});
  EXPECT_EQ(TopAt({350, 50}), "clipped");
  EXPECT_EQ(TopAt({450, 50}), "nothing");  // inside the button, outside its mask

  // Sort order -1 puts this canvas under the first one although it was made later; raising it to 1
  // turns the result round.
  Node& below = AddCanvas("Below", -1);
  Stretch(below, "cover").Add<UiImage>();
  EXPECT_EQ(TopAt({100, 100}), "low");
  below.Get<Canvas>()->SetSortOrder(1);
  EXPECT_EQ(TopAt({100, 100}), "cover");
  below.Get<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(TopAt({100, 100}), "low");
  // A node's graphic that takes no raycasts lets them through.
  canvas.Find("low")->Get<UiImage>()->raycastTarget = false;
  // The panel's group still blocks nothing and the covering canvas has its raycaster off, so low
  // was the last graphic left to hit here.
  EXPECT_EQ(TopAt({100, 100}), "nothing");
}

TEST_F(InputTest, AClickNeedsDownAndUpOnTheSameButtonWithoutDragging) {
  Button& a = AddButton(canvas, "a", {0, 0, 200, 100});
  Button& b = AddButton(canvas, "b", {300, 0, 200, 100});
  int clicksA = 0, clicksB = 0;
  a.onClick.AddListener([&] { ++clicksA; });
  b.onClick.AddListener([&] { ++clicksB; });

  Down({50, 50});
  Up({350, 50});
  // Pressed on a and released on b: neither may count it.
  EXPECT_EQ(clicksA + clicksB, 0);

  Down({50, 50});
  // A move of 5 and 3 units, about 5.8 in length, is still a tap; the 30 units further down are a
  // drag.
  MoveTo({55, 53});  // within the threshold
  Up({55, 53});
  EXPECT_EQ(clicksA, 1);

  // Out past the threshold and back again: a drag, not a tap.
  Down({50, 50});
  MoveTo({80, 50});
  MoveTo({50, 50});
  // The release is exactly where the press was, so comparing just the two end points would wrongly
  // give a click.
  Up({50, 50});
  EXPECT_EQ(clicksA, 1);

  Tap({350, 50});
  EXPECT_EQ(clicksB, 1);
  // The tap left the pointer over b; the point 600, 600 has no graphic under it.
  EXPECT_TRUE(IsPointerOverGameObject());
  input.QueuePointerMove({600, 600});
  Frame();
  EXPECT_FALSE(IsPointerOverGameObject());
}

TEST_F(InputTest, SwitchedOffInputTakesNoTapsAndLetsAPressGoWithoutAClick) {
  Button& button = AddButton(canvas, "button", {0, 0, 200, 100});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  canvas.Get<GraphicRaycaster>()->SetEnabled(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 0);
  canvas.Get<GraphicRaycaster>()->SetEnabled(true);

  events.SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(), nullptr);
  EXPECT_FALSE(IsPointerOverGameObject());
  Tap({50, 50});
  EXPECT_EQ(clicks, 0);
  events.SetEnabled(true);

  Down({50, 50});
  EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
  // The press must be let go during this call, since no frame runs before the state is read.
  events.SetEnabled(false);
  EXPECT_EQ(button.CurrentState(), SelectionState::Normal);
  // The release is queued and its frame run while the system is off, so switching it on again must
  // not finish the old press as a click.
  Up({50, 50});
  events.SetEnabled(true);
  EXPECT_EQ(clicks, 0);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

// A list that scrolls when dragged.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENGINE_COMPONENT(DragProbe)
 public:
  std::vector<std::string> log;
  glm::vec2 moved{0};
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  // Sums the movement instead of logging it, so the log shows just where a drag begins and ends,
  // however many moves lie between.
  void OnDrag(PointerEventData& e) override { moved += e.delta; }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST_F(InputTest, ADragOnAButtonInAListGoesToTheListAndLetsTheButtonGo) {
  Node& list = Box(canvas, "list", {0, 0, 400, 400});
  list.Add<UiImage>();
  auto& probe = list.Add<DragProbe>();
  Button& button = AddButton(list, "item", {0, 0, 400, 100});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  Down({50, 50});
  EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
  // 20 units pass the drag threshold. The button is hit first, but the drag handler sits on its
  // parent, so the list gets the drag and the button loses its press.
  MoveTo({50, 70});
  EXPECT_EQ(probe.log, (std::vector<std::string>{"begin"}));
  EXPECT_NE(button.CurrentState(), SelectionState::Pressed);
  MoveTo({50, 120});
  Up({50, 120});
  EXPECT_EQ(probe.log, (std::vector<std::string>{"begin", "end"}));
  // 20 + 50: the move that starts the drag counts towards the distance as well.
  EXPECT_EQ(probe.moved, glm::vec2(0, 70));
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, APressSquashesAtOnceAndSpringsBackOnRelease) {
  Button& button = AddButton(canvas, "button", {0, 0, 200, 100});
  auto& squash = button.GetNode().Add<PressSquash>();
  Node& node = button.GetNode();

  Down({50, 50});
  EXPECT_FLOAT_EQ(node.LocalScale().x, 0.92f);
  EXPECT_TRUE(squash.Squashed());
  Up({50, 50});
  // Up has run a single frame, too short for the spring to finish; the ten frames that follow are
  // enough.
  EXPECT_LT(node.LocalScale().x, 1.0f);  // on its way back
  Frame(10);
  EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);

  // Dragged off, it lets go; a button that can't be pressed doesn't squash.
  Down({50, 50});
  MoveTo({600, 600});
  EXPECT_FALSE(squash.Squashed());
  Up({600, 600});
  // Lets the scale settle at 1 first, or the check on the disabled button could see the rest of
  // the earlier squash.
  Frame(10);
  button.SetInteractable(false);
  Down({50, 50});
  EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
  Up({50, 50});
}

}  // namespace
}  // namespace engine
