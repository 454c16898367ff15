// The vertex stream of one UI graphic, in its node's local units, before
// the canvas moves it to the screen. Graphics fill it in OnPopulateMesh and
// mesh effects rewrite it (mesh_effect.h).
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/graphics/types.h"

namespace engine {

struct UIVertex {
  glm::vec3 position{0};  // node-local units
  Rgba8 color = kWhite8;
  glm::vec2 uv0{0};                     // texture coordinates (graphics/types.h: v grows down the image)
  glm::vec2 uv1{0};                     // a second coordinate for effects (the gradient's place)
  TextureId texture = TextureId::None;  // None: plain vertex colour
  friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

class VertexHelper {
 public:
  // Empties the stream, keeping its memory.
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int IndexCount() const { return static_cast<int>(indices_.size()); }
  bool Empty() const { return indices_.empty(); }

  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Corners lower-left, upper-left, upper-right, lower-right.
  void AddQuad(const UIVertex (&corners)[4]);

  UIVertex& Vertex(int i) { return vertices_[static_cast<size_t>(i)]; }
  const UIVertex& Vertex(int i) const { return vertices_[static_cast<size_t>(i)]; }
  std::span<UIVertex> Vertices() { return vertices_; }
  std::span<const UIVertex> Vertices() const { return vertices_; }
  std::span<const uint32_t> Indices() const { return indices_; }

  // Three vertices a triangle, in index order, appended to `out`.
  void GetUIVertexStream(std::vector<UIVertex>& out) const;
  // Replaces nothing: appends a triangle stream (three vertices a triangle).
  void AddUIVertexTriangleStream(std::span<const UIVertex> stream);

 private:
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
