/*
 * Appends quads and triangle streams to an indexed mesh, and expands the mesh back to plain
 * triangles.
 */
#include "engine/ui/vertex_helper.h"

namespace engine {

void VertexHelper::AddQuad(const UIVertex (&corners)[4]) {
  // Read before the insert, so that it is the index of the first new corner.
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  AddTriangle(base, base + 1, base + 2);
  AddTriangle(base, base + 2, base + 3);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
  out.reserve(out.size() + indices_.size());
  for (uint32_t i : indices_) out.push_back(vertices_[i]);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), stream.begin(), stream.end());
  // Rounds down to whole triangles: 8 vertices give 6 indices.
  const auto whole = static_cast<uint32_t>(stream.size() / 3 * 3);
  for (uint32_t i = 0; i < whole; ++i) indices_.push_back(base + i);
}

}  // namespace engine
