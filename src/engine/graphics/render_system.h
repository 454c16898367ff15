// Builds the frame's draw list from the scene: one pass per enabled camera
// in rising depth, one overlay pass for screen-space renderers, then what
// listeners of Overlays() add. These go ahead of any pass already in the
// list, so a UI that fills the list earlier in Phase::Render still draws
// over the scene. Graphics runs Build in Phase::Render.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/graphics/draw_list.h"

namespace engine {

class Camera;
class Renderer;

class RenderSystem {
 public:
  void Add(Renderer* renderer);
  void Remove(Renderer* renderer);
  size_t Count() const { return renderers_.size(); }
  uint64_t NextSequence() { return ++sequence_; }

  // The light of every camera's pass.
  const Lighting& Light() const { return light_; }
  void SetLight(const Lighting& light) { light_ = light; }

  // Adds the scene's passes to `list`, ahead of those already there.
  void Build(DrawList& list);
  // Fired at the end of Build, in subscription order: each listener adds
  // its own passes over the scene.
  Signal<DrawList&>& Overlays() { return overlays_; }

 private:
  void Collect(const Camera* camera);

  std::vector<Renderer*> renderers_;
  std::vector<Renderer*> visible_;  // scratch, kept between frames
  std::vector<Camera*> cameras_;
  Lighting light_;
  uint64_t sequence_ = 0;
  Signal<DrawList&> overlays_;
};

// Builds the current Context's frame and submits it to its Graphics, for a
// host that doesn't run Phase::Render. True when it was drawn (the host then
// shows it); false when nothing changed.
bool RenderFrame();

// The pass setup a camera draws with, for the current screen.
PassSetup CameraPass(const Camera& camera, const Lighting& light);

}  // namespace engine
