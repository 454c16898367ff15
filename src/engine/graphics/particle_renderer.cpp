/*
 * Turns particles into textured quads in the draw list. ForEachParticle chooses the source and
 * converts positions to world space, so Render and WorldBounds walk the same particles at the same
 * places.
 */
#include "engine/graphics/particle_renderer.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/motion/particles.h"
#include "engine/scene/node.h"

namespace engine {

template <class Fn>
void ParticleRenderer::ForEachParticle(Fn&& fn) const {
  const Node& node = GetNode();
  // A system on the node takes precedence even while it has no particles. Its rotations are in
  // degrees and its sizes a single number, both converted here.
  if (const auto* system = node.Get<ParticleSystem>()) {
    const bool local = system->simulationSpace == SimulationSpace::Local;
    for (const Particle& p : system->Particles())
      fn(ParticleQuad{local ? node.TransformPoint(p.position) : p.position, glm::vec2(p.size), glm::radians(p.rotation),
                      p.color});
    return;
  }
  for (const ParticleQuad& p : particles_)
    fn(ParticleQuad{worldSpace ? p.position : node.TransformPoint(p.position), p.size, p.rotation, p.color});
}

void ParticleRenderer::Render(RenderContext& context) {
  const Node& node = GetNode();
  const glm::vec3 right = node.Right(), up = node.Up();
  ForEachParticle([&](const ParticleQuad& p) {
    const Rgba8 color = PackColor(p.color);
    if (facing == Facing::Billboard) {
      context.list.AddBillboard(texture, p.position, p.size, p.rotation, uv, color, blend);
      return;
    }
    // Half-axes of the quad turned within the node's plane: at rotation 0, x lies along right and
    // y along up; at a quarter turn, x lies along up and y along minus right.
    const float c = std::cos(p.rotation), s = std::sin(p.rotation);
    const glm::vec3 x = (c * right + s * up) * (p.size.x * 0.5f);
    const glm::vec3 y = (c * up - s * right) * (p.size.y * 0.5f);
    const glm::vec3 corners[4] = {p.position - x - y, p.position - x + y, p.position + x + y, p.position + x - y};
    context.list.AddWorldQuad(texture, corners, uv, color, blend);
  });
}

std::optional<Bounds> ParticleRenderer::WorldBounds() const {
  std::optional<Bounds> bounds;
  ForEachParticle([&](const ParticleQuad& p) {
    // Half the longer side on every axis, as a billboard's direction isn't known here: a 2 × 1
    // quad gives extents of 1, 1, 1.
    const Bounds b{p.position, glm::vec3(0.5f * std::max(p.size.x, p.size.y))};
    if (bounds) bounds->Encapsulate(b);
    else bounds = b;
  });
  return bounds;
}

}  // namespace engine
