/*
 * Finds the mesh's vertical extent in one pass, then writes each vertex's relative depth in a
 * second.
 */
#include "game/layers/widgets/mesh_effects.h"

#include <algorithm>
#include <cmath>

void UIText3ColorGradient::ModifyMesh(engine::VertexHelper& vh) {
  // The extent starts from vertex 0, so there must be one.
  if (vh.VertexCount() == 0) return;
  std::span<engine::UIVertex> vertices = vh.Vertices();
  float top = vertices[0].position.y, bottom = top;
  for (const engine::UIVertex& v : vertices) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
  }
  float height = top - bottom;
  if (std::abs(height) < 1e-4f) height = 1;
  // With top 30 and bottom -10, a vertex at y 20 gets 10 / 40 = 0.25.
  for (engine::UIVertex& v : vertices) v.uv1.y = (top - v.position.y) / height;
}
