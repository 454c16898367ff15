// Colliders and ray casts in 3D, and renderer bounds. Enough for tapping the
// board: a ray from the camera picks the nearest enabled collider whose
// node's layer is in the mask.
#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 At(float t) const { return origin + direction * t; }
};

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};  // half the size
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.0f; }
  void Encapsulate(glm::vec3 point);
  void Encapsulate(const Bounds& other);
  static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
};

class Collider : public Component {
 public:
  // Distance along the ray to the first hit, or none.
  virtual std::optional<float> Intersect(const Ray& ray) const = 0;
  Bounds WorldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual Bounds LocalBounds() const = 0;
};

// A box in the node's local space, turned and scaled with it.
class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  glm::vec3 center{0};
  glm::vec3 size{1};
  std::optional<float> Intersect(const Ray& ray) const override;

 protected:
  Bounds LocalBounds() const override { return {center, size * 0.5f}; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  float distance = 0;
};

class Physics {
 public:
  // Layers are bit numbers of the mask.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e9f, uint32_t layerMask = ~0u) const;
  void Add(Collider* c) { colliders_.push_back(c); }
  void Remove(Collider* c) { std::erase(colliders_, c); }

 private:
  std::vector<Collider*> colliders_;
};

Physics& ThePhysics();

}  // namespace engine
