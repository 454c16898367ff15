// An effect that switches its object off once its particle system has
// stopped and its last particle is gone, ready to be used again.
#pragma once

#include "engine/motion/particles.h"

class ParticleAutoDisable : public engine::Component {
  ENGINE_COMPONENT(ParticleAutoDisable)

 public:
  engine::Handle<engine::ParticleSystem> ps;  // found on the object when it is made

 protected:
  void Awake() override;
};
