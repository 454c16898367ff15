/*
 * Draws a three-colour vertical gradient and a honeycomb of translucent rings as plain triangles.
 * Render submits two stored meshes each frame, the gradient first so that the rings lie on it.
 * Build makes both again only when the screen size differs from the one they were built for.
 */
#include "game/layers/kit/backdrop.h"

#include <cmath>
#include <numbers>

#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "game/layers/kit/theme.h"

namespace kit {

void Backdrop::Render(engine::RenderContext& context) {
  // Without this test the backdrop would be drawn again in the pass of every other camera, over
  // what is already there.
  if (!context.camera || context.camera != GetNode().Get<engine::Camera>()) return;
  const engine::Screen& screen = engine::TheScreen();
  const glm::ivec2 size{screen.width, screen.height};
  if (size != built_) Build(size);
  context.list.AddUiTriangles(engine::TextureId::None, vertices_, indices_);
  context.list.AddUiTriangles(engine::TextureId::None, pattern_, patternIndices_);
}

void Backdrop::Build(glm::ivec2 screen) {
  built_ = screen;
  const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  const engine::Rgba8 top = engine::PackColor(theme::Color(theme::kBackdropTop));
  const engine::Rgba8 middle = engine::PackColor(theme::Color(theme::kBackdropMiddle));
  const engine::Rgba8 bottom = engine::PackColor(theme::Color(theme::kBackdropBottom));
  vertices_ = {
      {{0, 0}, {0, 0}, bottom},           {{w, 0}, {1, 0}, bottom}, {{0, h * 0.5f}, {0, 0.5f}, middle},
      {{w, h * 0.5f}, {1, 0.5f}, middle}, {{0, h}, {0, 1}, top},    {{w, h}, {1, 1}, top},
  };
  // Two quads that share the middle vertices 2 and 3, so the colour runs on without a break at
  // half height.
  indices_ = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};

  // Pointy-topped hexagon rings on a honeycomb grid, sized with the screen's
  // height so the pattern looks the same on every phone.
  pattern_.clear();
  patternIndices_.clear();
  const float unit = h / theme::kDesignHeight;
  const float radius = theme::kHexPatternRadius * unit;
  const float stroke = std::max(1.5f, 3.0f * unit);
  // A hexagon of radius 100 is 173.2 wide and its rows lie 150 apart; odd rows shift by half a
  // width, 86.6, to fit between their neighbours.
  const float spacingX = std::sqrt(3.0f) * radius;
  const float spacingY = 1.5f * radius;
  const engine::Rgba8 ink = engine::PackColor({1, 1, 1, theme::kHexPatternAlpha});
  const float inset = radius - stroke;
  int row = 0;
  for (float cy = -radius; cy < h + radius; cy += spacingY, ++row) {
    const float shift = (row % 2) ? spacingX / 2 : 0;
    for (float cx = -spacingX + shift; cx < w + spacingX; cx += spacingX) {
      // Slightly shrunk, so neighbours show a seam between their rings.
      const float outer = radius * 0.9f, inner = inset * 0.9f;
      // A ring takes 12 vertices, so 5461 rings (65532 vertices) fit. The break ends only this
      // row, but later rows meet the same test and add nothing.
      if (pattern_.size() + 12 > 65535) break;  // 16-bit indices
      const auto base = static_cast<uint16_t>(pattern_.size());
      for (int k = 0; k < 6; ++k) {
        const float a = (60.0f * static_cast<float>(k) + 30.0f) * std::numbers::pi_v<float> / 180.0f;
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        // Each corner adds its outer point, then its inner one: even offsets from base are outer,
        // odd ones inner.
        pattern_.push_back({{cx + dir.x * outer, cy + dir.y * outer}, {0, 0}, ink});
        pattern_.push_back({{cx + dir.x * inner, cy + dir.y * inner}, {0, 0}, ink});
      }
      for (uint16_t k = 0; k < 6; ++k) {
        // Each side is a quad between corner k and the next. The % 6 closes the ring: with base 12
        // and k = 5, o0 and i0 are 22 and 23, o1 and i1 are 12 and 13.
        const uint16_t o0 = base + 2 * k, i0 = o0 + 1;
        const uint16_t o1 = base + 2 * ((k + 1) % 6), i1 = o1 + 1;
        patternIndices_.insert(patternIndices_.end(), {o0, o1, i1, o0, i1, i0});
      }
    }
  }
}

}  // namespace kit
