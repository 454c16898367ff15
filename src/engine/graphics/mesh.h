// Meshes: vertex data registered once with Graphics and drawn by id, and the
// procedural shapes the game needs. Positions are in the node's local units;
// the scene's Y is up.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/physics.h"

namespace engine {

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // unit length, one per position
  // Texture coordinates; outside 0..1 (the builders use -1) a face takes no
  // texture, so a piece's emblem sits on its top face only.
  std::vector<glm::vec2> uvs;
  // A shade per vertex multiplying the tint (darker seams); empty is white.
  std::vector<glm::vec4> colors;
  // Triangles, clockwise seen from outside in the scene's left-handed axes
  // (x right, y up, z away from a camera at rest): an opaque mesh is drawn
  // with the faces turned away from the camera skipped, so it must be closed
  // or seen from its front only.
  std::vector<uint32_t> indices;

  size_t VertexCount() const { return positions.size(); }
  // The box around every position.
  Bounds LocalBounds() const;
};

// A hexagonal slab with rounded edges, standing on y = 0.
struct HexPrismShape {
  float radius = 0.425f;  // centre to corner
  float height = 0.15f;
  float bevel = 0.03f;    // radius of the rounded edges
  int bevelSegments = 3;  // steps of each rounded edge
  bool pointyTop = true;  // a corner towards +Z, else a flat side
  // Shade of the lower rounded edge, so that a seam shows between stacked
  // slabs.
  float seamShade = 0.55f;
};

// The top face maps the square around the hexagon (2 × radius a side) to
// uv 0..1, the image's top towards +Z; every other face has uv -1.
MeshData BuildHexPrism(const HexPrismShape& shape);

// A box centred on the origin with every edge rounded; uv -1 everywhere.
MeshData BuildRoundedBox(glm::vec3 size, float radius, int segments = 3);

// A quad in the XY plane centred on the origin, facing -Z (towards a camera
// that looks along +Z), uv 0..1 with the image's top towards +Y.
MeshData BuildQuad(glm::vec2 size);

}  // namespace engine
