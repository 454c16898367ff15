/*
 * Rewrites a graphic's mesh as a flat list of triangles: each ModifyMesh reads the stream out of
 * the VertexHelper, builds a new one in work buffers, then clears the helper and puts the result
 * back. The buffers come from the UI system and are shared by both effects, so each run first
 * clears the ones it uses.
 */
#include "engine/ui/mesh_effect.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>
#include "engine/core/context.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

Graphic* MeshEffect::GetGraphic() const { return GetNode().Get<Graphic>(); }

void MeshEffect::Refresh() {
  if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

namespace {

// A copy of every vertex of `source`, moved by `offset` and coloured.
void AppendLayer(const std::vector<UIVertex>& source, std::vector<UIVertex>& out, glm::vec2 offset,
                 const glm::vec4& color, bool useGraphicAlpha) {
  for (const UIVertex& v : source) {
    UIVertex copy = v;
    copy.position += glm::vec3(offset, 0);
    glm::vec4 c = color;
    // The top byte of the packed colour is alpha. A vertex at 128 under a layer alpha of 0.5 gives
    // 0.5 * 128 / 255, about 0.25, so copies fade with the graphic.
    if (useGraphicAlpha) c.a *= static_cast<float>(v.color >> 24) / 255.0f;
    copy.color = PackColor(c);
    out.push_back(copy);
  }
}

UIVertex Lerp(const UIVertex& a, const UIVertex& b, float t) {
  UIVertex v = a;
  v.position = glm::mix(a.position, b.position, t);
  v.uv0 = glm::mix(a.uv0, b.uv0, t);
  v.uv1 = glm::mix(a.uv1, b.uv1, t);
  v.color = PackColor(glm::mix(UnpackColor(a.color), UnpackColor(b.color), t));
  return v;
}

// The part of a convex polygon on one side of the line y = cut (above:
// y >= cut), as a fan appended to `out` as triangles.
void ClipAndEmit(const UIVertex* poly, int n, float cut, bool above, std::vector<UIVertex>& out) {
  // A triangle cut by one line keeps at most four corners; a polygon with more sides would need a
  // larger array.
  UIVertex kept[4];
  int k = 0;
  for (int i = 0; i < n; ++i) {
    const UIVertex& a = poly[i];
    const UIVertex& b = poly[(i + 1) % n];
    const bool inA = above ? a.position.y >= cut : a.position.y <= cut;
    const bool inB = above ? b.position.y >= cut : b.position.y <= cut;
    if (inA) kept[k++] = a;
    // The two ends lie on different sides of the cut, so their y values differ and the divisor is
    // not zero.
    if (inA != inB) kept[k++] = Lerp(a, b, (cut - a.position.y) / (b.position.y - a.position.y));
  }
  for (int i = 1; i + 1 < k; ++i) out.insert(out.end(), {kept[0], kept[i], kept[i + 1]});
}

}  // namespace

void OutlineShadow::ModifyMesh(VertexHelper& vh) {
  UiSystem::EffectBuffers& buffers = TheUi().Effects();
  std::vector<UIVertex>& src = buffers.src;
  std::vector<UIVertex>& base = buffers.base;
  std::vector<UIVertex>& dst = buffers.dst;
  src.clear();
  base.clear();
  dst.clear();
  vh.GetUIVertexStream(src);
  if (src.empty()) return;

  float s = 1;
  if (scaleWithCanvas)
    if (Graphic* graphic = GetGraphic(); graphic && graphic->GetCanvas())
      s = std::max(graphic->GetCanvas()->ScaleFactor(), 0.0001f);

  if (enableOutline && outlineSize > 0 && directions >= 4 && rings >= 1) {
    for (int ring = 1; ring <= rings; ++ring) {
      // With outlineSize 4, two rings and a canvas scale of 2, the radii are 1 and 2 canvas units.
      const float r = static_cast<float>(ring) / static_cast<float>(rings) * outlineSize / s;
      for (int j = 0; j < directions; ++j) {
        const float a = static_cast<float>(j) / static_cast<float>(directions) * 2 * std::numbers::pi_v<float>;
        AppendLayer(src, dst, {r * std::cos(a), r * std::sin(a)}, outlineColor, outlineUseGraphicAlpha);
      }
    }
  }
  base.insert(base.end(), src.begin(), src.end());
  if (enableShadow) AppendLayer(base, dst, shadowDistance / s, shadowColor, shadowUseGraphicAlpha);
  // The original goes last because later triangles draw over earlier ones; put first, its own
  // copies would cover it.
  dst.insert(dst.end(), base.begin(), base.end());
  vh.Clear();
  vh.AddUIVertexTriangleStream(dst);
}

glm::vec4 VerticalGradient::ColorAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // At t = 0.75 the second half applies: 0.75 * 2 - 1 = 0.5, halfway from middle to bottom.
  return t <= 0.5f ? glm::mix(topColor, middleColor, t * 2) : glm::mix(middleColor, bottomColor, t * 2 - 1);
}

void VerticalGradient::ModifyMesh(VertexHelper& vh) {
  if (vh.Empty()) return;
  UiSystem::EffectBuffers& buffers = TheUi().Effects();
  std::vector<UIVertex>& src = buffers.src;
  std::vector<UIVertex>& dst = buffers.dst;
  src.clear();
  dst.clear();
  vh.GetUIVertexStream(src);
  float top = src[0].position.y, bottom = top;
  for (const UIVertex& v : src) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
  }
  float height = top - bottom;
  // Keeps the division by height below finite. A flat mesh then has t near 0 and takes the top
  // colour.
  if (std::abs(height) < 1e-4f) height = 1;
  const float middle = top - height / 2;

  for (size_t i = 0; i + 2 < src.size(); i += 3) {
    const UIVertex* tri = &src[i];
    const bool someAbove = std::any_of(tri, tri + 3, [&](const UIVertex& v) { return v.position.y > middle; });
    const bool someBelow = std::any_of(tri, tri + 3, [&](const UIVertex& v) { return v.position.y < middle; });
    // Colours blend linearly between corners, so a triangle spanning the middle needs vertices
    // there to show the middle colour. A corner exactly on the line counts for neither side and
    // forces no split.
    if (someAbove && someBelow) {
      ClipAndEmit(tri, 3, middle, true, dst);
      ClipAndEmit(tri, 3, middle, false, dst);
    } else {
      dst.insert(dst.end(), tri, tri + 3);
    }
  }
  for (UIVertex& v : dst) {
    const float t = (top - v.position.y) / height;
    v.uv1.y = t;
    v.color = PackColor(UnpackColor(v.color) * ColorAt(t));
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(dst);
}

}  // namespace engine
