// Lowers a top bar out of the notch: when it is made, its local y drops by
// the screen's unsafe height, in units of a 1560-tall UI.
#pragma once

#include "engine/scene/component.h"

class LiuHaiUtil : public engine::Component {
  ENGINE_COMPONENT(LiuHaiUtil)

 public:
  static constexpr float kReferenceHeight = 1560;

 protected:
  void Awake() override;
};
