// The records a draw list is made of: passes with their camera and light,
// mesh batches and their instances, vertices and draw commands. Plain data,
// compared member by member, so that an unchanged frame compares equal.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/graphics/types.h"
#include "engine/scene/rect.h"

namespace engine {

// Drawable pixels, origin at the lower left as the GPU counts them. An empty
// viewport means the whole drawable.
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

// One directional light and ambient, for the glossy toy look.
struct Lighting {
  // Towards the light, in view space (x right, y up, z towards the viewer):
  // from the upper left, a little in front, whatever the camera.
  glm::vec3 direction{-0.5f, 0.7f, 0.5f};
  glm::vec3 color{0.80f, 0.78f, 0.74f};
  glm::vec3 ambient{0.36f, 0.34f, 0.44f};
  float specular = 0.30f;   // strength of the highlight, 0..1
  float shininess = 40.0f;  // larger is a smaller, sharper highlight
  float rim = 0.45f;        // darkening towards the silhouette, 0..1
  friend bool operator==(const Lighting&, const Lighting&) = default;
};

struct Material {
  glm::vec4 baseColor{1};
  // Sampled only where the mesh's uv lies inside 0..1 (a piece's top face);
  // its colour multiplies the tint, its alpha blends between the two.
  TextureId texture = TextureId::None;
  bool lit = true;
  // Below 1, the batch is drawn blended after the opaque ones.
  float alpha = 1;
  bool Transparent() const { return alpha * baseColor.a < 1.0f; }
  friend bool operator==(const Material&, const Material&) = default;
};

struct MeshInstance {
  glm::mat4 model{1};
  glm::vec4 tint{1};
  // Where the mesh's 0..1 uv lands in the texture: u0, v0, u1, v1, so the
  // pieces of all colours share one emblem atlas and one batch.
  glm::vec4 uvRect{0, 0, 1, 1};
  friend bool operator==(const MeshInstance&, const MeshInstance&) = default;
};

struct MeshBatch {
  MeshId mesh = MeshId::None;
  Material material;
  // The instances' transforms turn the mesh inside out (a negative
  // determinant): its front faces wind the other way on screen.
  bool mirrored = false;
  uint32_t firstInstance = 0, instanceCount = 0;  // into Instances()
  friend bool operator==(const MeshBatch&, const MeshBatch&) = default;
};

struct QuadVertex {
  glm::vec3 position;  // world units
  glm::vec2 uv;
  Rgba8 color;
  friend bool operator==(const QuadVertex&, const QuadVertex&) = default;
};

struct UiVertex {
  glm::vec2 position;  // drawable pixels, origin at the lower left
  glm::vec2 uv;
  Rgba8 color;
  friend bool operator==(const UiVertex&, const UiVertex&) = default;
};

// One draw call over a range of indices (3D quads or UI).
struct DrawCommand {
  TextureId texture = TextureId::None;  // None: plain vertex colour
  BlendMode blend = BlendMode::Alpha;
  std::optional<Rect> clip;  // UI only: drawable pixels
  uint32_t firstIndex = 0, indexCount = 0;
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct IndexRange {
  uint32_t first = 0, count = 0;
  friend bool operator==(const IndexRange&, const IndexRange&) = default;
};

struct PassSetup {
  // False for a pass that only draws UI: no camera, no depth.
  bool hasCamera = true;
  glm::mat4 view{1}, projection{1};
  Viewport viewport;
  std::optional<glm::vec4> clearColor;  // none: draws over what is there
  bool clearDepth = true;
  Lighting light;
  friend bool operator==(const PassSetup&, const PassSetup&) = default;
};

struct Pass {
  PassSetup setup;
  IndexRange batches;       // into Batches()
  IndexRange quadCommands;  // into QuadCommands()
  IndexRange uiCommands;    // into UiCommands()
  friend bool operator==(const Pass&, const Pass&) = default;
};

}  // namespace engine
