/*
 * Turns each axis's fit mode into a size for the node: a changed mode, enabling or disabling asks
 * for a layout rebuild, and Fit writes the minimum or preferred size that LayoutUtility reports.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/scene/node.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (fit_[0] == mode) return;
  fit_[0] = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (fit_[1] == mode) return;
  fit_[1] = mode;
  SetDirty();
}

void ContentSizeFitter::SetDirty() {
  if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

void ContentSizeFitter::Fit(int axis) {
  Node& node = GetNode();
  switch (fit_[axis]) {
    // The axis keeps the size it has, including one fitted earlier.
    case FitMode::Unconstrained: return;
    case FitMode::MinSize:
      SetSizeWithCurrentAnchorsIfChanged(node, axis, LayoutUtility::GetMinSize(node, axis));
      return;
    case FitMode::PreferredSize:
      SetSizeWithCurrentAnchorsIfChanged(node, axis, LayoutUtility::GetPreferredSize(node, axis));
      return;
  }
}

}  // namespace engine
