/*
 * Evaluates keyframed numbers and colours at a given time. Both classes keep their keys sorted by
 * time, which the binary searches in Evaluate depend on. Times outside the keys return the end
 * values, so the interpolation code only ever sees a time between two neighbouring keys.
 */
#include "engine/motion/curve.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Both keys get the slope of the line, which makes the Hermite segment exactly straight. Equal
  // times would divide by zero, so they get slope 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

int AnimationCurve::AddKey(Keyframe key) {
  auto at =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  // An infinite slope on either side makes a step: the earlier value holds until the next key's
  // time is reached.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  // Hermite weights. Tangents are slopes per second, so they are scaled by span. For keys (0, 0)
  // and (1, 10) with flat tangents, time 0.25 gives h01 = 0.15625 and a value of 1.5625.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float AnimationCurve::MaxKeyValue() const {
  if (keys_.empty()) return 0;
  float best = keys_.front().value;
  // Looks at keys only; steep tangents can carry the curve above this between two keys.
  for (const Keyframe& k : keys_) best = std::max(best, k.value);
  return best;
}

Gradient::Gradient(std::initializer_list<GradientKey> keys) : keys_(keys) {
  // The stable sort keeps colours that share a time in the order given.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

glm::vec4 Gradient::Evaluate(float time) const {
  if (keys_.empty()) return glm::vec4(1);
  if (time <= keys_.front().time) return keys_.front().color;
  if (time >= keys_.back().time) return keys_.back().color;
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const GradientKey& k) { return t < k.time; });
  const GradientKey& a = *(next - 1);
  const GradientKey& b = *next;
  float span = b.time - a.time;
  return span <= 0 ? b.color : glm::mix(a.color, b.color, (time - a.time) / span);
}

}  // namespace engine
