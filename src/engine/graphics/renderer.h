// Renderers: components that add themselves to the frame's draw list. The
// render system (render_system.h) walks the enabled ones in Phase::Render,
// once per camera whose culling mask holds the node's layer, in rising
// sortingOrder and then in the order they were enabled.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/graphics/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/physics.h"

namespace engine {

class Camera;
class Graphics;

struct RenderContext {
  DrawList& list;
  Graphics& graphics;
  // The camera whose pass is being filled; null in the overlay pass.
  const Camera* camera = nullptr;
};

class Renderer : public Component {
 public:
  // Adds what it draws to context.list.
  virtual void Render(RenderContext& context) = 0;
  // The world-space box around what it draws; none when it draws nothing.
  // The board's camera fit reads these.
  virtual std::optional<Bounds> WorldBounds() const = 0;
  // Drawn once, after every camera, with no camera (screen-space UI).
  virtual bool IsOverlay() const { return false; }

  int sortingOrder = 0;  // higher draws later, over lower
  uint64_t EnableSequence() const { return sequence_; }

 protected:
  Renderer() = default;
  Renderer(const Renderer& other) : Component(other), sortingOrder(other.sortingOrder) {}
  void OnEnable() final;
  void OnDisable() final;
  // For renderers that need them: OnEnable and OnDisable are taken.
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}

 private:
  uint64_t sequence_ = 0;
};

// The box around a local box's eight corners moved by `toWorld`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& toWorld);

}  // namespace engine
