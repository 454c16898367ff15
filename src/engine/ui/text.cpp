/*
 * Turns a string and its settings into glyph quads by way of a cached layout measured in pixels. A
 * setter that changes something calls Changed, which drops the layout and marks the graphic dirty;
 * OnPopulateMesh, FontSizeUsed and Fits share CurrentLayout, which lays out again on demand.
 * StyleFor multiplies canvas units by the scale on the way in, and results are divided by it on
 * the way out. The preferred sizes measure afresh and leave the cache alone.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/text/text_system.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

// Rounds to the nearest pixel but never below 1: 32 units at scale 1.5 give 48, and a size of 0
// gives 1.
int Pixels(float units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

}  // namespace

void Text::Changed() {
  *laidOut_ = false;
  SetAllDirty();
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (mode == wrap_) return;
  wrap_ = mode;
  Changed();
}

void Text::SetResizeTextForBestFit(bool on) {
  if (on == bestFit_) return;
  bestFit_ = on;
  Changed();
}

void Text::SetResizeTextMinSize(int size) {
  if (size == minSize_) return;
  minSize_ = size;
  Changed();
}

void Text::SetResizeTextMaxSize(int size) {
  if (size == maxSize_) return;
  maxSize_ = size;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  Changed();
}

TextStyle Text::StyleFor(const Rect& rect, float scale) const {
  TextStyle style;
  // Best fit starts from the largest size. The preferred sizes keep that size too, since they
  // switch best fit off only after this choice.
  style.size = Pixels(static_cast<float>(bestFit_ ? maxSize_ : fontSize_), scale);
  style.minSize = Pixels(static_cast<float>(minSize_), scale);
  style.lineSpacing = lineSpacing_;
  style.boxWidth = std::max(0.0f, rect.width * scale);
  style.boxHeight = std::max(0.0f, rect.height * scale);
  const int a = static_cast<int>(alignment_);
  static constexpr HAlign kH[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
  static constexpr VAlign kV[3] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
  // TextAnchor runs in rows of three: MiddleRight is 5, so 5 % 3 = 2 picks Right and 5 / 3 = 1
  // picks Middle. Reordering the enum would break this.
  style.align = kH[a % 3];
  style.valign = kV[a / 3];
  style.wrap = wrap_ == HorizontalWrapMode::Wrap;
  style.bestFit = bestFit_;
  return style;
}

const TextLayout& Text::CurrentLayout(const Rect& rect, float scale) {
  // The rectangle and scale are compared on each call because they can change without passing
  // through a setter here. Empty text skips Layout and stores a default one.
  if (!*laidOut_ || rect != layoutRect_ || scale != layoutScale_) {
    *layout_ = text_.empty() ? TextLayout{} : Layout(text_, StyleFor(rect, scale));
    *laidOut_ = true;
    layoutRect_ = rect;
    layoutScale_ = scale;
  }
  return *layout_;
}

float Text::FontSizeUsed() {
  const float scale = CanvasScale();
  const TextLayout& layout = CurrentLayout(GetNode().LocalRect(), scale);
  return static_cast<float>(layout.size) / scale;
}

bool Text::Fits() { return CurrentLayout(GetNode().LocalRect(), CanvasScale()).fits; }

float Text::PreferredWidth() const {
  if (text_.empty()) return 0;
  const float scale = CanvasScale();
  TextStyle style = StyleFor({}, scale);
  // The box passed above has zero width, so wrapping goes off to measure the lines unbroken.
  style.wrap = false;
  style.bestFit = false;
  return Measure(text_, style).width / scale;
}

float Text::PreferredHeight() const {
  if (text_.empty()) return 0;
  const float scale = CanvasScale();
  TextStyle style = StyleFor(GetNode().LocalRect(), scale);
  // Height is what is being asked for, so only the node's present width limits the text; a later
  // change of width can change the answer.
  style.boxHeight = 0;
  style.bestFit = false;
  return Measure(text_, style).height / scale;
}

std::optional<glm::vec2> Text::PixelSnapPoint() const {
  const Rect rect = GetNode().LocalRect();
  return glm::vec2(rect.x, rect.y + rect.height);
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  const Rect rect = GetNode().LocalRect();
  const float scale = CanvasScale();
  const TextLayout& layout = CurrentLayout(rect, scale);
  if (layout.lines.empty()) return;
  Graphics& graphics = Context::Current().Service<Graphics>();
  TextSystem& texts = Context::Current().Service<TextSystem>();
  const Rgba8 color = PackedColor();
  const float top = rect.y + rect.height;
  for (const TextLine& line : layout.lines)
    for (const PlacedGlyph& g : line.glyphs) {
      // A glyph with no page, or with one outside the text system's range, adds no quad.
      if (g.region.page < 0 || g.region.page >= texts.PageCount()) continue;
      const GlyphPage& page = texts.Page(g.region.page);
      const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
      const UvRect uv{static_cast<float>(g.region.x) / pw, static_cast<float>(g.region.y) / ph,
                      static_cast<float>(g.region.x + g.region.w) / pw,
                      static_cast<float>(g.region.y + g.region.h) / ph};
      // Box pixels, y down from the top, to local units, y up.
      const Rect quad{rect.x + g.x / scale, top - (g.y + g.h) / scale, g.w / scale, g.h / scale};
      // With top 20 and scale 2, a glyph at y 10 and 16 high gets its bottom at 20 - 26 / 2 = 7
      // and a height of 8.
      AddRectQuad(vh, quad, uv, color, graphics.GlyphPageTexture(g.region.page));
    }
}

}  // namespace engine
