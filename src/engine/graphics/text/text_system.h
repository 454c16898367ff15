// The text service of a Context: fonts, shaping and the glyph atlas. It
// starts FreeType and fontconfig on first use and releases them with the
// Context. The back end reads the atlas pages through PageCount and Page.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/graphics/text/glyph_atlas.h"
#include "engine/graphics/text/text_layout.h"

namespace engine {

class FontLibrary;
class Shaper;

class TextSystem {
 public:
  TextSystem();
  ~TextSystem();
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  TextLayout Layout(std::string_view utf8, const TextStyle& style);
  TextMetrics Measure(std::string_view utf8, const TextStyle& style);

  int PageCount() const { return atlas_.PageCount(); }
  const GlyphPage& Page(int index) const { return atlas_.Page(index); }

  // Fonts opened so far: the main face, then each fallback a character has
  // needed. Fallbacks open only when a character asks for one.
  int FontCount() const;

  // Sizes are clamped to this many pixels per em.
  static constexpr int kMaxSize = 512;

 private:
  struct Paragraph;
  struct Bitmap {
    GlyphRegion region;
    int left = 0;  // pixels from the pen to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top edge
  };
  // Glyph origins at one size; Place then rasterises and makes the quads.
  TextLayout LayoutAt(const std::vector<Paragraph>& paragraphs, const TextStyle& style, int size);
  TextLayout Fit(std::string_view utf8, const TextStyle& style);
  void Place(TextLayout& layout);
  std::vector<Paragraph> Prepare(std::string_view utf8);
  const Bitmap& Rasterise(int font, uint32_t glyph, int size);

  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<Shaper> shaper_;
  GlyphAtlas atlas_;
  std::unordered_map<uint64_t, Bitmap> bitmaps_;  // by font, size and glyph
};

}  // namespace engine
