// Follows a scroll view's content at a fraction of its motion (a backdrop
// behind a list): its anchored position is where it started plus the
// content's movement since then, times `coefficient`.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/scroll_rect.h"

class ParallaxScrolling : public engine::Component {
  ENGINE_COMPONENT(ParallaxScrolling)

 public:
  engine::Handle<engine::Node> content;  // the followed content
  engine::Handle<engine::ScrollRect> referenceScrollView;
  float coefficient = 1;
  glm::vec2 initialPosition{0};
  glm::vec2 initialContentPosition{0};
  engine::Handle<engine::Node> rectTransform;  // its own node

  // The followed content's height times its vertical scale; 0 without content.
  float Height() const;

 protected:
  void Start() override;

 private:
  void Follow();
};
