/*
 * Records the starting positions in Start and subscribes Follow to the scroll view's changes.
 * Without a scroll view nothing moves.
 */
#include "game/layers/widgets/parallax_scrolling.h"

float ParallaxScrolling::Height() const {
  const engine::Node* node = content.Get();
  return node ? node->RectSize().y * node->LocalScale().y : 0;
}

void ParallaxScrolling::Start() {
  rectTransform = &GetNode();
  initialPosition = GetNode().AnchoredPosition();
  if (engine::Node* node = content.Get()) initialContentPosition = node->AnchoredPosition();
  if (engine::ScrollRect* scroll = referenceScrollView.Get())
    scroll->onValueChanged.AddListener(Id(), [this](glm::vec2) { Follow(); });
}

void ParallaxScrolling::Follow() {
  const engine::Node* node = content.Get();
  if (!node) return;
  // Computed from the starting positions, not added to the current one, so rounding errors don't
  // pile up. Content moved by 100 with coefficient 0.3 shifts this by 30.
  GetNode().SetAnchoredPosition(initialPosition + (node->AnchoredPosition() - initialContentPosition) * coefficient);
}
