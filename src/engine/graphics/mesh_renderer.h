// Draws a registered mesh at its node, instanced with every other renderer
// of the same mesh and material.
#pragma once

#include "engine/graphics/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  MeshId mesh = MeshId::None;
  Material material;
  glm::vec4 tint{1};
  // Where the mesh's 0..1 uv lands in the material's texture (an emblem in
  // a shared atlas): u0, v0, u1, v1.
  glm::vec4 uvRect{0, 0, 1, 1};

  void Render(RenderContext& context) override;
  // The mesh's box moved by the node's transform; none without a mesh.
  std::optional<Bounds> WorldBounds() const override;
};

}  // namespace engine
