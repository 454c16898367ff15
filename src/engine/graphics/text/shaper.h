// Shaping with raqm: bidirectional reordering, joining and mark placement
// for runs of code points that already have their fonts. Internal to the
// text folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FontLibrary;

struct ShapedGlyph {
  uint32_t glyph = 0;    // index in its font
  int font = 0;          // font of the FontLibrary
  size_t cluster = 0;    // code point index in the shaped run
  float advance = 0;     // pixels
  float dx = 0, dy = 0;  // offset from the pen in pixels, y up
};

class Shaper {
 public:
  explicit Shaper(FontLibrary& fonts) : fonts_(fonts) {}

  // Glyphs left to right as seen, positioned for `pixels` per em. A run is
  // shaped once at a reference size and scaled: without hinting, positions
  // grow evenly with the size, so best-fit trials and repeated layouts of
  // one text reuse a single shaping.
  std::vector<ShapedGlyph> Shape(std::u32string_view chars, std::span<const int> fonts, bool rightToLeft, float pixels);

  // Pixels per em that runs are shaped at.
  static constexpr int kReferenceSize = 256;

 private:
  const std::vector<ShapedGlyph>& Lookup(std::u32string_view chars, std::span<const int> fonts, bool rightToLeft);
  std::vector<ShapedGlyph> Run(std::u32string_view chars, std::span<const int> fonts, bool rightToLeft);

  FontLibrary& fonts_;
  // Two generations: when the newer fills, it becomes the older and the
  // older is dropped, so texts in use stay and old ones age out.
  std::unordered_map<std::u32string, std::vector<ShapedGlyph>> recent_, older_;
  std::u32string key_;
  static constexpr size_t kGeneration = 512;
};

}  // namespace engine
