/*
 * Draws laid-out text as textured quads in the scene. The setters only mark the layout stale;
 * Layout rebuilds it when Render, BoxSize or another caller next asks. Local maps layout pixels to
 * the node's space, and both drawing and bounds go through it, so they agree.
 */
#include "engine/graphics/text_mesh.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/node.h"

namespace engine {

void TextMesh::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

// Marks the layout stale even if the style is equal to the old one.
void TextMesh::SetStyle(const TextStyle& style) {
  style_ = style;
  dirty_ = true;
}

// The returned reference is to the cached member, whose contents change at the next rebuild.
const TextLayout& TextMesh::Layout() const {
  if (dirty_) {
    layout_ = text_.empty() ? TextLayout{} : engine::Layout(text_, style_);
    dirty_ = false;
  }
  return layout_;
}

glm::vec2 TextMesh::BoxSize() const {
  const TextLayout& layout = Layout();
  return {style_.boxWidth > 0 ? style_.boxWidth : layout.width,
          style_.boxHeight > 0 ? style_.boxHeight : layout.height};
}

// Layout pixels run from the box's top left downwards; local units from
// the pivot upwards.
glm::vec3 TextMesh::Local(float x, float y) const {
  // With a centred pivot, a 200 by 50 box and a characterSize of 0.01, pixel (0, 0) lands at (-1,
  // 0.25).
  const glm::vec2 box = BoxSize();
  return {(x - pivot.x * box.x) * characterSize, ((1 - pivot.y) * box.y - y) * characterSize, 0};
}

void TextMesh::Render(RenderContext& context) {
  const TextLayout& layout = Layout();
  const glm::mat4& toWorld = GetNode().LocalToWorld();
  const Rgba8 packed = PackColor(color);
  for (const TextLine& line : layout.lines)
    for (const PlacedGlyph& g : line.glyphs) {
      if (g.region.page < 0) continue;
      const TextureId page = context.graphics.GlyphPageTexture(g.region.page);
      const glm::vec2 size(context.graphics.TextureSize(page));
      if (size.x <= 0 || size.y <= 0) continue;
      auto World = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(Local(x, y), 1)); };
      // Lower left, upper left, upper right, lower right; y + h is the lower edge because layout y
      // grows downward.
      const glm::vec3 corners[4] = {World(g.x, g.y + g.h), World(g.x, g.y), World(g.x + g.w, g.y),
                                    World(g.x + g.w, g.y + g.h)};
      const UvRect uv{g.region.x / size.x, g.region.y / size.y, (g.region.x + g.region.w) / size.x,
                      (g.region.y + g.region.h) / size.y};
      context.list.AddWorldQuad(page, corners, uv, packed);
    }
}

std::optional<Bounds> TextMesh::WorldBounds() const {
  if (text_.empty()) return std::nullopt;
  const glm::vec2 box = BoxSize();
  const glm::vec3 lo = Local(0, box.y), hi = Local(box.x, 0);
  return TransformBounds(Bounds::FromMinMax(lo, hi), GetNode().LocalToWorld());
}

}  // namespace engine
