/*
 * Turns UTF-8 text into positioned glyph quads backed by the atlas. Prepare splits the input into
 * paragraphs and picks a font per character, which doesn't depend on the size, so Fit does it once
 * and then calls LayoutAt for each size it tries. LayoutAt shapes, wraps and aligns, leaving glyph
 * origins in x and y. Layout then has Place rasterise the glyphs and turn origins into quads,
 * while Measure stops after Fit and leaves the atlas alone. The free functions at the end forward
 * to the current Context's TextSystem.
 */
#include "engine/graphics/text/text_system.h"

#include <fontconfig/fontconfig.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "engine/core/context.h"
#include "engine/graphics/text/font_library.h"
#include "engine/graphics/text/line_break.h"
#include "engine/graphics/text/shaper.h"
#include "engine/graphics/text/utf8.h"

namespace engine {

namespace {

// The game's face, and the family that every other script is drawn in.
constexpr const char* kFamily = "Quicksand";
constexpr const char* kFallbackFamily = "Noto Sans";
constexpr float kSlack = 0.01f;  // pixels of rounding allowed at the box's edges

bool IsLineBreak(char32_t cp) { return cp == U'\n' || cp == U'\r' || cp == 0x2028 || cp == 0x2029 || cp == 0x85; }

// C0 and C1 controls draw nothing.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// The paragraph's direction: that of its first strong character.
bool ReadsRightToLeft(std::u32string_view chars) {
  // Digits, spaces and punctuation are not letters here and are passed over, so a number followed
  // by a Hebrew word still reads right to left.
  for (char32_t cp : chars) {
    const FriBidiCharType type = fribidi_get_bidi_type(cp);
    if (FRIBIDI_IS_LETTER(type)) return FRIBIDI_IS_RTL(type);
  }
  // An empty paragraph, or one without letters, reads left to right.
  return false;
}

}  // namespace

// One paragraph of input, independent of size. chars and fonts have equal length and bytes has one
// entry more, so the offset past the last character can be looked up too.
struct TextSystem::Paragraph {
  std::u32string chars;         // trailing spaces dropped
  std::vector<uint32_t> bytes;  // input offset of each code point, and of the end
  std::vector<int> fonts;       // font of each code point
  bool rightToLeft = false;
};

// The shaper keeps a reference to the font library, so fonts_ must be built first and destroyed
// last; the declaration order of the members gives both.
TextSystem::TextSystem()
    : fonts_(std::make_unique<FontLibrary>(kFamily, FC_WEIGHT_BOLD, std::vector<std::string>{kFallbackFamily})),
      shaper_(std::make_unique<Shaper>(*fonts_)) {}

// Defined here because the header only forward declares FontLibrary and Shaper, and unique_ptr
// needs the complete types to delete them.
TextSystem::~TextSystem() = default;

int TextSystem::FontCount() const { return fonts_->FontCount(); }

std::vector<TextSystem::Paragraph> TextSystem::Prepare(std::string_view utf8) {
  std::vector<Paragraph> paragraphs;
  Paragraph current;
  std::vector<uint32_t> ends;  // input offset just past each code point
  uint32_t paragraphStart = 0;
  int previous = -1;
  // Closes the current paragraph and resets the state for the next. The arrays are popped together
  // so that their indices keep matching.
  const auto finish = [&] {
    while (!current.chars.empty() && IsBreakSpace(current.chars.back())) {
      current.chars.pop_back();
      current.bytes.pop_back();
      current.fonts.pop_back();
      ends.pop_back();
    }
    // The end is taken from the last character kept, not from the line break: "ab  " gives bytes
    // 0, 1, 2. With nothing kept it is the paragraph's own start.
    current.bytes.push_back(ends.empty() ? paragraphStart : ends.back());
    current.rightToLeft = ReadsRightToLeft(current.chars);
    paragraphs.push_back(std::move(current));
    current = {};
    ends.clear();
    previous = -1;
  };
  for (size_t pos = 0; pos < utf8.size();) {
    const auto start = static_cast<uint32_t>(pos);
    char32_t cp = NextCodePoint(utf8, pos);
    if (IsLineBreak(cp)) {
      // CR LF is one break; without this step it would add an empty paragraph.
      if (cp == U'\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
      finish();
      paragraphStart = static_cast<uint32_t>(pos);
      continue;
    }
    // Must come before the control test, which would drop the tab and join the words around it.
    if (cp == U'\t') cp = U' ';
    if (IsControl(cp)) continue;
    int font = fonts_->FontFor(cp, previous);
    if (font < 0) {
      // Nothing has it: show the replacement character rather than a box.
      cp = kReplacementChar;
      font = std::max(fonts_->FontFor(cp, -1), 0);
    }
    current.chars.push_back(cp);
    current.bytes.push_back(start);
    current.fonts.push_back(font);
    ends.push_back(static_cast<uint32_t>(pos));
    previous = font;
  }
  // Text ending in a line break gets an empty last paragraph, so "a\n" makes two lines, while
  // empty input makes none.
  if (!utf8.empty()) finish();
  return paragraphs;
}

TextLayout TextSystem::LayoutAt(const std::vector<Paragraph>& paragraphs, const TextStyle& style, int size) {
  TextLayout layout;
  layout.size = size;
  // Font 0 sets the height of every line, so a fallback glyph doesn't change the spacing.
  const FontMetrics metrics = fonts_->Metrics(0, size);
  const float faceHeight = metrics.ascender - metrics.descender;
  layout.lineHeight = faceHeight * style.lineSpacing;
  const bool wrap = style.wrap && style.boxWidth > 0;
  bool splitWord = false;

  std::vector<float> advances;
  std::vector<unsigned char> clusterStart;
  for (const Paragraph& p : paragraphs) {
    const size_t n = p.chars.size();
    const auto shape = [&](size_t begin, size_t end) {
      std::vector<ShapedGlyph> glyphs =
          shaper_->Shape(std::u32string_view(p.chars).substr(begin, end - begin),
                         std::span(p.fonts).subspan(begin, end - begin), p.rightToLeft, static_cast<float>(size));
      // Shape counts clusters from the start of the part it was given; from here on they index the
      // whole paragraph.
      for (ShapedGlyph& g : glyphs) g.cluster += begin;
      return glyphs;
    };
    // Gives the widths that wrapping needs, and serves as the line itself when no break is made.
    const std::vector<ShapedGlyph> whole = shape(0, n);
    std::vector<LineSpan> spans{{0, n, 0}};
    if (wrap && n > 0) {
      advances.assign(n, 0);
      clusterStart.assign(n, 0);
      // A cluster's whole width goes to the code point it is numbered by. Other code points merged
      // into it keep width 0 and no start mark.
      for (const ShapedGlyph& g : whole) {
        advances[g.cluster] += g.advance;
        clusterStart[g.cluster] = 1;
      }
      LineBreaks breaks = BreakLines(p.chars, advances, clusterStart, style.boxWidth);
      spans = std::move(breaks.lines);
      splitWord = splitWord || breaks.splitWord;
    }
    for (const LineSpan& span : spans) {
      // Lines are shaped on their own so that each is reordered by itself.
      const std::vector<ShapedGlyph> shaped = span.begin == 0 && span.end == n ? whole : shape(span.begin, span.end);
      TextLine line;
      line.begin = p.bytes[span.begin];
      line.end = span.end < n ? p.bytes[span.end] : p.bytes.back();
      line.rightToLeft = p.rightToLeft;
      float pen = 0;
      line.glyphs.reserve(shaped.size());
      for (const ShapedGlyph& g : shaped) {
        PlacedGlyph placed;
        placed.glyph = g.glyph;
        placed.font = g.font;
        placed.source = p.bytes[g.cluster];
        placed.x = pen + g.dx;  // the glyph's origin until Place turns it into a quad
        // Shaped offsets point up and layout coordinates down, hence the sign.
        placed.y = -g.dy;
        line.glyphs.push_back(placed);
        pen += g.advance;
      }
      line.width = pen;
      layout.lines.push_back(std::move(line));
    }
  }

  for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
  layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
  // Without a box width, lines are aligned against the widest one.
  const float reference = style.boxWidth > 0 ? style.boxWidth : layout.width;
  float top = 0;
  if (style.boxHeight > 0) {
    // Text taller than its box gets a negative top: 60 pixels in a box of 40 start at -10 and
    // stick out equally at both ends.
    if (style.valign == VAlign::Middle) top = (style.boxHeight - layout.height) / 2;
    if (style.valign == VAlign::Bottom) top = style.boxHeight - layout.height;
  }
  // Extra line spacing is split above and below the face: a face 40 high at spacing 1.5 has lines
  // of 60, with 10 on each side.
  const float halfLeading = (layout.lineHeight - faceHeight) / 2;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    TextLine& line = layout.lines[i];
    if (style.align == HAlign::Center) line.x = (reference - line.width) / 2;
    if (style.align == HAlign::Right) line.x = reference - line.width;
    line.baseline = top + layout.lineHeight * static_cast<float>(i) + halfLeading + metrics.ascender;
    for (PlacedGlyph& g : line.glyphs) {
      g.x += line.x;
      g.y += line.baseline;
    }
  }
  // A cut word counts as not fitting even when the widths are within the box, so best fit goes on
  // to a smaller size.
  layout.fits = !splitWord && (style.boxWidth <= 0 || layout.width <= style.boxWidth + kSlack) &&
                (style.boxHeight <= 0 || layout.height <= style.boxHeight + kSlack);
  return layout;
}

// Replaces each origin with the quad's top left corner, so it must run just once on a layout.
void TextSystem::Place(TextLayout& layout) {
  for (TextLine& line : layout.lines) {
    for (PlacedGlyph& g : line.glyphs) {
      const Bitmap& bitmap = Rasterise(g.font, g.glyph, layout.size);
      g.region = bitmap.region;
      // Whole pixels keep the coverage crisp.
      g.x = std::round(g.x) + static_cast<float>(bitmap.left);
      // top is measured upwards from the baseline: a baseline at 30 and a top of 22 put the quad
      // at y 8.
      g.y = std::round(g.y) - static_cast<float>(bitmap.top);
      g.w = static_cast<float>(bitmap.region.w);
      g.h = static_cast<float>(bitmap.region.h);
    }
  }
}

const TextSystem::Bitmap& TextSystem::Rasterise(int font, uint32_t glyph, int size) {
  // The glyph takes the low 32 bits, the size the next 16 and the font the top 16. Sizes stay
  // within kMaxSize, so they can't run into the font's bits.
  const uint64_t key = (static_cast<uint64_t>(font) << 48) | (static_cast<uint64_t>(size) << 32) | glyph;
  if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;
  Bitmap bitmap;
  FT_Face face = fonts_->Face(font, size);
  if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) == 0 &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    // This bitmap belongs to the face and is overwritten by the next glyph loaded, so its pixels
    // go into the atlas right away.
    const FT_Bitmap& source = face->glyph->bitmap;
    const int w = static_cast<int>(source.width), h = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    if (source.pixel_mode == FT_PIXEL_MODE_GRAY && w > 0 && h > 0) {
      // A negative pitch means rows run bottom up; start from the top one.
      const uint8_t* topRow = source.buffer + (source.pitch < 0 ? (h - 1) * -source.pitch : 0);
      bitmap.region = atlas_.Insert(w, h, topRow, source.pitch);
    } else if (source.pixel_mode == FT_PIXEL_MODE_MONO && w > 0 && h > 0) {
      // One bit per pixel, leftmost in the highest bit, is widened to a byte: x = 10 tests 0x20 in
      // row[1].
      std::vector<uint8_t> gray(static_cast<size_t>(w) * h);
      for (int y = 0; y < h; ++y) {
        const uint8_t* row = source.buffer + (source.pitch < 0 ? (h - 1 - y) * -source.pitch : y * source.pitch);
        for (int x = 0; x < w; ++x) gray[static_cast<size_t>(y) * w + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      }
      bitmap.region = atlas_.Insert(w, h, gray.data(), w);
    }
  }
  // Blank glyphs and failed loads are stored too, with a default region, so they aren't tried
  // again. References into the map survive later insertions.
  return bitmaps_.emplace(key, bitmap).first->second;
}

TextLayout TextSystem::Fit(std::string_view utf8, const TextStyle& style) {
  if (!fonts_->Ready()) return {};
  const std::vector<Paragraph> paragraphs = Prepare(utf8);
  const int size = std::clamp(style.size, 1, kMaxSize);
  TextLayout layout = LayoutAt(paragraphs, style, size);
  if (!style.bestFit || layout.fits || (style.boxWidth <= 0 && style.boxHeight <= 0)) return layout;
  // The largest size in [minSize, size) that fits, else minSize.
  int lo = std::clamp(style.minSize, 1, size), hi = size - 1;
  std::optional<TextLayout> best;
  // Binary search, which relies on smaller sizes fitting whenever a larger one does. For sizes 10
  // to 31 it tries 20 first, then 26 if that fits or 14 if not.
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    TextLayout trial = LayoutAt(paragraphs, style, mid);
    if (trial.fits) {
      best = std::move(trial);
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // When no trial fitted, the smallest size is laid out anyway and fits stays false for the caller
  // to see.
  return best ? std::move(*best) : LayoutAt(paragraphs, style, std::clamp(style.minSize, 1, size));
}

TextLayout TextSystem::Layout(std::string_view utf8, const TextStyle& style) {
  TextLayout layout = Fit(utf8, style);
  // Only the chosen size is rasterised; the trials of best fit put nothing in the atlas.
  Place(layout);
  return layout;
}

TextMetrics TextSystem::Measure(std::string_view utf8, const TextStyle& style) {
  const TextLayout layout = Fit(utf8, style);
  return {layout.size, layout.width, layout.height, static_cast<int>(layout.lines.size()), layout.fits};
}

TextLayout Layout(std::string_view utf8, const TextStyle& style) {
  return Context::Current().Service<TextSystem>().Layout(utf8, style);
}

TextMetrics Measure(std::string_view utf8, const TextStyle& style) {
  return Context::Current().Service<TextSystem>().Measure(utf8, style);
}

}  // namespace engine
