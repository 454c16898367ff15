// Keyframed curves and colour gradients, as a template sets them: a curve is
// a list of keys (time, value, in and out slope) joined by cubic Hermite
// segments; a gradient is a list of colours at times, mixed linearly.
#pragma once

#include <glm/vec4.hpp>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope (value per second) arriving at the key; infinite: step
  float outTangent = 0;  // slope leaving the key; infinite: hold until the next key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line and an S-shaped ease between two keys.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value) { return {{0, value, 0, 0}}; }

  // Keeps the keys sorted by time; returns the key's index.
  int AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  size_t Length() const { return keys_.size(); }
  const Keyframe& operator[](size_t i) const { return keys_[i]; }

  // Before the first key and after the last the end values hold; a curve
  // without keys gives 0.
  float Evaluate(float time) const;
  // The largest key value (0 without keys).
  float MaxKeyValue() const;

 private:
  std::vector<Keyframe> keys_;
};

struct GradientKey {
  float time = 0;  // 0 to 1
  glm::vec4 color{1, 1, 1, 1};
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::initializer_list<GradientKey> keys);
  const std::vector<GradientKey>& Keys() const { return keys_; }
  // White without keys; the end colours hold outside them.
  glm::vec4 Evaluate(float time) const;

 private:
  std::vector<GradientKey> keys_;
};

}  // namespace engine
