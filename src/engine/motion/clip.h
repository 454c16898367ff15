// Keyframe clips: curves over time for properties of the nodes under an
// animated root, each found by its path relative to the root ("" is the
// root, "Box/Lid" a grandchild). Properties come from a registry that starts
// with the transform ones (localPosition, localScale, localEulerAngles,
// anchoredPosition, active) and that upper layers extend, as the UI does
// with colours.
#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/curve.h"

namespace engine {

class Node;

struct ClipProperty {
  std::function<glm::vec4(const Node&)> get;
  std::function<void(Node&, const glm::vec4&)> set;
};

// A Context service.
class ClipProperties {
 public:
  ClipProperties();
  void Register(std::string name, ClipProperty property);
  const ClipProperty* Find(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, ClipProperty>> properties_;
};

ClipProperties& TheClipProperties();

// One property of one node: a curve per animated component (x, y, z, w).
struct ClipTrack {
  std::string path;
  std::string property;
  AnimationCurve curves[4];
  uint8_t mask = 0;  // bit per component with a curve
};

class Clip {
 public:
  std::string name;
  float length = 1;  // seconds
  bool loop = false;

  // property: a registered name and a component, "localPosition.y" or
  // "color.a" (x y z w or r g b a); a name alone ("active") means its first
  // component.
  void SetCurve(std::string path, std::string_view property, AnimationCurve curve);
  const std::vector<ClipTrack>& Tracks() const { return tracks_; }

  // Sets every animated value at `time`, clamped to [0, length]. Missing
  // nodes and unknown properties are skipped.
  void Sample(Node& root, float time) const;

 private:
  std::vector<ClipTrack> tracks_;
};

}  // namespace engine
