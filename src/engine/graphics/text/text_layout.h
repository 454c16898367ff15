// Shaped, wrapped and aligned text. Layout gives every glyph its atlas
// region and its quad; Measure gives only the size, for layout fitters.
// Coordinates are pixels from the box's top left, y growing downward.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/graphics/text/glyph_atlas.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  int size = 32;             // pixels per em; with bestFit, the largest size tried
  float lineSpacing = 1.0f;  // multiple of the face's line height
  float boxWidth = 0;        // pixels; 0 means unbounded (no wrapping, no fitting)
  float boxHeight = 0;       // pixels; 0 means unbounded
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = false;     // break lines at spaces, and anywhere in CJK and Thai, to stay within boxWidth
  bool bestFit = false;  // shrink from `size` down to `minSize` until the text fits the box
  int minSize = 10;
};

struct PlacedGlyph {
  uint32_t glyph = 0;                // index in its font; 0 is the font's empty box
  int font = 0;                      // which font of the text system
  uint32_t source = 0;               // byte offset in the input of the first character of its cluster
  GlyphRegion region;                // page -1: nothing to draw (a space)
  float x = 0, y = 0, w = 0, h = 0;  // the quad
};

struct TextLine {
  std::vector<PlacedGlyph> glyphs;  // left to right as seen
  float x = 0;                      // left edge after alignment
  float baseline = 0;               // y of the baseline
  float width = 0;                  // advance width, trailing spaces left out
  uint32_t begin = 0;               // byte range of the input the line shows
  uint32_t end = 0;
  bool rightToLeft = false;  // its paragraph reads right to left
};

struct TextLayout {
  std::vector<TextLine> lines;
  int size = 0;          // the pixel size used (best fit may shrink it)
  float lineHeight = 0;  // pixels from one baseline to the next
  float width = 0;       // widest line: the preferred width
  float height = 0;      // all lines: the preferred height
  bool fits = true;      // within the box, no word cut and no line past its edges
};

struct TextMetrics {
  int size = 0;
  float width = 0;
  float height = 0;
  int lineCount = 0;
  bool fits = true;
};

// Both use the current Context's TextSystem. Measure rasterises nothing.
TextLayout Layout(std::string_view utf8, const TextStyle& style);
TextMetrics Measure(std::string_view utf8, const TextStyle& style);

}  // namespace engine
