/*
 * Casts rays against the registered colliders and works out their world bounds. Colliders join the
 * Physics service when enabled and leave it when disabled, so a cast walks a flat list of raw
 * pointers. Each one reports its own hit distance and the nearest is kept.
 */
#include "engine/scene/physics.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/context.h"
#include "engine/scene/node.h"

namespace engine {

Physics& ThePhysics() { return Context::Current().Service<Physics>(); }

void Bounds::Encapsulate(glm::vec3 point) {
  glm::vec3 lo = glm::min(Min(), point), hi = glm::max(Max(), point);
  *this = FromMinMax(lo, hi);
}

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}

void Collider::OnEnable() { ThePhysics().Add(this); }
void Collider::OnDisable() { ThePhysics().Remove(this); }

Bounds Collider::WorldBounds() const {
  Bounds local = LocalBounds();
  const glm::mat4& m = GetNode().LocalToWorld();
  // Starts as a point at the transformed centre; a default Bounds would drag the world origin into
  // the result.
  Bounds out{glm::vec3(m * glm::vec4(local.center, 1)), {0, 0, 0}};
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner = local.center + local.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1)));
  }
  return out;
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
  glm::mat4 inv = GetNode().WorldToLocal();
  glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1));
  // The direction is not normalised after the change of space, so t stays a distance along the
  // world ray even when the node is scaled.
  glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0));
  glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  float tmin = -1e30f, tmax = 1e30f;
  for (int a = 0; a < 3; ++a) {
    if (std::abs(d[a]) < 1e-12f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
      continue;
    }
    float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  if (tmax < 0) return std::nullopt;
  // A negative tmin here means the ray starts inside the box, which counts as a hit at distance 0.
  return tmin >= 0 ? tmin : 0.0f;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
  std::optional<RaycastHit> best;
  for (Collider* c : colliders_) {
    if (!c->IsActiveAndEnabled()) continue;
    int layer = c->GetNode().Layer();
    // Shifting by a layer outside 0 to 31 would be undefined, so such nodes are never hit.
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
    auto t = c->Intersect(ray);
    if (!t || *t > maxDistance) continue;
    if (!best || *t < best->distance) best = RaycastHit{c, ray.At(*t), *t};
  }
  return best;
}

}  // namespace engine
