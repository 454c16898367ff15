/*
 * Builds tweens for node transforms by filling in records owned by the tween manager. Make creates
 * the record and ties it to the node by id; the builders then add what their kind needs and return
 * a Tween made of the slot and the record's generation. Nothing here reads the node's current
 * transform, because the start value is taken later, when the tween starts.
 */
#include "engine/motion/node_tweens.h"

#include <algorithm>

#include "engine/motion/tween_manager.h"

namespace engine {

namespace {

// Returns the record for further setup and passes the slot out as well, since the caller needs it
// for the Tween handle.
TweenData& Make(Node& node, TweenKind kind, NodeProperty property, float duration, uint32_t& slot) {
  TweenManager& manager = Tweens();
  slot = manager.Create(kind, duration);
  TweenData& t = manager.At(slot);
  t.property = property;
  t.target = node.Id();
  tween_detail::SetLink(t, node.Id());
  return t;
}

// Bit i of axes selects component i; the default 7 is x, y and z.
Tween To(Node& node, NodeProperty property, glm::vec3 to, float duration, uint8_t axes = 7) {
  uint32_t slot;
  TweenData& t = Make(node, TweenKind::Node, property, duration, slot);
  t.to = glm::vec4(to, 0);
  t.axes = axes;
  return Tween(slot, t.generation);
}

Tween Punch(Node& node, NodeProperty property, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  uint32_t slot;
  TweenData& t = Make(node, TweenKind::Punch, property, duration, slot);
  t.punch = punch;
  // Keeps the swing count at 1 or more, even when zero or a negative number is passed.
  t.vibrato = std::max(1, vibrato);
  t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return Tween(slot, t.generation);
}

}  // namespace

Tween Move(Node& node, glm::vec3 to, float duration) { return To(node, NodeProperty::Position, to, duration); }
Tween MoveLocal(Node& node, glm::vec3 to, float duration) {
  return To(node, NodeProperty::LocalPosition, to, duration);
}
Tween MoveLocalY(Node& node, float y, float duration) {
  // The mask 2 selects y alone, so the zeros given for x and z are not targets.
  return To(node, NodeProperty::LocalPosition, glm::vec3(0, y, 0), duration, 2);
}
Tween MoveAnchored(Node& node, glm::vec2 to, float duration) {
  return To(node, NodeProperty::AnchoredPosition, glm::vec3(to, 0), duration);
}
Tween Scale(Node& node, glm::vec3 to, float duration) { return To(node, NodeProperty::LocalScale, to, duration); }
Tween Scale(Node& node, float to, float duration) { return Scale(node, glm::vec3(to), duration); }
Tween RotateLocal(Node& node, glm::vec3 to, float duration) {
  return To(node, NodeProperty::LocalEulerAngles, to, duration);
}

Tween PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(node, NodeProperty::LocalScale, punch, duration, vibrato, elasticity);
}

Tween MovePath(Node& node, std::vector<glm::vec3> waypoints, float duration, PathOptions options) {
  uint32_t slot;
  TweenData& t =
      Make(node, TweenKind::Path, options.local ? NodeProperty::LocalPosition : NodeProperty::Position, duration, slot);
  // Point 0 is where the node is when the tween starts.
  t.waypoints.reserve(waypoints.size() + 1);
  // A placeholder for the start position, filled in later: two waypoints make three stored points.
  // Leaving it out would make the first waypoint the start.
  t.waypoints.emplace_back(0);
  t.waypoints.insert(t.waypoints.end(), waypoints.begin(), waypoints.end());
  // Measuring a segment takes at least one sample.
  t.pathResolution = std::max(1, options.resolution);
  return Tween(slot, t.generation);
}

}  // namespace engine
