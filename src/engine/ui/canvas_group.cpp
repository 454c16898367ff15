/*
 * Setters here store a changed value and mark the UI as changed; alpha and clipping are not
 * applied in this code. GroupsAllowInteraction instead reads the groups afresh on each call,
 * walking from a node up to its topmost ancestor.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include "engine/core/context.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_system.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  // Clamped before the comparison, so setting 1.5 on a group already at 1 marks nothing.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  MarkUiChanged();
}

void CanvasGroup::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  MarkUiChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
  if (on == blocksRaycasts_) return;
  blocksRaycasts_ = on;
  MarkUiChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (on == ignoreParentGroups_) return;
  ignoreParentGroups_ = on;
  MarkUiChanged();
}

void CanvasGroup::OnEnable() { TheUi().MarkChanged(); }
void CanvasGroup::OnDisable() { MarkUiChanged(); }

bool GroupsAllowInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent()) {
    bool stop = false;
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      auto* group = dynamic_cast<CanvasGroup*>(n->ComponentAt(i));
      if (!group || group->IsDestroying() || !group->Enabled()) continue;
      if (!group->Interactable()) return false;
      // Takes effect only after this node's other groups are checked, so a non-interactable group
      // beside an ignoring one still refuses.
      stop = stop || group->IgnoreParentGroups();
    }
    if (stop) break;
  }
  return true;
}

void RectMask2D::OnEnable() { TheUi().MarkChanged(); }
void RectMask2D::OnDisable() { MarkUiChanged(); }

}  // namespace engine
