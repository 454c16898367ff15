// What the event system hands to pointer handlers. One pointer: the mouse
// acts as one finger. Positions are screen pixels, origin at the lower left
// (as Input gives them); UI world space is the same pixels (canvas.h).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace engine {

class Graphic;

// One graphic under a screen point.
struct RaycastResult {
  Handle<Node> node;  // the graphic's node
  Handle<Graphic> graphic;
  int sortOrder = 0;  // of its canvas
  int depth = 0;      // draw order within the canvas; larger is on top
  glm::vec2 screenPosition{0};
  explicit operator bool() const { return static_cast<bool>(node); }
};

struct PointerEventData {
  glm::vec2 position{0};       // now
  glm::vec2 delta{0};          // since the last frame
  glm::vec2 pressPosition{0};  // where the press began
  float scrollDelta = 0;       // wheel steps, up positive

  RaycastResult pointerCurrentRaycast;  // the topmost graphic under the pointer now
  RaycastResult pointerPressRaycast;    // ... when the press began

  Handle<Node> pointerEnter;     // the hovered object (the raycast's node)
  Handle<Node> pointerPress;     // the object that took the press (down or click handler)
  Handle<Node> rawPointerPress;  // the object under the press, handler or not
  Handle<Node> pointerDrag;      // the object that takes drags

  // Cleared once the pointer moves past the drag threshold: a drag is never
  // a click.
  bool eligibleForClick = false;
  bool dragging = false;
  // A drag handler may clear it in OnInitializePotentialDrag to start
  // dragging at the first move (a slider does).
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;  // unscaled seconds of the last click

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
