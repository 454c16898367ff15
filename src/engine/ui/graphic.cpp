/*
 * Keeps a graphic's mesh and decides when to build it again. Setters only mark things:
 * SetVerticesDirty clears clean_, and the next RebuildIfDirty fills the mesh, runs the effects and
 * raises the version. The cross-fade colour stays out of the mesh, so changing it only reports a
 * UI change. Canvas lookup and raycast filters are worked out afresh on each call by climbing the
 * parents.
 */
#include "engine/ui/graphic.h"

#include "engine/core/context.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Setting an equal colour returns early, so code may do it every frame without causing a rebuild.
void Graphic::SetColor(const glm::vec4& color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) {
  glm::vec4 c = color_;
  c.a = alpha;
  SetColor(c);
}

void Graphic::CrossFadeColor(const glm::vec4& color) {
  if (color == crossFade_) return;
  crossFade_ = color;
  MarkUiChanged();
}

void Graphic::CrossFadeAlpha(float alpha) {
  glm::vec4 c = crossFade_;
  c.a = alpha;
  CrossFadeColor(c);
}

void Graphic::SetVerticesDirty() {
  *clean_ = false;
  MarkUiChanged();
}

void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetNode()); }

Canvas* Graphic::GetCanvas() const {
  // Disabled canvases are passed over, so a graphic below one belongs to the next enabled canvas
  // above.
  for (Node* n = &GetNode(); n; n = n->Parent())
    if (Canvas* c = n->Get<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

float Graphic::CanvasScale() const {
  Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

bool Graphic::PassesRaycastFilters(glm::vec2 screen) const {
  bool ignoreParentGroups = false;
  for (const Node* n = &GetNode(); n;) {
    bool climb = true;
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      Component* c = n->ComponentAt(i);
      if (c->IsDestroying() || !c->Enabled()) continue;
      // A canvas drawn at its own order is a world of its own for filters.
      if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->OverrideSorting()) climb = false;
      auto* filter = dynamic_cast<IRaycastFilter*>(c);
      if (!filter) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        // Only canvas groups are skipped once one ignores its parents; other filters further up
        // can still refuse the point.
        if (ignoreParentGroups) continue;
        ignoreParentGroups = group->IgnoreParentGroups();
      }
      if (!filter->IsRaycastLocationValid(screen)) return false;
    }
    // Stops only after all components of this node were asked, so filters beside an overriding
    // canvas still count.
    n = climb ? n->Parent() : nullptr;
  }
  return true;
}

bool Graphic::RebuildIfDirty() {
  const Rect rect = GetNode().LocalRect();
  const float scale = CanvasScale();
  // The comparison with the last build catches a resized node or a new canvas scale, for which
  // nobody has to call SetVerticesDirty.
  if (*clean_ && rect == builtRect_ && scale == builtScale_) return false;
  VertexHelper& vh = *mesh_;
  vh.Clear();
  OnPopulateMesh(vh);
  Node& node = GetNode();
  // Effects run in component order, each on the result of the one before, so reordering them can
  // change the mesh.
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    if (auto* effect = dynamic_cast<MeshEffect*>(c)) effect->ModifyMesh(vh);
  }
  *clean_ = true;
  builtRect_ = rect;
  builtScale_ = scale;
  ++*meshVersion_;
  return true;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  AddRectQuad(vh, GetNode().LocalRect(), {}, PackedColor(), TextureId::None);
}

Rgba8 Graphic::PackedColor() const { return PackColor(color_); }

void Graphic::OnEnable() {
  *clean_ = false;
  TheUi().MarkChanged();
  SetLayoutDirty();
}

void Graphic::OnDisable() {
  MarkUiChanged();
  SetLayoutDirty();
}

}  // namespace engine
