// The draw list: what the scene and the UI want drawn this frame, in plain
// data that the back end draws. It is filled in Phase::Render, one pass per
// camera (3D meshes, 3D quads, then UI on top), and built again every frame.
//
// Meshes are instanced: every instance of one mesh with one material is one
// batch, whatever its tint, so a board of many pieces in a few colours is a
// few draw calls. Opaque instances are sorted nearest first; blended ones
// keep the order they came in. UI quads of one texture and clip are one
// command.
//
// Clear() keeps every vector's capacity, so a warm frame allocates nothing,
// and two lists built from the same scene compare equal: Graphics then skips
// drawing the frame (graphics.h).
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/draw_items.h"

namespace engine {

class DrawList {
 public:
  // Empties the list, keeping its memory.
  void Clear();

  // Starts a pass; what is added next goes into it. Adding with no pass
  // open starts a UI-only pass over the whole drawable.
  void BeginPass(const PassSetup& setup);

  // 3D, into the current pass.
  void AddMesh(MeshId mesh, const Material& material, const glm::mat4& model, const glm::vec4& tint = glm::vec4(1),
               const glm::vec4& uvRect = {0, 0, 1, 1});
  // Corners lower-left, upper-left, upper-right, lower-right (world units).
  void AddWorldQuad(TextureId texture, const glm::vec3 (&corners)[4], UvRect uv, Rgba8 color,
                    BlendMode blend = BlendMode::Alpha);
  // A quad facing the camera; rotation in radians, counter-clockwise.
  void AddBillboard(TextureId texture, glm::vec3 center, glm::vec2 size, float rotation, UvRect uv, Rgba8 color,
                    BlendMode blend = BlendMode::Alpha);

  // UI, into the current pass. The clip applies to what follows; none
  // draws unclipped.
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  const std::optional<Rect>& Clip() const { return clip_; }
  void AddQuad(TextureId texture, const Rect& rect, UvRect uv, Rgba8 color, BlendMode blend = BlendMode::Alpha);
  // Vertices with indices local to them (0 = the first of `vertices`).
  void AddUiTriangles(TextureId texture, std::span<const UiVertex> vertices, std::span<const uint16_t> indices,
                      BlendMode blend = BlendMode::Alpha);

  // Bumped by Graphics when any texture or mesh changed, so that an equal
  // list over changed pixels still counts as changed.
  void SetResourceVersion(uint64_t version) { resourceVersion_ = version; }
  uint64_t ResourceVersion() const { return resourceVersion_; }

  // Sorts the open pass's instances into their batches. Graphics calls it
  // before drawing; the readers below see finished passes only.
  void Finish();
  // Finishes, then moves the passes from `first` on ahead of the others, so
  // that they draw first (the scene under a UI added before it).
  void MovePassesToFront(size_t first);

  std::span<const Pass> Passes() const { return passes_; }
  std::span<const MeshBatch> Batches() const { return batches_; }
  std::span<const MeshInstance> Instances() const { return instances_; }
  std::span<const QuadVertex> QuadVertices() const { return quadVertices_; }
  std::span<const uint32_t> QuadIndices() const { return quadIndices_; }
  std::span<const DrawCommand> QuadCommands() const { return quadCommands_; }
  std::span<const UiVertex> UiVertices() const { return uiVertices_; }
  std::span<const uint32_t> UiIndices() const { return uiIndices_; }
  std::span<const DrawCommand> UiCommands() const { return uiCommands_; }

  // Draw calls the back end will make: one per batch and per command.
  size_t DrawCallCount() const { return batches_.size() + quadCommands_.size() + uiCommands_.size(); }
  bool Empty() const { return passes_.empty(); }

  friend bool operator==(const DrawList& a, const DrawList& b);

 private:
  Pass& CurrentPass();
  DrawCommand& CommandFor(std::vector<DrawCommand>& commands, IndexRange& range, TextureId texture, BlendMode blend,
                          const std::optional<Rect>& clip, size_t firstIndex);
  void AddQuad3D(TextureId texture, const QuadVertex (&v)[4], BlendMode blend);

  std::vector<Pass> passes_;
  std::vector<MeshBatch> batches_;
  std::vector<MeshInstance> instances_;
  std::vector<QuadVertex> quadVertices_;
  std::vector<uint32_t> quadIndices_;
  std::vector<DrawCommand> quadCommands_;
  std::vector<UiVertex> uiVertices_;
  std::vector<uint32_t> uiIndices_;
  std::vector<DrawCommand> uiCommands_;
  uint64_t resourceVersion_ = 0;
  std::optional<Rect> clip_;

  // Scratch for sorting the open pass's instances; not part of the list.
  std::vector<uint32_t> instanceBatch_;
  std::vector<MeshInstance> sorted_;
  std::vector<uint32_t> offsets_;
  uint32_t openInstances_ = 0;  // first instance of the open pass
  uint32_t lastBatch_ = 0;
  bool open_ = false;
};

}  // namespace engine
