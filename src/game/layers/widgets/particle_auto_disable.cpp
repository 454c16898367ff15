/*
 * Hooks the particle system's stop callback to deactivate the node, through a handle in case the
 * node is gone by then.
 */
#include "game/layers/widgets/particle_auto_disable.h"

#include "engine/scene/node.h"

void ParticleAutoDisable::Awake() {
  if (!ps) ps = GetNode().Get<engine::ParticleSystem>();
  engine::ParticleSystem* system = ps.Get();
  if (!system) return;
  const engine::Handle<engine::Node> node(&GetNode());
  system->onStopped = [node] {
    if (engine::Node* n = node.Get()) n->SetActive(false);
  };
}
