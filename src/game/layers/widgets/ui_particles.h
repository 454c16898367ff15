// Particles on a canvas: draws the particle system of its own node as UI
// quads of one sprite, so that a screen's effect batches with the screen
// instead of needing a camera. Simulate in local space, in canvas units
// (speeds in units a second, sizes in units).
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"

class UiParticles : public engine::Graphic {
  ENGINE_COMPONENT(UiParticles)

 public:
  // Kept by its atlas for the whole run; none draws plain quads. A quad
  // keeps the sprite's proportions.
  const engine::Sprite* sprite = nullptr;

 protected:
  void Awake() override { raycastTarget = false; }
  // Redraws while the system has particles, and once more when they are gone.
  void LateUpdate() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  bool drew_ = false;
};
