/*
 * Lays a Catmull-Rom curve through the points and measures it as a table of running lengths, so a
 * share of the length can be turned back into a place on the curve. Build fills the table by
 * sampling SegmentPoint; PointAt and PointFraction only read it.
 */
#include "engine/motion/path.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

void CatmullRomPath::Build(std::span<const glm::vec3> points, int resolution) {
  points_.assign(points.begin(), points.end());
  resolution_ = std::max(1, resolution);
  lengths_.clear();
  // Fewer than two points leave the table empty, so Length is 0 and PointAt falls back to the
  // first point.
  if (points_.size() < 2) return;
  size_t segments = points_.size() - 1;
  lengths_.reserve(segments * resolution_ + 1);
  lengths_.push_back(0);
  glm::vec3 previous = points_.front();
  for (size_t s = 0; s < segments; ++s)
    for (int k = 1; k <= resolution_; ++k) {
      glm::vec3 p = SegmentPoint(s, static_cast<float>(k) / resolution_);
      lengths_.push_back(lengths_.back() + glm::distance(previous, p));
      previous = p;
    }
}

glm::vec3 CatmullRomPath::SegmentPoint(size_t segment, float u) const {
  size_t n = points_.size();
  if (n == 0) return glm::vec3(0);
  if (n == 1) return points_[0];
  segment = std::min(segment, n - 2);
  const glm::vec3& p1 = points_[segment];
  const glm::vec3& p2 = points_[segment + 1];
  // The ends are continued by mirroring their neighbour, so the path leaves
  // the first point heading for the second.
  glm::vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  glm::vec3 p3 = segment + 2 < n ? points_[segment + 2] : 2.0f * p2 - p1;
  float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
  if (points_.empty()) return glm::vec3(0);
  float total = Length();
  if (points_.size() < 2 || total <= 0) return points_.front();
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction >= 1) return points_.back();
  float target = fraction * total;
  // upper_bound finds the first sample beyond the target, so steps of zero length are passed over.
  // At 10 samples a segment, i = 14 is step 13: segment 1, u = (3 + within) / 10.
  size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), target) - lengths_.begin());
  i = std::clamp<size_t>(i, 1, lengths_.size() - 1);
  float a = lengths_[i - 1], b = lengths_[i];
  float within = b > a ? (target - a) / (b - a) : 0;
  size_t sample = i - 1;  // sample k of segment s is index s * resolution + k
  size_t segment = sample / resolution_;
  float u = (static_cast<float>(sample % resolution_) + within) / resolution_;
  return SegmentPoint(segment, u);
}

float CatmullRomPath::PointFraction(size_t i) const {
  float total = Length();
  if (total <= 0 || i == 0) return 0;
  // Point 2 sits at sample 20 when a segment has 10; an index past the end reads as the last
  // point, which gives 1.
  size_t at = std::min(i * resolution_, lengths_.size() - 1);
  return lengths_[at] / total;
}

}  // namespace engine
