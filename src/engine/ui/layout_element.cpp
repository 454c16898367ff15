#include "engine/ui/layout_element.h"

#include "engine/scene/node.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (ignoreLayout_ == ignore) return;
  ignoreLayout_ = ignore;
  SetDirty();
}

void LayoutElement::SetDirty() {
  // Climbs to the group that places this node.
  LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

}  // namespace engine
