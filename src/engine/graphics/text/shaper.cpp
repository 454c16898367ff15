/*
 * Shapes text into positioned glyphs through raqm and caches the result. Shape asks Lookup for the
 * glyphs at one reference size and scales a copy to the wanted size, so a text is shaped once for
 * all sizes. Lookup calls Run only when neither cache generation holds the text. `fonts` needs a
 * valid font number for each code point.
 */
#include "engine/graphics/text/shaper.h"

#include <raqm.h>

#include <algorithm>
#include <utility>

#include "engine/graphics/text/font_library.h"

namespace engine {

std::vector<ShapedGlyph> Shaper::Run(std::u32string_view chars, std::span<const int> fonts, bool rightToLeft) {
  std::vector<ShapedGlyph> out;
  if (chars.empty()) return out;
  const std::vector<uint32_t> text(chars.begin(), chars.end());
  raqm_t* rq = raqm_create();
  if (!rq) return out;
  raqm_set_text(rq, text.data(), text.size());
  raqm_set_par_direction(rq, rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
  // Neighbouring code points with the same font are set as one range: fonts 0, 0, 2, 0 make three.
  // All ranges use the reference size, so a face that appears twice keeps one size through layout.
  for (size_t run = 0; run < chars.size();) {
    size_t end = run + 1;
    while (end < chars.size() && fonts[end] == fonts[run]) ++end;
    raqm_set_freetype_face_range(rq, fonts_.Face(fonts[run], kReferenceSize), run, end - run);
    run = end;
  }
  // Unhinted outlines, so that positions scale evenly; invisible characters
  // (joiners, soft hyphens) leave no glyph.
  raqm_set_freetype_load_flags(rq, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
  raqm_set_invisible_glyph(rq, -1);
  size_t count = 0;
  const raqm_glyph_t* glyphs = raqm_layout(rq) ? raqm_get_glyphs(rq, &count) : nullptr;
  out.reserve(count);
  for (size_t i = 0; glyphs && i < count; ++i) {
    const raqm_glyph_t& g = glyphs[i];
    ShapedGlyph s;
    s.glyph = g.index;
    // A face the library doesn't know counts as the main font.
    s.font = std::max(fonts_.FontOfFace(g.ftface), 0);
    s.cluster = std::min<size_t>(g.cluster, chars.size() - 1);
    // Positions come in 64ths of a pixel: 640 is 10 pixels.
    s.advance = static_cast<float>(g.x_advance) / 64.0f;
    s.dx = static_cast<float>(g.x_offset) / 64.0f;
    s.dy = static_cast<float>(g.y_offset) / 64.0f;
    out.push_back(s);
  }
  raqm_destroy(rq);
  return out;
}

const std::vector<ShapedGlyph>& Shaper::Lookup(std::u32string_view chars, std::span<const int> fonts,
                                               bool rightToLeft) {
  // The key starts with the direction and pairs each character with its font, so the same text in
  // other fonts or the other direction is kept apart.
  key_.clear();
  key_.push_back(rightToLeft ? U'R' : U'L');
  for (size_t i = 0; i < chars.size(); ++i) {
    key_.push_back(chars[i]);
    key_.push_back(static_cast<char32_t>(fonts[i]));
  }
  if (auto it = recent_.find(key_); it != recent_.end()) return it->second;
  std::vector<ShapedGlyph> shaped;
  if (auto it = older_.find(key_); it != older_.end()) {
    // Taken out of the older generation before the swap below can discard it; a text still in use
    // thus moves to the recent one.
    shaped = std::move(it->second);
    older_.erase(it);
  } else {
    shaped = Run(chars, fonts, rightToLeft);
  }
  // A full recent generation becomes the older one, and the former older one is dropped, which
  // bounds the cache to two generations.
  if (recent_.size() >= kGeneration) older_ = std::exchange(recent_, {});
  return recent_.emplace(key_, std::move(shaped)).first->second;
}

std::vector<ShapedGlyph> Shaper::Shape(std::u32string_view chars, std::span<const int> fonts, bool rightToLeft,
                                       float pixels) {
  // A copy, so scaling never alters the cached glyphs. At half the reference size an advance of 10
  // becomes 5.
  std::vector<ShapedGlyph> out = Lookup(chars, fonts, rightToLeft);
  const float scale = pixels / static_cast<float>(kReferenceSize);
  for (ShapedGlyph& g : out) {
    g.advance *= scale;
    g.dx *= scale;
    g.dy *= scale;
  }
  return out;
}

}  // namespace engine
