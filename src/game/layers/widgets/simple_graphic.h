// A UI graphic that draws a mesh: every vertex at its position with the
// graphic's colour and the mesh's texture coordinates, then its triangles,
// textured with `texture` (none: the plain colour).
#pragma once

#include <memory>

#include "engine/graphics/mesh.h"
#include "engine/graphics/types.h"
#include "engine/ui/graphic.h"

class SimpleGraphic : public engine::Graphic {
  ENGINE_COMPONENT(SimpleGraphic)

 public:
  std::shared_ptr<const engine::MeshData> sourceMesh;  // node-local units
  engine::TextureId texture = engine::TextureId::None;

  // After changing the mesh or the texture.
  void SetMesh(std::shared_ptr<const engine::MeshData> mesh);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};
