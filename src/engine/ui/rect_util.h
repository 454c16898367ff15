// Rectangles of UI nodes on the screen. UI world space is screen pixels
// with the origin at the lower left (canvas.h); the driver and screenshots
// count from the top left, so conversions are here too.
#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/scene/node.h"
#include "engine/scene/rect.h"

namespace engine {

// The screen-aligned box around the node's rectangle, in screen pixels.
Rect ScreenRectOf(const Node& node);
// The point in the node's local space (its rectangle's space) under a
// screen point; none when the node's plane is seen edge-on.
std::optional<glm::vec2> ScreenToLocalPoint(const Node& node, glm::vec2 screen);
// Whether the node's rectangle covers the screen point.
bool RectContainsScreenPoint(const Node& node, glm::vec2 screen);

// The overlap of two rectangles; empty (zero size) when they miss.
Rect Intersect(const Rect& a, const Rect& b);
bool Overlaps(const Rect& a, const Rect& b);

// Between the lower-left screen origin and the top-left one of the driver,
// for a screen `height` pixels tall.
glm::vec2 ToTopLeft(glm::vec2 screen, float height);
glm::vec2 FromTopLeft(glm::vec2 topLeft, float height);
Rect ToTopLeft(const Rect& screen, float height);

}  // namespace engine
