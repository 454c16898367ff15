// Opaque meshes are drawn with the faces turned away from the camera
// skipped: a triangle that winds the wrong way vanishes from the front and
// shows from behind. The scene's axes are left-handed, so a front face's
// right-handed cross product points away from its normals.
#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/graphics/mesh.h"

inline ::testing::AssertionResult WindsClockwiseSeenFromOutside(const engine::MeshData& m) {
  size_t wrong = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::length(face) < 1e-9f) continue;  // a sliver shows no side
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) >= 0) ++wrong;
  }
  if (wrong)
    return ::testing::AssertionFailure() << wrong << " of " << m.indices.size() / 3 << " triangles face inwards";
  return ::testing::AssertionSuccess();
}
