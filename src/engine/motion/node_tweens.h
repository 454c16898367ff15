// Tweens of a node's transform. Each targets the node (KillTweensOf(node))
// and is linked to it: destroying the node kills the tween before it can
// touch it again. Start values are read when the tween starts, after its
// delay, so a tween in a sequence starts from wherever the one before left
// the node.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/node.h"

namespace engine {

Tween Move(Node& node, glm::vec3 to, float duration);  // world position
Tween MoveLocal(Node& node, glm::vec3 to, float duration);
Tween MoveLocalY(Node& node, float y, float duration);         // only the local y
Tween MoveAnchored(Node& node, glm::vec2 to, float duration);  // a rect node's anchored position
Tween Scale(Node& node, glm::vec3 to, float duration);         // local scale
Tween Scale(Node& node, float to, float duration);
// Euler angles in degrees. The angles are tweened as numbers, so the node
// turns through the whole difference, past 360 when asked, never the short
// way round.
Tween RotateLocal(Node& node, glm::vec3 to, float duration);

// A decaying shake from the start value toward start + punch and back,
// ending exactly at the start. vibrato: swings over the duration (at least
// 1); elasticity 0 to 1: how far each swing goes past the start on the way
// back (0: not at all). The ease is not applied to the swing.
Tween PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

struct PathOptions {
  int resolution = 10;  // samples per segment for measuring length
  bool local = false;   // waypoints in the parent's space instead of the world
};
// From where the node is, through every waypoint in order, along a
// Catmull-Rom curve; the ease applies to the distance travelled.
Tween MovePath(Node& node, std::vector<glm::vec3> waypoints, float duration, PathOptions options = {});

}  // namespace engine
