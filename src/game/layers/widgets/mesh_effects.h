// The two mesh effects of the game's texts and images: a thick outline with
// an optional drop shadow, and the vertical gradient coordinate that the
// three-colour text gradient reads.
#pragma once

#include "engine/ui/mesh_effect.h"

// Copies of the mesh around it in the outline colour, ring by ring (radius
// i / rings × outlineSize screen pixels, `directions` copies a ring), then
// the shadow, then the mesh itself on top: rings × directions + 2 copies,
// through three shared work buffers sized once. The defaults add 16 copies,
// at radii 2 and 4; fewer than 4 directions or no ring draws no outline.
class OutlineShadowLegacySafe : public engine::OutlineShadow {
  ENGINE_COMPONENT(OutlineShadowLegacySafe)
};

// Sets every vertex's second texture coordinate's y to 0 at the mesh's top
// and 1 at its bottom (the height taken as 1 when it is about 0), x kept.
class UIText3ColorGradient : public engine::MeshEffect {
  ENGINE_COMPONENT(UIText3ColorGradient)

 public:
  void ModifyMesh(engine::VertexHelper& vh) override;
};
