// Draws particles as textured quads. The simulation lives in the motion
// layer: a ParticleSystem on the same node is drawn from its Particles();
// without one, this renderer draws the quads handed to its own Particles().
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite.h"

namespace engine {

struct ParticleQuad {
  glm::vec3 position{0};  // world units, or the node's when not worldSpace
  glm::vec2 size{1};      // world units
  float rotation = 0;     // radians, counter-clockwise as seen
  glm::vec4 color{1};
};

class ParticleRenderer : public Renderer {
  ENGINE_COMPONENT(ParticleRenderer)
 public:
  enum class Facing { Billboard, InPlane };

  // The texture and its rectangle; no texture draws plain colour.
  TextureId texture = TextureId::None;
  UvRect uv;
  BlendMode blend = BlendMode::Alpha;
  Facing facing = Facing::Billboard;  // InPlane: in the node's XY plane
  bool worldSpace = true;             // of the quads in Particles()

  void SetSprite(const Sprite& sprite) {
    texture = sprite.texture;
    uv = sprite.Uv();
  }
  // Quads to draw when the node has no ParticleSystem.
  std::vector<ParticleQuad>& Particles() { return particles_; }
  const std::vector<ParticleQuad>& Particles() const { return particles_; }

  void Render(RenderContext& context) override;
  // The box around the particles' centres, grown by their sizes.
  std::optional<Bounds> WorldBounds() const override;

 private:
  // Calls fn with every particle to draw, in world space.
  template <class Fn>
  void ForEachParticle(Fn&& fn) const;
  std::vector<ParticleQuad> particles_;
};

}  // namespace engine
