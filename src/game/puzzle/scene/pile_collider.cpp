/*
 * Tests a ray against a cell's hexagonal prism by cutting the ray with four pairs of parallel
 * planes, one for height and three for the sides. Intersect and LocalBounds both take the upper
 * limit from Top, so the bounds and the hit test agree on the pile's height.
 */
#include "game/puzzle/scene/pile_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "game/puzzle/scene/block_base_script.h"

// Height is the number of children under the blocks root times the step, and at least emptyTop.
// Without a BlockBaseScript the child "blocks" and a step of 0.1 serve: 5 children give 0.5.
float PileCollider::Top() const {
  const engine::Node& node = GetNode();
  const auto* cell = node.Get<BlockBaseScript>();
  const engine::Node* root = cell ? cell->blocksRoot.Get() : node.Find("blocks");
  const size_t count = root ? root->ChildCount() : 0;
  const float step = cell ? cell->yStep : 0.1f;
  return std::max(emptyTop, step * static_cast<float>(count));
}

engine::Bounds PileCollider::LocalBounds() const {
  // Centre to corner: 0.39 / cos 30° is about 0.45. The corners point along z, so the box is wider
  // there than along x.
  const float r = apothem / std::cos(3.14159265f / 6);
  const float top = Top();
  return engine::Bounds::FromMinMax({-apothem, bottom, -r}, {apothem, top, r});
}

std::optional<float> PileCollider::Intersect(const engine::Ray& ray) const {
  const glm::mat4 inv = GetNode().WorldToLocal();
  const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1));
  // w = 0 keeps the node's translation out of the direction. It isn't normalized, so the distances
  // found below still count along the world ray.
  const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0));
  float tmin = -1e30f, tmax = 1e30f;
  // One slab: lo ≤ dot(p, n) ≤ hi.
  auto slab = [&](glm::vec3 n, float lo, float hi) {
    const float on = glm::dot(o, n), dn = glm::dot(d, n);
    // A ray parallel to the planes never crosses them; it passes only if it starts between them,
    // and the division below is avoided.
    if (std::abs(dn) < 1e-12f) return on >= lo && on <= hi;
    float t1 = (lo - on) / dn, t2 = (hi - on) / dn;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    return tmin <= tmax;
  };
  if (!slab({0, 1, 0}, bottom, Top())) return std::nullopt;
  // The flat sides of a pointy-topped hexagon face 0°, 60° and 120°.
  for (float degrees : {0.0f, 60.0f, 120.0f}) {
    const float a = degrees * 3.14159265f / 180;
    if (!slab({std::cos(a), 0, std::sin(a)}, -apothem, apothem)) return std::nullopt;
  }
  if (tmax < 0) return std::nullopt;
  // A negative tmin with tmax at or past 0 means the ray starts inside the prism, which counts as
  // a hit at distance 0.
  return tmin >= 0 ? tmin : 0.0f;
}
