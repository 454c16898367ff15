/*
 * Copies a shared mesh into the UI vertex stream whenever the graphic is rebuilt; without a mesh
 * it draws nothing.
 */
#include "game/layers/widgets/simple_graphic.h"

void SimpleGraphic::SetMesh(std::shared_ptr<const engine::MeshData> mesh) {
  sourceMesh = std::move(mesh);
  // Requests the rebuild, without which the vertices of the old mesh would stay on screen.
  SetVerticesDirty();
}

void SimpleGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  if (!sourceMesh) return;
  const engine::MeshData& mesh = *sourceMesh;
  const engine::Rgba8 color = PackedColor();
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    engine::UIVertex v;
    v.position = mesh.positions[i];
    v.color = color;
    // A mesh may have fewer uvs than positions; the remaining vertices keep the default
    // coordinate.
    if (i < mesh.uvs.size()) v.uv0 = mesh.uvs[i];
    v.texture = texture;
    vh.AddVert(v);
  }
  // Leftover indices that make no full triangle are dropped: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    vh.AddTriangle(mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]);
}
