// Text in the 3D scene, in its node's XY plane facing -Z (towards a camera
// that looks along +Z), laid out by the text system and drawn from its
// glyph pages.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/graphics/renderer.h"
#include "engine/graphics/text/text_layout.h"

namespace engine {

class TextMesh : public Renderer {
  ENGINE_COMPONENT(TextMesh)
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  const TextStyle& Style() const { return style_; }
  void SetStyle(const TextStyle& style);

  glm::vec4 color{1};
  // World units per layout pixel: a 32 px em at 0.01 is 0.32 units tall.
  float characterSize = 0.01f;
  // The point of the text's box at the node: fractions from its lower left.
  glm::vec2 pivot{0.5f, 0.5f};

  void Render(RenderContext& context) override;
  // The text's box; none while the text is empty.
  std::optional<Bounds> WorldBounds() const override;

  // The layout drawn (made again after a change of text or style).
  const TextLayout& Layout() const;

 private:
  // The box in layout pixels (width, height) and its local-space origin.
  glm::vec2 BoxSize() const;
  glm::vec3 Local(float x, float y) const;

  std::string text_;
  TextStyle style_;
  mutable TextLayout layout_;
  mutable bool dirty_ = true;
};

}  // namespace engine
