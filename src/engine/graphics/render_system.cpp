/*
 * Walks the enabled renderers and writes the scene's passes into a draw list. Renderers join the
 * RenderSystem when enabled and leave when disabled. Build opens a pass for each active camera in
 * depth order, and the renderers picked by Collect add their draws to it; overlays follow in a
 * pass without a camera. Collect refills one shared vector, so its result must be used before the
 * next call.
 */
#include "engine/graphics/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

void Renderer::OnEnable() {
  auto& system = Context::Current().Service<RenderSystem>();
  // Taken again at each enabling; Collect orders renderers of equal sortingOrder by it.
  sequence_ = system.NextSequence();
  system.Add(this);
  OnRendererEnable();
}

void Renderer::OnDisable() {
  OnRendererDisable();
  if (auto* system = Context::Current().FindService<RenderSystem>()) system->Remove(this);
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& toWorld) {
  const glm::vec3 c = glm::vec3(toWorld * glm::vec4(local.center, 1));
  // Each world axis extent is the sum of the local extents' absolute
  // contributions.
  glm::vec3 e(0);
  // A box with extents 1, 2, 3 turned 90° about Y gets 3, 2, 1: the columns' absolute values keep
  // a negative direction from shrinking the sum.
  for (int axis = 0; axis < 3; ++axis) e += glm::abs(glm::vec3(toWorld[axis])) * local.extents[axis];
  return {c, e};
}

void RenderSystem::Add(Renderer* renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end()) renderers_.push_back(renderer);
}

void RenderSystem::Remove(Renderer* renderer) { std::erase(renderers_, renderer); }

void RenderSystem::Collect(const Camera* camera) {
  visible_.clear();
  for (Renderer* r : renderers_) {
    // A null camera selects the overlays, a real one everything else.
    if (r->IsOverlay() != (camera == nullptr)) continue;
    // The mask keeps the shift within 0 to 31: layer 3 tests bit 3, and layer 33 tests bit 1.
    if (camera && !((camera->cullingMask >> (r->GetNode().Layer() & 31)) & 1u)) continue;
    visible_.push_back(r);
  }
  std::sort(visible_.begin(), visible_.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->EnableSequence() < b->EnableSequence();
  });
}

PassSetup CameraPass(const Camera& camera, const Lighting& light) {
  PassSetup setup;
  setup.view = camera.View();
  setup.projection = camera.Projection();
  const Rect px = camera.PixelRect();
  const int x0 = static_cast<int>(std::lround(px.x)), y0 = static_cast<int>(std::lround(px.y));
  // Rounds both edges and subtracts, so that neighbouring views share an edge: 0 to 100.5 and
  // 100.5 to 201 become widths 101 and 100, without a gap or an overlap.
  setup.viewport = {x0, y0, static_cast<int>(std::lround(px.x + px.width)) - x0,
                    static_cast<int>(std::lround(px.y + px.height)) - y0};
  setup.clearColor = camera.clearColor;
  setup.clearDepth = camera.clearDepth;
  setup.light = light;
  return setup;
}

void RenderSystem::Build(DrawList& list) {
  auto& graphics = Context::Current().Service<Graphics>();
  // Whatever was added before (the UI, in Phase::Render) draws over the scene.
  list.Finish();
  // Marks where the scene's passes begin, for the move to the front below. With 2 passes already
  // here, the scene's start at index 2.
  const size_t before = list.Passes().size();
  cameras_.clear();
  for (Camera* c : Camera::AllEnabled())
    if (c->IsActiveAndEnabled()) cameras_.push_back(c);
  // Rising depth, equal depths in order of enabling (an insertion sort: a few
  // cameras, and no scratch memory).
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);
  for (const Camera* camera : cameras_) {
    list.BeginPass(CameraPass(*camera, light_));
    Collect(camera);
    RenderContext context{list, graphics, camera};
    for (Renderer* r : visible_) r->Render(context);
  }
  // Comes after the cameras, so overlays draw over what they drew; without any overlay no pass is
  // opened.
  Collect(nullptr);
  if (!visible_.empty()) {
    list.BeginPass({.hasCamera = false});
    RenderContext context{list, graphics, nullptr};
    for (Renderer* r : visible_) r->Render(context);
  }
  overlays_.Emit(list);
  list.MovePassesToFront(before);
  // Building into some other list leaves the flag alone, so the frame's own list still gets its
  // scene.
  if (&list == &graphics.Frame()) graphics.SetSceneBuilt();
}

bool RenderFrame() {
  // For hosts and tests that don't run the frame's phases.
  Context& context = Context::Current();
  auto& graphics = context.Service<Graphics>();
  // Building again into the same list would add the scene's passes twice.
  if (!graphics.SceneBuilt()) context.Service<RenderSystem>().Build(graphics.Frame());
  return graphics.Submit();
}

}  // namespace engine
