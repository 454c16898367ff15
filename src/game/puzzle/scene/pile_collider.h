// The tap target of a cell: a six-sided prism over the cell's socket that
// reaches the top of whatever pile the cell holds right now, so a tap on
// any visible part of a pile picks it. The height is read from the pile at
// the moment of the cast; nothing is kept in step.
#pragma once

#include "engine/scene/physics.h"

class PileCollider : public engine::Collider {
  ENGINE_COMPONENT(PileCollider)
 public:
  float apothem = 0.39f;   // centre to a flat side, world units
  float bottom = -0.06f;   // local y of the socket's underside
  float emptyTop = 0.02f;  // local y of the top over an empty cell

  std::optional<float> Intersect(const engine::Ray& ray) const override;
  // Local y of the top of the pile.
  float Top() const;

 protected:
  engine::Bounds LocalBounds() const override;
};
