// What one tween holds. Internal to the tween manager and the handles; game
// code goes through tween.h.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/motion/curve.h"
#include "engine/motion/ease.h"
#include "engine/motion/path.h"

namespace engine {

enum class TweenKind : uint8_t { Value, Node, Punch, Path, Callback, Sequence };

// The node value a Node, Punch or Path tween drives.
enum class NodeProperty : uint8_t {
  Position,
  LocalPosition,
  AnchoredPosition,
  LocalScale,
  EulerAngles,
  LocalEulerAngles
};

struct SequenceItem {
  double at = 0;      // seconds from the sequence's start
  uint32_t slot = 0;  // the nested tween, or 0 for a callback
  uint32_t generation = 0;
  std::function<void()> callback;
  bool done = false;  // callback fired or tween completed
};

struct TweenData {
  uint32_t generation = 1;
  bool live = false;     // in use and neither completed nor killed
  bool started = false;  // start values taken
  bool completed = false;
  bool paused = false;
  bool unscaled = false;  // advances on unscaled time
  bool linked = false;    // killed once `link` is gone
  bool hasId = false;
  bool hasFrom = false;   // `from` given, not read at the start
  bool integer = false;   // value rounded to whole numbers, halves to even
  bool hasCurve = false;  // eased by `curve` instead of `ease`
  TweenKind kind = TweenKind::Value;
  NodeProperty property = NodeProperty::LocalPosition;
  uint8_t axes = 7;     // bit per axis that a Node tween drives
  uint32_t parent = 0;  // the sequence that owns it, 0 when top level
  uint64_t createdFrame = 0;

  float duration = 0;  // seconds
  float delay = 0;
  float timeScale = 1;
  double delayElapsed = 0;
  double elapsed = 0;  // seconds past the delay
  Ease ease = Ease::OutQuad;
  AnimationCurve curve;

  int64_t id = 0;
  ObjectId target;  // what KillTweensOf matches
  ObjectId link;

  glm::vec4 from{0}, to{0};
  glm::vec3 punch{0};
  int vibrato = 10;
  float elasticity = 1;
  std::function<glm::vec4()> get;
  std::function<void(const glm::vec4&)> set;

  std::vector<glm::vec3> waypoints;
  int pathResolution = 10;
  CatmullRomPath path;

  std::vector<SequenceItem> items;  // sorted by `at`, stable
  double lastAt = 0;                // where Join puts the next one

  std::function<void()> onComplete, onKill, onUpdate;
};

}  // namespace engine
