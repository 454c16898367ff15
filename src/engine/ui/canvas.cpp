/*
 * Turns the graphics below a canvas node into batched triangles in screen pixels. ApplyScreen fits
 * the root canvas to the screen; Collect walks the nodes into entries with their clip and alpha;
 * Rebuild refreshes the meshes, turns entries into items and lets Batch order them; AppendTo hands
 * the result to a draw list. Entries and output are cached against the node change stamp and the
 * UI version, so an unchanged tree costs only a comparison. Nested canvases take their frame from
 * the root but collect and draw their own graphics.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include "engine/core/context.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_util.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// A colour times a multiplier, per channel, rounded.
Rgba8 Multiply(Rgba8 color, const glm::vec4& by) {
  // White changes nothing, so the common case skips unpacking and packing.
  if (by == glm::vec4(1)) return color;
  return PackColor(UnpackColor(color) * by);
}

}  // namespace

// Works out the pixels a canvas covers, its scale and its size in canvas units. Without a scaler
// one unit is one pixel over the full screen.
CanvasFrame ComputeCanvasFrame(const Screen& screen, const CanvasScaler* scaler) {
  const Rect full{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  if (!scaler) return {full, 1, full.Size()};
  Rect area = full;
  if (scaler->fitSafeArea) {
    area = Intersect(screen.safeArea, full);
    // A safe area that is unset or lies off the screen would leave nothing to draw in.
    if (area.width <= 0 || area.height <= 0) area = full;
  }
  float width = area.width;
  // Limits the width and centres the rest: an area of 800 by 1000 with a maxAspect of 0.5 becomes
  // 500 wide, starting 150 pixels in.
  if (scaler->maxAspect > 0) width = std::min(width, std::round(area.height * scaler->maxAspect));
  const Rect pixels{area.x + std::round((area.width - width) / 2), area.y, width, area.height};

  // At least 1 on each side, so the divisions below never meet a zero.
  const glm::vec2 reference = glm::max(scaler->referenceResolution, glm::vec2(1));
  const float sx = pixels.width / reference.x, sy = pixels.height / reference.y;
  float scale = 1;
  switch (scaler->screenMatchMode) {
    case ScreenMatchMode::Expand: scale = std::min(sx, sy); break;
    case ScreenMatchMode::Shrink: scale = std::max(sx, sy); break;
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blended in log space, so halving either side weighs the same.
      const float m = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
      // With sx = 4, sy = 1 and an even match this gives 2^(2 * 0.5 + 0 * 0.5) = 2, where a plain
      // average would give 2.5.
      scale = std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
      break;
    }
  }
  // Keeps the size below finite when, say, Expand meets an area of no width and the scale comes
  // out as 0.
  scale = std::max(scale, 1e-4f);
  // 1080 by 1920 pixels at a scale of 1.5 are 720 by 1280 units.
  return {pixels, scale, pixels.Size() / scale};
}

void Canvas::SetSortOrder(int order) {
  if (order == sortOrder_) return;
  sortOrder_ = order;
  if (UiSystem* ui = FindUi()) {
    ui->SortOrderChanged();
    ui->MarkChanged();
  }
}

void Canvas::SetOverrideSorting(bool on) {
  if (on == overrideSorting_) return;
  overrideSorting_ = on;
  if (UiSystem* ui = FindUi()) {
    ui->SortOrderChanged();
    ui->MarkChanged();
  }
}

// Climbs until a canvas overrides or has no parent canvas. A nested canvas without the override
// keeps its own number but sorts with its parent.
int Canvas::EffectiveSortOrder() const {
  if (overrideSorting_) return sortOrder_;
  Canvas* parent = ParentCanvas();
  return parent ? parent->EffectiveSortOrder() : sortOrder_;
}

// The nearest enabled canvas above this node; disabled ones are passed over, so disabling a canvas
// can turn a nested one into a root.
Canvas* Canvas::ParentCanvas() const {
  for (Node* n = GetNode().Parent(); n; n = n->Parent())
    if (Canvas* c = n->Get<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (Canvas* p = ParentCanvas(); p; p = p->ParentCanvas()) root = p;
  return root;
}

float Canvas::ScaleFactor() const { return Frame().scale; }

// Always reads the topmost canvas's frame_; a nested canvas's own copy is not used.
const CanvasFrame& Canvas::Frame() const {
  const Canvas* root = this;
  for (const Canvas* p = ParentCanvas(); p; p = p->ParentCanvas()) root = p;
  return root->frame_;
}

bool Canvas::ApplyScreen() {
  const CanvasScaler* scaler = GetNode().Get<CanvasScaler>();
  if (scaler && !scaler->Enabled()) scaler = nullptr;
  const CanvasFrame frame = ComputeCanvasFrame(TheScreen(), scaler);
  // Compared before frame_ is overwritten, to tell the caller whether the frame moved.
  const bool changed = !(frame == frame_);
  frame_ = frame;
  // Set only what differs: every set bumps the change stamp.
  Node& node = GetNode();
  const RectData& rect = node.RectTransform();
  if (!node.IsRect() || rect.pivot != glm::vec2(0.5f)) node.SetPivot(glm::vec2(0.5f));
  // The size is in canvas units, as the node's own scale turns it into pixels (720 * 1.5 = 1080),
  // while the position is in pixels.
  SetSizeDeltaIfChanged(node, frame.size);
  SetAnchoredPositionIfChanged(node, frame.pixels.Center());
  if (node.LocalScale() != glm::vec3(frame.scale)) node.SetLocalScale(frame.scale);
  return changed;
}

std::span<const Canvas::Entry> Canvas::Entries() {
  // Walks the tree again only when the stamp or the version has moved since the last Collect.
  if (UiSystem* ui = FindUi(); ui && !ui->SameAs(*collectedStamp_, *collectedVersion_)) Collect();
  return *entries_;
}

void Canvas::Collect() {
  entries_->clear();
  Walk(GetNode(), std::nullopt, 1);
  *collectedStamp_ = Node::ChangeStamp();
  *collectedVersion_ = TheUi().Version();
}

// clip and alpha are passed by value, so what a node adds reaches its own subtree and not its
// siblings.
void Canvas::Walk(Node& node, std::optional<Rect> clip, float alpha) {
  if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
  if (&node != &GetNode())
    if (Canvas* nested = node.Get<Canvas>(); nested && nested->Enabled()) return;  // draws itself
  // Groups and masks are gathered in a pass of their own, so they apply to a graphic on the same
  // node even when it comes earlier in the component list.
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsDestroying() || !c->Enabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      // A group of 0.5 inside another of 0.5 gives 0.25; one that ignores its parents gives its
      // own 0.5.
      alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    } else if (dynamic_cast<RectMask2D*>(c)) {
      const Rect r = ScreenRectOf(node);
      // Nested masks only ever narrow the clip.
      clip = clip ? Intersect(*clip, r) : r;
    }
  }
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsDestroying() || !c->Enabled()) continue;
    // Both clips are stored: the one in force here, and the one to draw with, which is empty for a
    // graphic that is not maskable.
    if (auto* graphic = dynamic_cast<Graphic*>(c))
      entries_->push_back({graphic, clip, graphic->maskable ? clip : std::nullopt, alpha});
  }
  // Children come after their parent's graphics and in sibling order, so later entries belong on
  // top.
  for (size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), clip, alpha);
}

// Returns true only when the output differs from the last one, so a stamp moved by something that
// does not show causes no redraw. The built stamp is read after the work, which counts changes
// made by the mesh rebuilds as already built.
bool Canvas::Rebuild() {
  UiSystem& ui = TheUi();
  std::span<const Entry> entries = Entries();
  if (ui.SameAs(*builtStamp_, *builtVersion_)) return false;
  // Must come before BuildOutput, which reads the meshes.
  for (const Entry& e : entries) e.graphic->RebuildIfDirty();
  // Swapping keeps the last output for the comparison below and reuses both sets of buffers
  // without copying.
  std::swap(*vertices_, *previousVertices_);
  std::swap(*indices_, *previousIndices_);
  std::swap(*items_, *previousItems_);
  BuildOutput();
  *builtStamp_ = Node::ChangeStamp();
  *builtVersion_ = ui.Version();
  const bool changed = *items_ != *previousItems_ || *vertices_ != *previousVertices_ || *indices_ != *previousIndices_;
  if (changed) ui.CountCanvasRebuild();
  return changed;
}

void Canvas::BuildOutput() {
  vertices_->clear();
  indices_->clear();
  scratchItems_->clear();
  for (const Entry& e : *entries_) AddItems(e);
  Batch();
}

void Canvas::AddItems(const Entry& entry) {
  Graphic& graphic = *entry.graphic;
  const VertexHelper& mesh = graphic.Mesh();
  if (mesh.Empty()) return;
  glm::vec4 multiply = graphic.CrossFade();
  multiply.a *= entry.alpha;
  // Nothing would show, so no vertices are spent on it.
  if (multiply.a <= 0) return;
  const glm::mat4& toScreen = graphic.GetNode().LocalToWorld();
  glm::vec2 snap(0);
  if (const std::optional<glm::vec2> point = graphic.PixelSnapPoint()) {
    const glm::vec2 at(toScreen * glm::vec4(*point, 0, 1));
    // If the point lands at x = 10.3, the whole graphic moves by -0.3. Every vertex gets the same
    // shift, so the shape is not distorted.
    snap = glm::round(at) - at;
  }
  std::span<const UIVertex> verts = mesh.Vertices();
  std::span<const uint32_t> indices = mesh.Indices();
  // Drops indices that do not fill a triangle: 7 count as 6.
  const size_t whole = indices.size() / 3 * 3;

  // One item per run of triangles of one texture.
  for (size_t begin = 0; begin < whole;) {
    // A triangle's texture is judged by its first vertex alone.
    const TextureId texture = verts[indices[begin]].texture;
    size_t end = begin;
    uint32_t lo = std::numeric_limits<uint32_t>::max(), hi = 0;
    for (; end < whole && verts[indices[end]].texture == texture; end += 3)
      for (size_t k = end; k < end + 3; ++k) {
        lo = std::min(lo, indices[k]);
        hi = std::max(hi, indices[k]);
      }
    // Indices are stored in 16 bits relative to lo, so the span must fit; only this run is
    // skipped, and the others are still drawn.
    if (hi - lo >= std::numeric_limits<uint16_t>::max()) {
      LogWarning("[Canvas] a graphic's mesh has too many vertices to draw: " + graphic.GetNode().Path());
      begin = end;
      continue;
    }
    Item item;
    item.texture = texture;
    item.clip = entry.drawClip;
    item.firstVertex = static_cast<uint32_t>(vertices_->size());
    item.vertexCount = hi - lo + 1;
    glm::vec2 lower(std::numeric_limits<float>::max()), upper(std::numeric_limits<float>::lowest());
    // Copies the whole range from lo to hi, including vertices in it that the run does not use;
    // that keeps the rebasing a single subtraction, and those vertices count in the bounds too.
    for (uint32_t v = lo; v <= hi; ++v) {
      const UIVertex& source = verts[v];
      const glm::vec4 p = toScreen * glm::vec4(source.position, 1);
      const glm::vec2 screen = glm::vec2(p.x, p.y) + snap;
      lower = glm::min(lower, screen);
      upper = glm::max(upper, screen);
      vertices_->push_back({screen, source.uv0, Multiply(source.color, multiply)});
    }
    item.bounds = {lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
    item.firstIndex = static_cast<uint32_t>(indices_->size());
    item.indexCount = static_cast<uint32_t>(end - begin);
    // With lo = 40, index 42 is stored as 2, counted from the item's firstVertex.
    for (size_t k = begin; k < end; ++k) indices_->push_back(static_cast<uint16_t>(indices[k] - lo));
    if (item.clip && !Overlaps(item.bounds, *item.clip)) {
      // Wholly clipped away: not drawn.
      vertices_->resize(item.firstVertex);
      indices_->resize(item.firstIndex);
    } else {
      scratchItems_->push_back(item);
    }
    begin = end;
  }
}

// Draw order with batching: an item may move before earlier items only
// when it overlaps none of them that draw with another texture or clip. Its
// layer is one above the highest overlapping item of another kind (the
// same as one of its own kind); items are drawn layer by layer, each layer
// grouped by kind in order of first appearance.
void Canvas::Batch() {
  std::vector<Item>& items = *scratchItems_;
  auto sameKind = [](const Item& a, const Item& b) { return a.texture == b.texture && a.clip == b.clip; };
  for (size_t i = 0; i < items.size(); ++i) {
    int depth = 0;
    // Say A and C share a texture, B has another and overlaps only A. A and C get depth 0, B gets
    // 1, and the order A, C, B lets A and C be drawn together. Were C to overlap B, it would get
    // depth 2 and stay on top. The cost grows with the square of the item count.
    for (size_t j = 0; j < i; ++j)
      if (Overlaps(items[j].bounds, items[i].bounds))
        depth = std::max(depth, items[j].depth + (sameKind(items[j], items[i]) ? 0 : 1));
    items[i].depth = depth;
    items[i].group = static_cast<int>(i);
    // A group is named by the index of its first item, so sorting by it gives the order of first
    // appearance.
    for (size_t j = 0; j < i; ++j)
      if (items[j].depth == depth && sameKind(items[j], items[i])) {
        items[i].group = items[j].group;
        break;
      }
  }
  order_->clear();
  for (uint32_t i = 0; i < items.size(); ++i) order_->push_back(i);
  // The last test keeps items of one group in tree order, which std::sort would not promise for
  // equal elements.
  std::sort(order_->begin(), order_->end(), [&](uint32_t a, uint32_t b) {
    const Item &x = items[a], &y = items[b];
    if (x.depth != y.depth) return x.depth < y.depth;
    if (x.group != y.group) return x.group < y.group;
    return a < b;
  });
  // Only the items are reordered; each carries its own vertex and index range, so the buffers stay
  // as they are.
  items_->clear();
  for (uint32_t i : *order_) items_->push_back(items[i]);
}

void Canvas::AppendTo(DrawList& list) const {
  for (const Item& item : *items_) {
    // Set for every item, even when it has no clip, so that the clip of the item before does not
    // carry over.
    list.SetClip(item.clip);
    list.AddUiTriangles(item.texture, std::span(vertices_->data() + item.firstVertex, item.vertexCount),
                        std::span(indices_->data() + item.firstIndex, item.indexCount));
  }
}

void Canvas::OnEnable() {
  TheUi().Register(*this);
  // The root's frame is needed at once, since nested canvases read it for their scale.
  if (IsRootCanvas()) ApplyScreen();
}

void Canvas::OnDisable() {
  if (UiSystem* ui = FindUi()) ui->Unregister(*this);
}

}  // namespace engine
