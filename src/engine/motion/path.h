// A Catmull-Rom spline through a list of points, walked by arc length so a
// linear ease moves at constant speed. The curve passes through every point.
#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // resolution: samples per segment for measuring length (at least 1).
  CatmullRomPath(std::span<const glm::vec3> points, int resolution = 10) { Build(points, resolution); }

  // Rebuilds in place, reusing the storage.
  void Build(std::span<const glm::vec3> points, int resolution = 10);

  // fraction: 0 to 1 of the length (clamped). The first point for a path of
  // fewer than two points or of zero length.
  glm::vec3 PointAt(float fraction) const;
  // u: 0 to 1 within segment i (from point i to point i + 1).
  glm::vec3 SegmentPoint(size_t segment, float u) const;
  // The fraction of the length at which the path passes point i.
  float PointFraction(size_t i) const;
  float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  size_t PointCount() const { return points_.size(); }

 private:
  std::vector<glm::vec3> points_;
  std::vector<float> lengths_;  // cumulative length at each sample; resolution_ samples a segment
  int resolution_ = 10;
};

}  // namespace engine
