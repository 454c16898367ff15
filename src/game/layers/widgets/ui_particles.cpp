/*
 * Draws the particles of the system on the same node as UI quads. LateUpdate requests a rebuild
 * while there are particles, and OnPopulateMesh turns each into a rotated, tinted quad. drew_
 * links the two: it remembers whether the last rebuild had particles.
 */
#include "game/layers/widgets/ui_particles.h"

#include <cmath>

#include "engine/motion/particles.h"
#include "engine/scene/node.h"
#include "engine/ui/vertex_helper.h"

void UiParticles::LateUpdate() {
  const auto* system = GetNode().Get<engine::ParticleSystem>();
  const bool any = system && !system->Particles().empty();
  // drew_ brings one more rebuild after the last particle has gone; without it the final quads
  // would stay on screen.
  if (any || drew_) SetVerticesDirty();
}

void UiParticles::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const auto* system = GetNode().Get<engine::ParticleSystem>();
  drew_ = system && !system->Particles().empty();
  if (!drew_) return;
  const engine::Sprite* found = sprite;
  const engine::UvRect uv = found ? found->Uv() : engine::UvRect{};
  const engine::TextureId texture = found ? found->texture : engine::TextureId::None;
  // Height over width, so the quad keeps the sprite's proportions. No sprite or a width of 0 gives
  // a square and avoids dividing by 0.
  const float aspect =
      found && found->width > 0 ? static_cast<float>(found->height) / static_cast<float>(found->width) : 1.0f;
  const glm::vec4 tint = Color();
  for (const engine::Particle& p : system->Particles()) {
    const float half = p.size * 0.5f;
    const float angle = p.rotation * 3.14159265f / 180.0f;
    const glm::vec2 ax(std::cos(angle) * half, std::sin(angle) * half);
    // ax is the half-width vector and ay is ax turned by 90 degrees and scaled by the aspect. Size
    // 10, rotation 0 and a 100 by 50 sprite give ax (5, 0) and ay (0, 2.5), a quad of 10 by 5.
    const glm::vec2 ay = glm::vec2(-ax.y, ax.x) * aspect;
    const glm::vec2 c(p.position.x, p.position.y);
    const engine::Rgba8 color = engine::PackColor(p.color * tint);
    // Corners run bottom left, top left, top right, bottom right before rotation, with v1 on the
    // lower edge and v0 on the upper. The particle's z is dropped, which keeps the quads flat.
    const engine::UIVertex quad[4] = {
        {.position = glm::vec3(c - ax - ay, 0), .color = color, .uv0 = {uv.u0, uv.v1}, .texture = texture},
        {.position = glm::vec3(c - ax + ay, 0), .color = color, .uv0 = {uv.u0, uv.v0}, .texture = texture},
        {.position = glm::vec3(c + ax + ay, 0), .color = color, .uv0 = {uv.u1, uv.v0}, .texture = texture},
        {.position = glm::vec3(c + ax - ay, 0), .color = color, .uv0 = {uv.u1, uv.v1}, .texture = texture},
    };
    vh.AddQuad(quad);
  }
}
