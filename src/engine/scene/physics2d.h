// 2D trigger colliders, tested in the XY plane of world space. Overlaps are
// swept between frames, so a border on a fast-turning wheel is not missed:
// a collider that passed right through another within one frame gets both
// its enter and its exit.
#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Node;

class Collider2D : public Component {
 public:
  bool isTrigger = true;
  glm::vec2 offset{0};
  // The outline in world XY, counter-clockwise.
  virtual std::array<glm::vec2, 4> WorldCorners(const glm::mat4& localToWorld) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  glm::vec2 size{1, 1};
  std::array<glm::vec2, 4> WorldCorners(const glm::mat4& localToWorld) const override;
};

class Physics2D {
 public:
  Physics2D();
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  // Runs in the Physics phase.
  void Step();

 private:
  // Local transforms from the root down to the collider's node, so a
  // frame's motion can be replayed along arcs when a parent turns.
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  using Chain = std::vector<Pose>;
  static Chain ChainOf(const Node& node);
  static glm::mat4 Blend(const Chain& from, const Chain& to, float t);
  struct Body {
    Collider2D* collider;
    ObjectId id;
    Chain previous;
  };
  struct Contact {
    ObjectId a, b;
  };
  std::vector<Body> bodies_;
  std::vector<Contact> contacts_;
};

Physics2D& ThePhysics2D();

}  // namespace engine
