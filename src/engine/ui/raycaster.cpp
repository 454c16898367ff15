/*
 * Finds the graphics under a screen point by walking canvases and their entries from last to
 * first, so hits are appended topmost first without sorting. RaycastAll asks RaycasterFor whether
 * a canvas may be searched; RaycastCanvas does not check that itself.
 */
#include "engine/ui/raycaster.h"

#include "engine/core/context.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_util.h"
#include "engine/ui/ui_system.h"

namespace engine {

void GraphicRaycaster::Raycast(glm::vec2 screen, std::vector<RaycastResult>& out) const {
  if (Canvas* canvas = GetNode().Get<Canvas>()) RaycastCanvas(*canvas, screen, out);
}

// Hit reports list only what input can reach, so they change with these.
void GraphicRaycaster::OnEnable() { TheUi().MarkChanged(); }
void GraphicRaycaster::OnDisable() { MarkUiChanged(); }

GraphicRaycaster* RaycasterFor(Canvas& canvas) {
  // The nearest raycaster going up decides even when it is switched off: a disabled one on a
  // nested canvas gives null, though the parent's is enabled.
  for (Canvas* c = &canvas; c; c = c->ParentCanvas())
    if (auto* raycaster = c->GetNode().Get<GraphicRaycaster>())
      return raycaster->IsActiveAndEnabled() ? raycaster : nullptr;
  return nullptr;
}

void RaycastCanvas(Canvas& canvas, glm::vec2 screen, std::vector<RaycastResult>& out) {
  std::span<const Canvas::Entry> entries = canvas.Entries();
  const int sortOrder = canvas.EffectiveSortOrder();
  // The index is unsigned, so it is tested before it is decremented; an empty list ends at once.
  for (size_t i = entries.size(); i-- > 0;) {
    const Canvas::Entry& e = entries[i];
    Graphic* g = e.graphic;
    if (!g->raycastTarget || g->IsDestroying() || !g->IsActiveAndEnabled()) continue;
    if (e.hitClip && !e.hitClip->Contains(screen)) continue;
    if (!RectContainsScreenPoint(g->GetNode(), screen)) continue;
    if (!g->PassesRaycastFilters(screen)) continue;
    out.push_back({Handle<Node>(&g->GetNode()), Handle<Graphic>(g), sortOrder, static_cast<int>(i), screen});
  }
}

void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  // Without a UI system the result is simply empty.
  UiSystem* ui = FindUi();
  if (!ui) return;
  std::span<Canvas* const> canvases = ui->Canvases();
  for (size_t i = canvases.size(); i-- > 0;)
    if (RaycasterFor(*canvases[i])) RaycastCanvas(*canvases[i], screen, out);
}

}  // namespace engine
