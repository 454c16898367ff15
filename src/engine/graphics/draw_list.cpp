/*
 * Builds one frame's draw data: the adding calls append geometry to flat arrays shared by all
 * passes, and a pass records which ranges of them are its own. Meshes take two steps: adding notes
 * a batch number per instance, and finishing the pass regroups the instances so that a batch is
 * one contiguous run. Quads and UI triangles are complete once added, because their commands grow
 * with the index arrays. At most one pass is open, the last in the list, so beginning or
 * reordering passes finishes it first.
 */
#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace engine {

namespace {
constexpr uint32_t kNoBatch = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Texture coordinates of a quad's corners: lower-left, upper-left,
// upper-right, lower-right, with the image's top at the quad's top.
void QuadUvs(UvRect uv, glm::vec2 (&out)[4]) {
  // v runs downwards in the image, so the lower corners take v1: for the full image 0, 0, 1, 1 the
  // lower-left corner gets (0, 1).
  out[0] = {uv.u0, uv.v1};
  out[1] = {uv.u0, uv.v0};
  out[2] = {uv.u1, uv.v0};
  out[3] = {uv.u1, uv.v1};
}
}  // namespace

void DrawList::Clear() {
  passes_.clear();
  batches_.clear();
  instances_.clear();
  quadVertices_.clear();
  quadIndices_.clear();
  quadCommands_.clear();
  uiVertices_.clear();
  uiIndices_.clear();
  uiCommands_.clear();
  instanceBatch_.clear();
  resourceVersion_ = 0;
  clip_.reset();
  openInstances_ = 0;
  lastBatch_ = kNoBatch;
  open_ = false;
}

// Finish() has to run before anything else here: it still needs openInstances_, instanceBatch_ and
// passes_.back() of the pass being closed. The clip is dropped too, so one set for an earlier pass
// does not reach this one.
void DrawList::BeginPass(const PassSetup& setup) {
  Finish();
  Pass pass;
  pass.setup = setup;
  pass.batches.first = static_cast<uint32_t>(batches_.size());
  pass.quadCommands.first = static_cast<uint32_t>(quadCommands_.size());
  pass.uiCommands.first = static_cast<uint32_t>(uiCommands_.size());
  passes_.push_back(pass);
  openInstances_ = static_cast<uint32_t>(instances_.size());
  instanceBatch_.clear();
  lastBatch_ = kNoBatch;
  clip_.reset();
  open_ = true;
}

// The reference points into passes_, so it is good only until the next BeginPass.
Pass& DrawList::CurrentPass() {
  if (!open_) BeginPass({.hasCamera = false});
  return passes_.back();
}

void DrawList::AddMesh(MeshId mesh, const Material& material, const glm::mat4& model, const glm::vec4& tint,
                       const glm::vec4& uvRect) {
  Pass& pass = CurrentPass();
  // A negative determinant of the upper 3x3 means a reflection: a scale of (-1, 1, 1) gives -1.
  // Mirrored instances need a batch of their own because winding is set per batch.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  auto matches = [&](uint32_t local) {
    const MeshBatch& b = batches_[pass.batches.first + local];
    return b.mesh == mesh && b.material == material && b.mirrored == mirrored;
  };
  // Runs of the same mesh and material are common, so the batch used last is tried before the
  // linear search. Batch numbers are local to the pass; kNoBatch right after BeginPass keeps
  // matches() from reading a batch that is not there.
  uint32_t local = lastBatch_;
  if (local == kNoBatch || !matches(local)) {
    local = kNoBatch;
    for (uint32_t i = 0; i < pass.batches.count; ++i)
      if (matches(i)) {
        local = i;
        break;
      }
    if (local == kNoBatch) {
      local = pass.batches.count++;
      batches_.push_back({.mesh = mesh, .material = material, .mirrored = mirrored});
    }
    lastBatch_ = local;
  }
  instances_.push_back({model, tint, uvRect});
  // Stays parallel to the open pass's part of instances_: entry i belongs to
  // instances_[openInstances_ + i]. Finish() relies on that.
  instanceBatch_.push_back(local);
}

void DrawList::Finish() {
  if (!open_) return;
  open_ = false;
  Pass& pass = passes_.back();
  const uint32_t batchCount = pass.batches.count;
  const uint32_t count = static_cast<uint32_t>(instances_.size()) - openInstances_;
  // A counting sort by batch keeps each batch's instances in the order they
  // came, which transparent batches rely on.
  offsets_.assign(batchCount + 1, 0);
  // Counts are stored one slot up so that the next loop can turn them into start offsets in place.
  // With instanceBatch_ {0, 1, 0} offsets_ becomes {0, 2, 1}, then {0, 2, 3}: batch 0 starts at 0
  // with 2 instances, batch 1 at 2 with 1.
  for (uint32_t i = 0; i < count; ++i) ++offsets_[instanceBatch_[i] + 1];
  for (uint32_t b = 0; b < batchCount; ++b) {
    MeshBatch& batch = batches_[pass.batches.first + b];
    batch.firstInstance = openInstances_ + offsets_[b];
    // Read before the running sum is added below, while the slot still holds the plain count.
    batch.instanceCount = offsets_[b + 1];
    offsets_[b + 1] += offsets_[b];
  }
  sorted_.resize(count);
  // The offset doubles as a write cursor and moves on after each copy. In the example above the
  // three instances land in slots 0, 2 and 1.
  for (uint32_t i = 0; i < count; ++i) sorted_[offsets_[instanceBatch_[i]]++] = instances_[openInstances_ + i];
  std::copy(sorted_.begin(), sorted_.end(), instances_.begin() + openInstances_);
  instanceBatch_.clear();

  // Opaque instances nearest first: the depth test then skips what they
  // hide (a pile's lower pieces) before shading it.
  if (!pass.setup.hasCamera) return;
  const glm::mat4& view = pass.setup.view;
  // The third row of the view matrix, as glm indexes by column first. Its translation is left out
  // because it adds the same amount to every instance and cannot change the order.
  const glm::vec3 depthRow(view[0][2], view[1][2], view[2][2]);
  for (uint32_t b = 0; b < batchCount; ++b) {
    const MeshBatch& batch = batches_[pass.batches.first + b];
    if (batch.material.Transparent()) continue;
    auto first = instances_.begin() + batch.firstInstance;
    // View-space z grows towards the viewer.
    std::sort(first, first + batch.instanceCount, [&](const MeshInstance& a, const MeshInstance& c) {
      // Compares the instances' origins, not their nearest points. An origin at view z -2 comes
      // before one at -5.
      return glm::dot(depthRow, glm::vec3(a.model[3])) > glm::dot(depthRow, glm::vec3(c.model[3]));
    });
  }
}

// With passes A, B, C and first = 1 the order becomes B, C, A. Finishing beforehand matters
// because the open pass is found as passes_.back(), which the rotation changes; whatever is added
// afterwards starts a new pass.
void DrawList::MovePassesToFront(size_t first) {
  Finish();
  if (first >= passes_.size()) return;
  // Passes only hold ranges into the shared arrays: reordering them moves
  // no geometry.
  std::rotate(passes_.begin(), passes_.begin() + static_cast<std::ptrdiff_t>(first), passes_.end());
}

// Extends the last command when state and index range continue it, otherwise starts an empty one;
// the caller adds its index count. Only the last command is considered, as joining an earlier one
// would change the order in which blended quads are drawn.
DrawCommand& DrawList::CommandFor(std::vector<DrawCommand>& commands, IndexRange& range, TextureId texture,
                                  BlendMode blend, const std::optional<Rect>& clip, size_t firstIndex) {
  // commands is shared by all passes, so with a count of 0 its last entry, if there is one,
  // belongs to an earlier pass and must not grow.
  if (range.count > 0) {
    DrawCommand& last = commands.back();
    if (last.texture == texture && last.blend == blend && last.clip == clip &&
        last.firstIndex + last.indexCount == firstIndex)
      return last;
  }
  ++range.count;
  return commands.emplace_back(DrawCommand{texture, blend, clip, static_cast<uint32_t>(firstIndex), 0});
}

void DrawList::AddQuad3D(TextureId texture, const QuadVertex (&v)[4], BlendMode blend) {
  Pass& pass = CurrentPass();
  DrawCommand& command =
      CommandFor(quadCommands_, pass.quadCommands, texture, blend, std::nullopt, quadIndices_.size());
  // Taken before the vertices go in, so it is the index of the first new one. With 4 vertices
  // already stored, the quad's indices become 4, 5, 6, 4, 6, 7.
  const auto base = static_cast<uint32_t>(quadVertices_.size());
  quadVertices_.insert(quadVertices_.end(), v, v + 4);
  for (uint32_t i : kQuadIndices) quadIndices_.push_back(base + i);
  command.indexCount += 6;
}

void DrawList::AddWorldQuad(TextureId texture, const glm::vec3 (&corners)[4], UvRect uv, Rgba8 color, BlendMode blend) {
  glm::vec2 uvs[4];
  QuadUvs(uv, uvs);
  QuadVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], color};
  AddQuad3D(texture, v, blend);
}

void DrawList::AddBillboard(TextureId texture, glm::vec3 center, glm::vec2 size, float rotation, UvRect uv, Rgba8 color,
                            BlendMode blend) {
  // With no pass open this starts one whose view is the identity, so the quad then lies in the
  // world's xy plane.
  const glm::mat4& view = CurrentPass().setup.view;
  // The camera's right and up axes, in world space, are the view matrix's
  // first two rows.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  const float c = std::cos(rotation), s = std::sin(rotation);
  // Half extents along the rotated axes. At rotation 0 and size (2, 1), x is right * 1 and y is up
  // * 0.5, which puts the lower-left corner at center - right - 0.5 * up.
  const glm::vec3 x = (c * right + s * up) * (size.x * 0.5f);
  const glm::vec3 y = (c * up - s * right) * (size.y * 0.5f);
  const glm::vec3 corners[4] = {center - x - y, center - x + y, center + x + y, center + x - y};
  AddWorldQuad(texture, corners, uv, color, blend);
}

void DrawList::AddQuad(TextureId texture, const Rect& rect, UvRect uv, Rgba8 color, BlendMode blend) {
  glm::vec2 uvs[4];
  QuadUvs(uv, uvs);
  const UiVertex v[4] = {{{rect.x, rect.y}, uvs[0], color},
                         {{rect.x, rect.y + rect.height}, uvs[1], color},
                         {{rect.x + rect.width, rect.y + rect.height}, uvs[2], color},
                         {{rect.x + rect.width, rect.y}, uvs[3], color}};
  static constexpr uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  AddUiTriangles(texture, v, kIndices, blend);
}

void DrawList::AddUiTriangles(TextureId texture, std::span<const UiVertex> vertices, std::span<const uint16_t> indices,
                              BlendMode blend) {
  // Returning here avoids both an empty command and a pass opened for nothing.
  if (indices.empty()) return;
  Pass& pass = CurrentPass();
  DrawCommand& command = CommandFor(uiCommands_, pass.uiCommands, texture, blend, clip_, uiIndices_.size());
  const auto base = static_cast<uint32_t>(uiVertices_.size());
  uiVertices_.insert(uiVertices_.end(), vertices.begin(), vertices.end());
  for (uint16_t i : indices) uiIndices_.push_back(base + i);
  command.indexCount += static_cast<uint32_t>(indices.size());
}

// Leaves out the clip and the sorting scratch, which are not drawn. Both lists should be finished,
// since batch ranges and instance order are settled only then.
bool operator==(const DrawList& a, const DrawList& b) {
  // Cheapest differences first.
  return a.resourceVersion_ == b.resourceVersion_ && a.passes_ == b.passes_ && a.batches_ == b.batches_ &&
         a.quadCommands_ == b.quadCommands_ && a.uiCommands_ == b.uiCommands_ && a.instances_ == b.instances_ &&
         a.quadVertices_ == b.quadVertices_ && a.uiVertices_ == b.uiVertices_ && a.quadIndices_ == b.quadIndices_ &&
         a.uiIndices_ == b.uiIndices_;
}

}  // namespace engine
