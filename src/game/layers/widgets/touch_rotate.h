// Turns its object about its own up axis while a finger drags sideways
// within a band of world heights (the main camera's view at depth 10).
#pragma once

#include "engine/scene/component.h"

class TouchRotate : public engine::Component {
  ENGINE_COMPONENT(TouchRotate)

 public:
  bool isCanRotate = true;
  float rotateSpeed = 1;                       // degrees a screen pixel
  float touchRangeUp = 0, touchRangeDown = 0;  // world y, inclusive
  float before_x = kNone;                      // the pointer x last seen, screen pixels
  float tempY = 0;                             // the pointer's world y this frame

  static constexpr float kNone = -9999;

 protected:
  void Update() override;
};
