/*
 * Turns panels, partial fills and glyph runs into triangles and quads on a DrawList, keeping
 * nothing between calls. Positions grow upwards from a rectangle's lower-left corner while v grows
 * down the image, so its bottom edge pairs with v1. Empty and full fills are settled first;
 * straight bars then become one cropped quad, and dials a triangle fan about a pivot.
 */
#include "engine/graphics/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A point of the unit square mapped into the rectangle and its uvs (the
// image's top at the rectangle's top).
UiVertex At(const Rect& rect, UvRect uv, glm::vec2 p, Rgba8 color) {
  return {{rect.x + p.x * rect.width, rect.y + p.y * rect.height},
          {uv.u0 + p.x * (uv.u1 - uv.u0), uv.v1 + p.y * (uv.v0 - uv.v1)},
          color};
}

// Where a ray from p at `angle` leaves the unit square.
glm::vec2 Exit(glm::vec2 p, float angle) {
  // The nearest edge ahead wins. A component within 1e-6 of zero is skipped, as the ray runs along
  // those edges and the division would blow up. From (0.5, 0.5) at angle 0, t is 0.5 and the exit
  // (1, 0.5).
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - p.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - p.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
  return glm::clamp(p + d * t, glm::vec2(0), glm::vec2(1));
}

void AddRadial(DrawList& list, TextureId texture, const Rect& rect, UvRect uv, const Fill& fill, Rgba8 color,
               BlendMode blend) {
  // Pivot, the lowest angle of the interior and the angle the fill spans.
  glm::vec2 pivot(0.5f);
  float low = 0, range = 2 * kPi;
  // Wraps negative origins too (-1 gives 3), so the table lookups stay in bounds.
  const int o = ((fill.origin % 4) + 4) % 4;
  if (fill.method == FillMethod::Radial90) {
    static constexpr glm::vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kLow[4] = {0, -0.5f, 1, 0.5f};
    pivot = kCorners[o];
    low = kLow[o] * kPi;
    range = kPi / 2;
  } else if (fill.method == FillMethod::Radial180) {
    static constexpr glm::vec2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float kLow[4] = {0, -0.5f, 1, 0.5f};
    pivot = kEdges[o];
    low = kLow[o] * kPi;
    range = kPi;
  } else {
    static constexpr float kStart[4] = {-0.5f, 0, 0.5f, 1};
    low = kStart[o] * kPi;
  }
  // Clockwise runs down from the top of the range, else up from its bottom.
  const float dir = fill.clockwise ? -1.0f : 1.0f;
  // A full turn starts at the same angle whichever way it runs. Radial90 at origin 0, clockwise,
  // with amount 0.5 starts at 90 degrees and sweeps 45, covering the triangle (0,0), (0,1), (1,1).
  const float start = fill.method == FillMethod::Radial360 ? low : (fill.clockwise ? low + range : low);
  const float sweep = std::clamp(fill.amount, 0.0f, 1.0f) * range;

  // The fan's rim: the start and end rays, and every corner between them.
  float steps[6];
  int n = 0;
  steps[n++] = 0;
  static constexpr glm::vec2 kSquare[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (glm::vec2 c : kSquare) {
    const glm::vec2 d = c - pivot;
    if (glm::dot(d, d) < 1e-8f) continue;
    float along = dir * (std::atan2(d.y, d.x) - start);
    // atan2 gives -pi..pi while start can reach 2 pi, so the distance is folded into one turn; the
    // second fmod deals with negatives.
    along = std::fmod(std::fmod(along, 2 * kPi) + 2 * kPi, 2 * kPi);
    // Corners on the start or end ray are left out, since those rays add their own rim points.
    if (along > 1e-5f && along < sweep - 1e-5f) steps[n++] = along;
  }
  // The sweep exceeds every corner kept, so it stays last and the sort only orders what lies
  // between it and the leading 0.
  steps[n++] = sweep;
  // At most four corners: an insertion sort.
  for (int i = 2; i < n - 1; ++i)
    for (int j = i; j > 1 && steps[j] < steps[j - 1]; --j) std::swap(steps[j], steps[j - 1]);

  UiVertex vertices[7];
  uint16_t indices[15];
  vertices[0] = At(rect, uv, pivot, color);
  for (int i = 0; i < n; ++i) vertices[i + 1] = At(rect, uv, Exit(pivot, start + dir * steps[i]), color);
  int k = 0;
  for (int i = 1; i < n; ++i) {
    indices[k++] = 0;
    indices[k++] = static_cast<uint16_t>(i);
    indices[k++] = static_cast<uint16_t>(i + 1);
  }
  list.AddUiTriangles(texture, std::span(vertices, n + 1), std::span(indices, k), blend);
}

}  // namespace

void AddNineSlice(DrawList& list, TextureId texture, const Rect& rect, UvRect uv, const NineSlice& slice, Rgba8 color,
                  BlendMode blend) {
  glm::vec4 b = slice.border;  // left, bottom, right, top
  // One factor for both borders makes them meet instead of crossing: 20 and 40 in a width of 30
  // become 10 and 20. uvBorder is unchanged, so the border image is squeezed.
  if (b.x + b.z > rect.width && b.x + b.z > 0) {
    const float k = rect.width / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > rect.height && b.y + b.w > 0) {
    const float k = rect.height / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  const glm::vec4& ub = slice.uvBorder;
  const float xs[4] = {rect.x, rect.x + b.x, rect.x + rect.width - b.z, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b.y, rect.y + rect.height - b.w, rect.y + rect.height};
  const float us[4] = {uv.u0, uv.u0 + ub.x, uv.u1 - ub.z, uv.u1};
  // Rows run bottom to top; the image's bottom is v1.
  const float vs[4] = {uv.v1, uv.v1 - ub.y, uv.v0 + ub.w, uv.v0};

  UiVertex vertices[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) vertices[row * 4 + col] = {{xs[col], ys[row]}, {us[col], vs[row]}, color};
  uint16_t indices[54];
  int k = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !slice.fillCenter) continue;
      // A zero border or a fully squeezed middle leaves a cell without area, so k can end below
      // 54.
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      const auto ll = static_cast<uint16_t>(row * 4 + col);
      const uint16_t ul = ll + 4, ur = ll + 5, lr = ll + 1;
      for (uint16_t i : {ll, ul, ur, ll, ur, lr}) indices[k++] = i;
    }
  list.AddUiTriangles(texture, vertices, std::span(indices, k), blend);
}

void AddFilled(DrawList& list, TextureId texture, const Rect& rect, UvRect uv, const Fill& fill, Rgba8 color,
               BlendMode blend) {
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (amount >= 1) return list.AddQuad(texture, rect, uv, color, blend);
  if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
    Rect part = rect;
    UvRect partUv = uv;
    const bool fromEnd = fill.origin == 1;
    if (fill.method == FillMethod::Horizontal) {
      part.width = rect.width * amount;
      // The uvs lose the same share as the rectangle, which crops the image. A bar 200 wide at
      // 0.25 from the right starts at x + 150 and shows the last quarter of u.
      const float du = (uv.u1 - uv.u0) * amount;
      if (fromEnd) {
        part.x = rect.x + rect.width - part.width;
        partUv.u0 = uv.u1 - du;
      } else {
        partUv.u1 = uv.u0 + du;
      }
    } else {
      part.height = rect.height * amount;
      // Filling from the bottom keeps v1 and moves v0: amount 0.25 over v 0..1 shows 0.75..1.
      const float dv = (uv.v1 - uv.v0) * amount;
      if (fromEnd) {
        part.y = rect.y + rect.height - part.height;
        partUv.v1 = uv.v0 + dv;
      } else {
        partUv.v0 = uv.v1 - dv;
      }
    }
    return list.AddQuad(texture, part, partUv, color, blend);
  }
  AddRadial(list, texture, rect, uv, fill, color, blend);
}

void AddGlyphs(DrawList& list, std::span<const GlyphQuad> glyphs, glm::vec2 origin, float scale, Rgba8 color) {
  for (const GlyphQuad& g : glyphs) {
    // The scale covers offset and size: origin x 100, glyph x 10, width 8 and scale 2 give x 120,
    // width 16.
    const Rect r{origin.x + g.rect.x * scale, origin.y + g.rect.y * scale, g.rect.width * scale, g.rect.height * scale};
    list.AddQuad(g.page, r, g.uv, color);
  }
}

}  // namespace engine
