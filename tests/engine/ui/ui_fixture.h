// A start scene with a 720 × 1280 screen, canvases, an event system and
// real pointer input through Input's queue.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_system.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_util.h"
#include "engine/ui/ui_system.h"

namespace engine {

struct UiFixture : ::testing::Test {
  Context ctx;
  World& world = TheWorld();
  Input& input = TheInput();

  UiFixture() {
    world.RegisterScene(0, "Start", [](Scene&) {});
    world.LoadScene(0);
    TheScreen().SetSize(720, 1280);
  }

  Node& AddCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    Node& node = world.CreateNode(name);
    node.Add<Canvas>().SetSortOrder(sortOrder);
    node.Add<CanvasScaler>();
    node.Add<GraphicRaycaster>();
    return node;
  }

  EventSystem& AddEventSystem() { return world.CreateNode("EventSystem").Add<EventSystem>(); }

  // A child whose lower-left corner sits `r.x, r.y` units from its parent's.
  static Node& Box(Node& parent, const std::string& name, Rect r) {
    Node& node = parent.AddChild(name);
    node.SetAnchors({0, 0}, {0, 0});
    node.SetPivot({0, 0});
    node.SetAnchoredPosition(r.Min());
    node.SetSizeDelta(r.Size());
    return node;
  }

  // A child covering its parent.
  static Node& Stretch(Node& parent, const std::string& name) {
    Node& node = parent.AddChild(name);
    node.SetAnchors({0, 0}, {1, 1});
    node.SetSizeDelta({0, 0});
    return node;
  }

  static Button& AddButton(Node& parent, const std::string& name, Rect r) {
    Node& node = Box(parent, name, r);
    node.Add<UiImage>();
    return node.Add<Button>();
  }

  // A frame as the host runs it, handing its list to Graphics (with no back
  // end it is kept as the last list).
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ctx.Time().BeginFrame(1.0 / 60);
      ctx.RunFrame();
      RenderFrame();
    }
  }

  // The last frame's list.
  const DrawList& Drawn() { return ctx.Service<Graphics>().LastDrawn(); }

  void Down(glm::vec2 p) {
    input.QueuePointerDown(p);
    Frame();
  }
  void MoveTo(glm::vec2 p) {
    input.QueuePointerMove(p);
    Frame();
  }
  void Up(glm::vec2 p) {
    input.QueuePointerUp(p);
    Frame();
  }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
};

inline void ExpectRectNear(const Rect& a, const Rect& b, float tolerance = 0.01f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.width, b.width, tolerance);
  EXPECT_NEAR(a.height, b.height, tolerance);
}

inline TextureId Tex(uint32_t id) { return static_cast<TextureId>(id); }

}  // namespace engine
