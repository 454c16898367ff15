#include "engine/graphics/mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr glm::vec2 kNoUv{-1, -1};

uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv, float shade = 1) {
  m.positions.push_back(p);
  m.normals.push_back(glm::normalize(n));
  m.uvs.push_back(uv);
  m.colors.emplace_back(shade, shade, shade, 1);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void AddQuadIndices(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

}  // namespace

Bounds MeshData::LocalBounds() const {
  if (positions.empty()) return {};
  glm::vec3 lo = positions[0], hi = positions[0];
  for (const glm::vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

MeshData BuildHexPrism(const HexPrismShape& shape) {
  MeshData m;
  const float r = shape.radius;
  const float h = shape.height;
  const float b = std::clamp(shape.bevel, 0.0f, std::min(h * 0.5f, r * 0.5f));
  const int segments = std::max(1, shape.bevelSegments);
  const float apothem = r * std::cos(kPi / 6);
  const float start = shape.pointyTop ? kPi / 2 : 0;

  // Corners of the hexagon, counter-clockwise seen from above, on the XZ
  // plane, and the outward normal of each side.
  glm::vec2 corner[6], sideNormal[6];
  for (int k = 0; k < 6; ++k) {
    const float a = start + k * kPi / 3;
    corner[k] = {std::cos(a), std::sin(a)};
    const float s = a + kPi / 6;
    sideNormal[k] = {std::cos(s), std::sin(s)};
  }
  // A point of the hexagon inset by `inset` from every side.
  auto At = [&](int k, float inset, float y) {
    const glm::vec2 c = corner[k % 6] * (r * (apothem - inset) / apothem);
    return glm::vec3(c.x, y, c.y);
  };

  // The side profile from the top face's edge round to the bottom face's:
  // a quarter circle down to the vertical band, another below it. Each ring
  // is (inset, height, normal outwards, normal up, shade).
  struct Ring {
    float inset, y, out, up, shade;
  };
  std::vector<Ring> rings;
  for (int i = 0; i <= segments; ++i) {
    const float t = 0.5f * kPi * i / segments;
    rings.push_back({b - b * std::sin(t), h - b + b * std::cos(t), std::sin(t), std::cos(t), 1});
  }
  for (int i = 0; i <= segments; ++i) {
    const float t = 0.5f * kPi * (1 + static_cast<float>(i) / segments);
    // The lower edge darkens towards the seam with the slab below.
    const float shade = 1 - (1 - shape.seamShade) * static_cast<float>(i) / segments;
    rings.push_back({b - b * std::sin(t), b + b * std::cos(t), std::sin(t), std::cos(t), shade});
  }

  // Sides: each of the six has its own vertices, so its faces stay flat
  // across while the rings round it top to bottom.
  for (int k = 0; k < 6; ++k) {
    const glm::vec3 out(sideNormal[k].x, 0, sideNormal[k].y);
    uint32_t prevA = 0, prevB = 0;
    for (size_t j = 0; j < rings.size(); ++j) {
      const Ring& ring = rings[j];
      const glm::vec3 n = out * ring.out + glm::vec3(0, ring.up, 0);
      const uint32_t a = AddVertex(m, At(k, ring.inset, ring.y), n, kNoUv, ring.shade);
      const uint32_t bIdx = AddVertex(m, At(k + 1, ring.inset, ring.y), n, kNoUv, ring.shade);
      if (j > 0) AddQuadIndices(m, prevA, a, bIdx, prevB);
      prevA = a;
      prevB = bIdx;
    }
  }

  // Top face: a fan, uv over the square around the full hexagon.
  auto TopUv = [&](glm::vec3 p) { return glm::vec2(0.5f + p.x / (2 * r), 0.5f - p.z / (2 * r)); };
  const uint32_t top = AddVertex(m, {0, h, 0}, {0, 1, 0}, TopUv({0, h, 0}));
  const uint32_t bottom = AddVertex(m, {0, 0, 0}, {0, -1, 0}, kNoUv, shape.seamShade);
  uint32_t topRing[6], bottomRing[6];
  for (int k = 0; k < 6; ++k) {
    const glm::vec3 p = At(k, b, h);
    topRing[k] = AddVertex(m, p, {0, 1, 0}, TopUv(p));
    bottomRing[k] = AddVertex(m, At(k, b, 0), {0, -1, 0}, kNoUv, shape.seamShade);
  }
  for (int k = 0; k < 6; ++k) {
    m.indices.insert(m.indices.end(), {top, topRing[k], topRing[(k + 1) % 6]});
    m.indices.insert(m.indices.end(), {bottom, bottomRing[(k + 1) % 6], bottomRing[k]});
  }
  return m;
}

MeshData BuildRoundedBox(glm::vec3 size, float radius, int segments) {
  MeshData m;
  const glm::vec3 half = size * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(1, segments);
  const glm::vec3 inner = half - glm::vec3(radius);

  // Grid coordinates along one axis: the rounded ends spaced by angle, so
  // that the corners come out round once pushed onto the rounded box.
  auto Axis = [&](float in, float out) {
    std::vector<float> v;
    for (int i = 0; i <= segments; ++i) v.push_back(-in - (out - in) * std::cos(0.5f * kPi * i / segments));
    for (int i = segments; i >= 0; --i) v.push_back(in + (out - in) * std::cos(0.5f * kPi * i / segments));
    return v;
  };
  const std::vector<float> axes[3] = {Axis(inner.x, half.x), Axis(inner.y, half.y), Axis(inner.z, half.z)};

  // Six faces: the fixed axis, its sign and the two axes across it.
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const auto& us = axes[u];
      const auto& vs = axes[v];
      const auto base = static_cast<uint32_t>(m.positions.size());
      for (float pv : vs)
        for (float pu : us) {
          glm::vec3 p;
          p[axis] = sign * half[axis];
          p[u] = pu;
          p[v] = pv;
          const glm::vec3 core = glm::clamp(p, -inner, inner);
          glm::vec3 n = p - core;
          if (glm::dot(n, n) < 1e-12f) n[axis] = sign;
          n = glm::normalize(n);
          AddVertex(m, core + n * radius, n, kNoUv);
        }
      const auto cols = static_cast<uint32_t>(us.size());
      for (uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (uint32_t i = 0; i + 1 < cols; ++i) {
          const uint32_t a = base + j * cols + i;
          // u then v turns towards +axis: the far face of each pair winds the
          // other way round, so that both wind clockwise seen from outside.
          if (sign > 0) AddQuadIndices(m, a, a + cols, a + cols + 1, a + 1);
          else AddQuadIndices(m, a, a + 1, a + cols + 1, a + cols);
        }
    }
  return m;
}

MeshData BuildQuad(glm::vec2 size) {
  MeshData m;
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 n(0, 0, -1);
  AddVertex(m, {-h.x, -h.y, 0}, n, {0, 1});
  AddVertex(m, {-h.x, h.y, 0}, n, {0, 0});
  AddVertex(m, {h.x, h.y, 0}, n, {1, 0});
  AddVertex(m, {h.x, -h.y, 0}, n, {1, 1});
  AddQuadIndices(m, 0, 3, 2, 1);
  return m;
}

}  // namespace engine
