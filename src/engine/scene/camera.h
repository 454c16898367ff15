// Cameras. The camera looks along its node's +Z with +Y up. Screen points
// are pixels from the lower left; the viewport is a fraction of the screen.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/physics.h"
#include "engine/scene/rect.h"

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  bool orthographic = true;
  float orthographicSize = 5;  // half the view height, world units
  float fieldOfView = 60;      // degrees, vertical, when not orthographic
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;                      // cameras draw in rising depth
  Rect viewport{0, 0, 1, 1};            // fractions of the screen
  std::optional<glm::vec4> clearColor;  // none: keep what is drawn
  bool clearDepth = true;
  uint32_t cullingMask = ~0u;  // layers drawn

  float Aspect() const;
  Rect PixelRect() const;
  glm::mat4 View() const;        // world to camera (right-handed, looking -Z)
  glm::mat4 Projection() const;  // camera to clip space
  glm::mat4 ViewProjection() const { return Projection() * View(); }

  // z: distance along the view direction from the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // The camera with the lowest depth that is enabled (null when none).
  static Camera* Main();
  // Every enabled camera, in order of enabling. Kept as cameras come and go,
  // so a frame asks for it without allocating.
  static const std::vector<Camera*>& AllEnabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
