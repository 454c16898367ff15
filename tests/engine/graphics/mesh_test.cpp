#include "engine/graphics/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "mesh_winding.h"

namespace engine {
namespace {

TEST(HexPrism, IsAPointyTopSlabStandingOnTheGroundWithTheEmblemOnTop) {
  const HexPrismShape shape{.radius = 0.425f, .height = 0.15f, .bevel = 0.03f};
  const MeshData m = BuildHexPrism(shape);
  const Bounds b = m.LocalBounds();
  // Corner to corner along Z, flat side to flat side along X.
  EXPECT_NEAR(b.Size().z, 0.85f, 1e-4f);
  EXPECT_NEAR(b.Size().x, 0.85f * std::cos(3.14159265f / 6), 1e-4f);
  EXPECT_NEAR(b.Min().y, 0, 1e-6f);
  EXPECT_NEAR(b.Max().y, 0.15f, 1e-6f);

  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  int textured = 0;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    EXPECT_NEAR(glm::length(m.normals[i]), 1, 1e-4f);
    if (m.uvs[i].x >= 0) {
      // Only the flat top takes the emblem, and inside 0..1.
      ++textured;
      EXPECT_GT(m.normals[i].y, 0.999f) << i;
      EXPECT_GT(m.positions[i].y, 0.1499f) << i;
      EXPECT_GE(m.uvs[i].x, 0);
      EXPECT_LE(m.uvs[i].x, 1);
      EXPECT_GE(m.uvs[i].y, 0);
      EXPECT_LE(m.uvs[i].y, 1);
    }
  }
  EXPECT_EQ(textured, 7) << "the top face's centre and corners";
  // The far corner (+Z) is the top of the emblem image.
  for (size_t i = 0; i < m.positions.size(); ++i) {
    if (m.uvs[i].x >= 0 && m.positions[i].z > 0.3f) {
      EXPECT_LT(m.uvs[i].y, 0.2f);
    }
  }
}

TEST(HexPrism, TheLowerEdgeIsDarkerForTheSeam) {
  const MeshData m = BuildHexPrism({.seamShade = 0.5f});
  float lowest = 1, top = 0;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    if (m.positions[i].y < 1e-5f) lowest = std::min(lowest, m.colors[i].r);
    if (m.positions[i].y > 0.1499f) top = std::max(top, m.colors[i].r);
  }
  EXPECT_FLOAT_EQ(lowest, 0.5f);
  EXPECT_FLOAT_EQ(top, 1.0f);
}

TEST(RoundedBox, KeepsItsSizeWithOutwardNormals) {
  const MeshData m = BuildRoundedBox({2, 1, 0.5f}, 0.1f);
  const Bounds b = m.LocalBounds();
  EXPECT_NEAR(b.Size().x, 2, 1e-4f);
  EXPECT_NEAR(b.Size().y, 1, 1e-4f);
  EXPECT_NEAR(b.Size().z, 0.5f, 1e-4f);
  for (size_t i = 0; i < m.positions.size(); ++i) EXPECT_GT(glm::dot(m.normals[i], m.positions[i]), 0) << i;
}

TEST(Meshes, WindClockwiseSeenFromOutside) {
  const MeshData meshes[] = {BuildHexPrism({.radius = 0.425f, .height = 0.15f, .bevel = 0.03f}),
                             BuildRoundedBox({2, 1, 0.5f}, 0.1f), BuildRoundedBox({0.30f, 0.045f, 0.06f}, 0.022f, 1),
                             BuildQuad({1, 2})};
  for (const MeshData& mesh : meshes) EXPECT_TRUE(WindsClockwiseSeenFromOutside(mesh));
}

}  // namespace
}  // namespace engine
