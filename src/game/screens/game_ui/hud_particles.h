// Particles on a canvas: draws the particle system of its own node as UI
// quads of one sprite of the game atlas, so that a HUD effect batches with
// the HUD instead of needing a camera. Simulate in local space, in canvas
// units (speeds in units a second, sizes in units).
#pragma once

#include <string>

#include "engine/ui/graphic.h"

class HudParticles : public engine::Graphic {
  ENGINE_COMPONENT(HudParticles)

 public:
  std::string sprite = "fx_spark";  // of the game atlas; none draws plain quads

 protected:
  void Awake() override;
  // Redraws while the system has particles, and once more when they are gone.
  void LateUpdate() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  bool drewParticles_ = false;
};
