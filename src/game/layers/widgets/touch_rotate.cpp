/*
 * Turns horizontal pointer movement into rotation, frame by frame. before_x carries the last
 * accepted pointer position from one frame to the next, and each turn is based on the difference.
 */
#include "game/layers/widgets/touch_rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/camera.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"

void TouchRotate::Update() {
  if (!isCanRotate) return;
  const engine::Input& input = engine::TheInput();
  if (!input.PointerDown() && !input.PointerHeld()) return;
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  const glm::vec2 pointer = input.PointerPosition();
  tempY = camera->ScreenToWorldPoint({pointer.x, pointer.y, 10}).y;
  if (tempY < touchRangeDown || tempY > touchRangeUp) return;
  // A press only sets the reference point, so the distance from the previous drag doesn't turn the
  // object.
  if (input.PointerDown()) {
    before_x = pointer.x;
    return;
  }
  if (before_x == kNone) before_x = pointer.x;  // a first move without a press turns by 0
  // At rotateSpeed 1, a move of 30 pixels to the right turns by -30 degrees.
  const float degrees = -(pointer.x - before_x) * rotateSpeed;
  engine::Node& node = GetNode();
  // Multiplying on the right applies the turn about the object's own y axis, after its present
  // rotation.
  node.SetLocalRotation(node.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
  before_x = pointer.x;
}
