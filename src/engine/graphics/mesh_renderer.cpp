/*
 * Queues a draw of the mesh with its node's current transform, and works out world bounds from the
 * vertex data that the Graphics service holds.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/node.h"

namespace engine {

void MeshRenderer::Render(RenderContext& context) {
  if (mesh == MeshId::None) return;
  context.list.AddMesh(mesh, material, GetNode().LocalToWorld(), tint, uvRect);
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
  auto* graphics = Context::Current().FindService<Graphics>();
  // No Graphics service or an unknown id both end as no bounds.
  const MeshData* data = graphics ? graphics->FindMesh(mesh) : nullptr;
  if (!data) return std::nullopt;
  return TransformBounds(data->LocalBounds(), GetNode().LocalToWorld());
}

}  // namespace engine
