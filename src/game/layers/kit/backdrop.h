// The backdrop behind every screen: the dusk gradient (#34197E at the top,
// #5B34C4, #A24FC9 at the bottom) over the whole window, with a soft hex
// pattern. It draws in the pass of the camera on its own object (the UI
// camera, drawn before the board's), so the board and the UI lie over it.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/graphics/renderer.h"

namespace kit {

class Backdrop : public engine::Renderer {
  ENGINE_COMPONENT(Backdrop)

 public:
  void Render(engine::RenderContext& context) override;
  std::optional<engine::Bounds> WorldBounds() const override { return std::nullopt; }

 private:
  void Build(glm::ivec2 screen);

  glm::ivec2 built_{0};
  std::vector<engine::UiVertex> vertices_;
  std::vector<uint16_t> indices_;
  std::vector<engine::UiVertex> pattern_;
  std::vector<uint16_t> patternIndices_;
};

}  // namespace kit
