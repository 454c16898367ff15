/*
 * Maps between UI nodes and screen points, with the rectangle arithmetic that goes with it. Hit
 * testing goes through ScreenToLocalPoint, which follows a ray to the node's plane, so it also
 * holds for a rotated node, whose box from ScreenRectOf is larger than the node itself.
 */
#include "engine/ui/rect_util.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include "engine/core/context.h"

namespace engine {

Rect ScreenRectOf(const Node& node) {
  glm::vec3 corners[4];
  node.WorldCorners(corners);
  glm::vec2 lower(corners[0]), upper(corners[0]);
  for (const glm::vec3& c : corners) {
    lower = glm::min(lower, glm::vec2(c));
    upper = glm::max(upper, glm::vec2(c));
  }
  return {lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
}

std::optional<glm::vec2> ScreenToLocalPoint(const Node& node, glm::vec2 screen) {
  // Along the view direction (+Z) from the screen point to the node's plane.
  const glm::vec3 origin(screen, 0);
  const glm::vec3 onPlane = node.Position();
  const glm::vec3 normal = node.TransformDirection({0, 0, 1});
  const float facing = normal.z;
  // Edge-on, the normal has no z to speak of, and the division below would blow up.
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  const float t = glm::dot(onPlane - origin, normal) / facing;
  const glm::vec3 local = node.InverseTransformPoint(origin + glm::vec3(0, 0, t));
  return glm::vec2(local);
}

bool RectContainsScreenPoint(const Node& node, glm::vec2 screen) {
  const std::optional<glm::vec2> local = ScreenToLocalPoint(node, screen);
  return local && node.LocalRect().Contains(*local);
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The comparisons are strict: rectangles that only share an edge, such as x 0 to 10 and 10 to 20,
// do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

glm::vec2 ToTopLeft(glm::vec2 screen, float height) { return {screen.x, height - screen.y}; }
glm::vec2 FromTopLeft(glm::vec2 topLeft, float height) { return {topLeft.x, height - topLeft.y}; }
// The reference corner changes from lower left to top left, so the height is added first: y 100
// and height 50 on a screen 1080 tall give 930.
Rect ToTopLeft(const Rect& screen, float height) {
  return {screen.x, height - (screen.y + screen.height), screen.width, screen.height};
}

}  // namespace engine
