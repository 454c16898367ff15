/*
 * Turns a camera's settings and its node's position and rotation into view and projection
 * matrices, and maps points between screen pixels and the world. PixelRect scales the viewport by
 * the screen size; the aspect ratio and both point mappings build on it. The enable and disable
 * hooks maintain a list in a per-context service, which Main searches.
 */
#include "engine/scene/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/context.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"

namespace engine {

Rect Camera::PixelRect() const {
  const Screen& s = TheScreen();
  return {viewport.x * s.width, viewport.y * s.height, viewport.width * s.width, viewport.height * s.height};
}

float Camera::Aspect() const {
  Rect px = PixelRect();
  return px.height > 0 ? px.width / px.height : 1.0f;
}

glm::mat4 Camera::View() const {
  const Node& n = GetNode();
  glm::mat4 m = glm::translate(glm::mat4(1), n.Position()) * glm::mat4_cast(n.Rotation());
  // The node looks along +Z but glm's projections look along -Z, so Z is mirrored after the
  // inverse. The node's scale is left out: scaling a camera node doesn't zoom.
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(m);
}

glm::mat4 Camera::Projection() const {
  float aspect = Aspect();
  if (orthographic)
    return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                      nearClip, farClip);
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
  glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0 ? clip.w : 1.0f);
  Rect px = PixelRect();
  const Node& n = GetNode();
  float z = glm::dot(world - n.Position(), n.Forward());
  return {px.x + (ndc.x * 0.5f + 0.5f) * px.width, px.y + (ndc.y * 0.5f + 0.5f) * px.height, z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  Rect px = PixelRect();
  float nx = px.width > 0 ? (screen.x - px.x) / px.width * 2 - 1 : 0;
  float ny = px.height > 0 ? (screen.y - px.y) / px.height * 2 - 1 : 0;
  const Node& n = GetNode();
  // In perspective the half height grows with distance. With orthographicSize 5 and a full 1920 x
  // 1080 viewport, pixel (1920, 1080) gives nx = ny = 1 and lands 8.89 right and 5 up.
  float halfH = orthographic ? orthographicSize : screen.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfW = halfH * Aspect();
  return n.Position() + n.Right() * (nx * halfW) + n.Up() * (ny * halfH) + n.Forward() * screen.z;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  if (orthographic) return {ScreenToWorldPoint({screen, nearClip}), GetNode().Forward()};
  glm::vec3 origin = GetNode().Position();
  return {origin, glm::normalize(ScreenToWorldPoint({screen, 1}) - origin)};
}

namespace {
struct CameraList {
  std::vector<Camera*> enabled;
};
}  // namespace

const std::vector<Camera*>& Camera::AllEnabled() { return Context::Current().Service<CameraList>().enabled; }

void Camera::OnEnable() { Context::Current().Service<CameraList>().enabled.push_back(this); }

void Camera::OnDisable() { std::erase(Context::Current().Service<CameraList>().enabled, this); }

Camera* Camera::Main() {
  Camera* best = nullptr;
  // On equal depth the strict comparison keeps the camera enabled first.
  for (Camera* c : AllEnabled())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

}  // namespace engine
