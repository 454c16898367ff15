// Values a particle system draws per particle: a number that is a constant,
// a random pick between two, or a curve (or a pick between two curves) over
// the system's cycle; and a colour that is fixed, a pick between two, or a
// gradient over the cycle.
#pragma once

#include <glm/vec4.hpp>

#include "engine/motion/curve.h"

namespace engine {

struct MinMaxCurve {
  enum class Mode { Constant, Curve, TwoCurves, TwoConstants };
  Mode mode = Mode::Constant;
  float constant = 0;
  float constantMin = 0, constantMax = 0;
  AnimationCurve curve;  // Curve; TwoCurves uses curveMin and curveMax
  AnimationCurve curveMin, curveMax;
  float curveMultiplier = 1;

  MinMaxCurve() = default;
  MinMaxCurve(float value) : constant(value) {}
  static MinMaxCurve Between(float min, float max);
  static MinMaxCurve OfCurve(AnimationCurve curve, float multiplier = 1);

  // time: 0 to 1 of the cycle; pick: 0 to 1, where between the two bounds.
  float Evaluate(float time, float pick) const;
  // The largest value it can give (curves: their largest key).
  float Max() const;
};

struct MinMaxGradient {
  enum class Mode { Color, TwoColors, Gradient };
  Mode mode = Mode::Color;
  glm::vec4 color{1, 1, 1, 1};
  glm::vec4 colorMin{1, 1, 1, 1}, colorMax{1, 1, 1, 1};
  engine::Gradient gradient;

  MinMaxGradient() = default;
  MinMaxGradient(glm::vec4 c) : color(c) {}
  static MinMaxGradient Between(glm::vec4 a, glm::vec4 b);

  glm::vec4 Evaluate(float time, float pick) const;
};

}  // namespace engine
