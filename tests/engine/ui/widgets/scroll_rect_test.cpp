#include "engine/ui/scroll_rect.h"

#include "../ui_fixture.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

// A 600 × 700 view (screen y 200 to 900) over a 2000-tall list, so the list
// scrolls 1300 units; a button near the list's top.
struct ScrollRectTest : UiFixture {
  Node& canvas = AddCanvas();
  Node& view = Box(canvas, "View", {60, 200, 600, 700});
  ScrollRect& scroll = view.Add<ScrollRect>();
  Node& content = view.AddChild("Content");
  Button* button = nullptr;
  int clicks = 0;
  int changes = 0;

  ScrollRectTest() {
    AddEventSystem();
    view.Add<UiImage>().SetColor({1, 1, 1, 0});
    view.Add<RectMask2D>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 2000});
    content.SetAnchoredPosition({0, 0});
    scroll.content = &content;
    scroll.horizontal = false;
    Node& b = content.AddChild("btn");
    b.SetAnchors({0, 1}, {0, 1});
    b.SetPivot({0, 1});
    b.SetAnchoredPosition({100, -100});
    b.SetSizeDelta({200, 100});
    b.Add<UiImage>();
    button = &b.Add<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    scroll.onValueChanged.AddListener([this](glm::vec2) { ++changes; });
    Frame();
  }

  float Y() const { return content.AnchoredPosition().y; }
  // A finger drag from `from` by `dy`, in steps of `step` pixels a frame,
  // lifted where it stops.
  void Drag(glm::vec2 from, float dy, float step) {
    Down(from);
    glm::vec2 p = from;
    int steps = static_cast<int>(std::abs(dy) / step);
    for (int i = 0; i < steps; ++i) {
      p.y += dy > 0 ? step : -step;
      MoveTo(p);
    }
    Up(p);
  }
};

TEST_F(ScrollRectTest, FollowsTheFingerThenCoastsSlowerAndSlowerAndStops) {
  Down({360, 500});
  for (float y = 510; y <= 700; y += 10) MoveTo({360, y});
  // The drag began 10 pixels in, at the threshold; from there the list is
  // under the finger.
  EXPECT_FLOAT_EQ(Y(), 190);
  EXPECT_TRUE(scroll.Dragging());
  Up({360, 700});
  EXPECT_GT(scroll.Velocity().y, 300);

  float last = Y(), lastStep = 1e9f;
  for (int i = 0; i < 30; ++i) {
    Frame();
    float step = Y() - last;
    EXPECT_GT(step, 0) << "frame " << i;
    EXPECT_LE(step, lastStep) << "frame " << i;
    last = Y();
    lastStep = step;
  }
  Frame(300);
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0));
  float rest = Y();
  EXPECT_GT(rest, 300);
  EXPECT_LT(rest, 1300);
  Frame(5);
  EXPECT_EQ(Y(), rest);
  EXPECT_GT(changes, 30);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, AtTheEndsItStopsOrStretchesAndSpringsBack) {
  struct Case {
    const char* name;
    ScrollRect::MovementType type;
  };
  for (Case c :
       {Case{"clamped", ScrollRect::MovementType::Clamped}, Case{"elastic", ScrollRect::MovementType::Elastic}}) {
    SCOPED_TRACE(c.name);
    scroll.movementType = c.type;
    bool elastic = c.type == ScrollRect::MovementType::Elastic;

    // Pulled down 300 past the top.
    scroll.SetVerticalNormalizedPosition(1);
    Down({360, 800});
    float lowest = 0;
    for (float y = 790; y >= 500; y -= 10) {
      MoveTo({360, y});
      lowest = std::min(lowest, Y());
    }
    if (elastic) {
      EXPECT_LT(lowest, -50) << "it stretches";
      EXPECT_GT(lowest, -290) << "but less than the finger went";
    } else {
      EXPECT_EQ(lowest, 0);
    }
    Up({360, 500});
    Frame(60);
    EXPECT_NEAR(Y(), 0, 0.01f) << "back at the top within a second";

    // Flung hard toward the end.
    scroll.SetVerticalNormalizedPosition(0.1f);
    float highest = 0;
    Down({360, 300});
    for (float y = 340; y <= 800; y += 40) {
      MoveTo({360, y});
      highest = std::max(highest, Y());
    }
    Up({360, 800});
    for (int i = 0; i < 240; ++i) {
      Frame();
      highest = std::max(highest, Y());
    }
    if (elastic) EXPECT_GT(highest, 1300);
    else EXPECT_EQ(highest, 1300);
    EXPECT_NEAR(Y(), 1300, 0.01f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-5f);
  }
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivityAndStopsAtTheEnds) {
  input.QueuePointerMove({360, 500});
  input.QueueWheel(-2);  // two steps down
  Frame();
  EXPECT_FLOAT_EQ(Y(), 100);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1 - 100.0f / 1300, 1e-5f);
  input.QueueWheel(5);
  Frame();
  EXPECT_FLOAT_EQ(Y(), 0);
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Y(), 1300);
  input.QueueWheel(-1);
  Frame();
  EXPECT_FLOAT_EQ(Y(), 1300);

  // Outside the view the wheel does nothing.
  input.QueuePointerMove({360, 1000});
  input.QueueWheel(3);
  Frame();
  EXPECT_FLOAT_EQ(Y(), 1300);
}

TEST_F(ScrollRectTest, ATapOnAButtonInTheListClicksItAndADragDoesNot) {
  const glm::vec2 center{260, 750};
  Tap(center);
  EXPECT_EQ(clicks, 1);

  // A finger that wobbles less than the threshold still taps.
  Down(center);
  MoveTo(center + glm::vec2(3, 6));
  Up(center + glm::vec2(3, 6));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Y(), 0);

  // Past it the list takes over: the button is let go and not clicked.
  Down(center);
  MoveTo(center + glm::vec2(0, 20));
  MoveTo(center + glm::vec2(0, 60));
  EXPECT_FALSE(button->IsPressed());
  Up(center + glm::vec2(0, 60));
  EXPECT_EQ(clicks, 2);
  EXPECT_GT(Y(), 40);

  // A finger laid on a coasting list stops it.
  Frame(10);
  scroll.SetVelocity({0, 800});
  Frame();
  Down({500, 300});
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0));
  float held = Y();
  Frame(3);
  EXPECT_EQ(Y(), held);
  Up({500, 300});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
