// Mesh effects: components beside a graphic that rewrite its vertex stream
// after OnPopulateMesh, in component order, each time the mesh is rebuilt.
// Enabling or disabling one rebuilds the graphic's mesh; their fields are
// plain, so after changing one at run time call Refresh.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Graphic;

class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  // The graphic on the same node, or null.
  Graphic* GetGraphic() const;
  // Rebuilds the graphic's mesh (after a field changed).
  void Refresh();

 protected:
  MeshEffect() = default;
  MeshEffect(const MeshEffect&) = default;
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }
};

// A thick outline drawn as copies of the mesh around it, and a drop shadow.
// Offsets are screen pixels: with scaleWithCanvas they are divided by the
// canvas scale. The mesh grows to (rings × directions + 2) copies; the three
// work buffers are shared and sized once.
class OutlineShadow : public MeshEffect {
  ENGINE_COMPONENT(OutlineShadow)
 public:
  bool enableOutline = true;
  glm::vec4 outlineColor{0, 0, 0, 1};
  float outlineSize = 4;  // pixels, the outer ring's radius
  int directions = 8;     // copies around each ring; below 4 draws no outline
  int rings = 2;          // rings out to outlineSize; below 1 draws no outline
  bool outlineUseGraphicAlpha = true;
  bool enableShadow = false;
  glm::vec4 shadowColor{0, 0, 0, 0.5f};
  glm::vec2 shadowDistance{2, -2};  // pixels
  bool shadowUseGraphicAlpha = true;
  bool scaleWithCanvas = true;

  void ModifyMesh(VertexHelper& vh) override;

  // Capacities of the shared buffers (source, base, result), in vertices.
  static constexpr size_t kSourceCapacity = 2048, kBaseCapacity = 16384, kResultCapacity = 32768;
};

// A vertical gradient over the whole mesh: the second texture coordinate's
// y becomes 0 at the top and 1 at the bottom, and vertex colours are
// multiplied by three colours blended top, middle and bottom. Triangles
// that cross the middle are split there so that the middle colour shows.
class VerticalGradient : public MeshEffect {
  ENGINE_COMPONENT(VerticalGradient)
 public:
  glm::vec4 topColor{1};
  glm::vec4 middleColor{1};
  glm::vec4 bottomColor{1};

  void ModifyMesh(VertexHelper& vh) override;
  // The blended colour at t (0 top, 1 bottom).
  glm::vec4 ColorAt(float t) const;
};

}  // namespace engine
