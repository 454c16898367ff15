// UI shapes built from quads: 9-sliced panels, filled bars and dials, and
// runs of glyphs. Each appends to the draw list's current pass, batching
// with what came before it when the texture and clip match.
#pragma once

#include <glm/vec4.hpp>
#include <span>

#include "engine/graphics/draw_list.h"

namespace engine {

// A panel whose corners keep their size while its middle stretches.
struct NineSlice {
  // Border widths on the screen, drawable pixels: left, bottom, right, top.
  // When the rectangle is smaller than two borders, both shrink alike.
  glm::vec4 border{0};
  // The same borders in texture coordinates (fractions of the texture).
  glm::vec4 uvBorder{0};
  bool fillCenter = true;
};

void AddNineSlice(DrawList& list, TextureId texture, const Rect& rect, UvRect uv, const NineSlice& slice, Rgba8 color,
                  BlendMode blend = BlendMode::Alpha);

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Part of a quad, shown as a bar or a dial fills.
//   Horizontal: origin 0 fills from the left, 1 from the right.
//   Vertical:   origin 0 from the bottom, 1 from the top.
//   Radial90:   about a corner: 0 lower-left, 1 upper-left, 2 upper-right,
//               3 lower-right.
//   Radial180:  about an edge's middle: 0 bottom, 1 left, 2 top, 3 right.
//   Radial360:  about the centre, starting towards 0 the bottom, 1 the
//               right, 2 the top, 3 the left.
// A radial fill sweeps clockwise or not; 0 shows nothing, 1 the whole quad.
struct Fill {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  float amount = 1;
  bool clockwise = true;
};

void AddFilled(DrawList& list, TextureId texture, const Rect& rect, UvRect uv, const Fill& fill, Rgba8 color,
               BlendMode blend = BlendMode::Alpha);

// One glyph of laid-out text: its page texture (single-channel coverage),
// its rectangle relative to the text's origin and its place in the page.
struct GlyphQuad {
  TextureId page = TextureId::None;
  Rect rect;
  UvRect uv;
};

// Glyphs at origin + rect × scale, in one colour. Consecutive glyphs of one
// page are one command.
void AddGlyphs(DrawList& list, std::span<const GlyphQuad> glyphs, glm::vec2 origin, float scale, Rgba8 color);

}  // namespace engine
