#include "engine/graphics/text/line_break.h"

#include <algorithm>

namespace engine {

namespace {

bool In(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

// Room for rounding in the advances.
constexpr float kSlack = 0.01f;

}  // namespace

bool IsBreakSpace(char32_t cp) {
  return cp == U' ' || cp == 0x1680 || In(cp, 0x2000, 0x2006) || In(cp, 0x2008, 0x200A) || cp == 0x205F ||
         cp == 0x3000 || cp == 0x200B;
}

bool BreaksAnywhere(char32_t cp) {
  return In(cp, 0x0E00, 0x0EFF)        // Thai, Lao
         || In(cp, 0x1000, 0x109F)     // Myanmar
         || In(cp, 0x1100, 0x11FF)     // Hangul Jamo
         || In(cp, 0x1780, 0x17FF)     // Khmer
         || In(cp, 0x2E80, 0x2FFF)     // CJK radicals
         || In(cp, 0x3001, 0x303F)     // CJK symbols and punctuation
         || In(cp, 0x3040, 0x31FF)     // Kana, Bopomofo, Hangul compatibility Jamo
         || In(cp, 0x3200, 0x4DBF)     // enclosed CJK, compatibility, extension A
         || In(cp, 0x4E00, 0x9FFF)     // unified ideographs
         || In(cp, 0xA960, 0xA97F)     // Hangul Jamo extended A
         || In(cp, 0xAC00, 0xD7FF)     // Hangul syllables and Jamo extended B
         || In(cp, 0xF900, 0xFAFF)     // compatibility ideographs
         || In(cp, 0xFF00, 0xFFEF)     // fullwidth and halfwidth forms
         || In(cp, 0x20000, 0x3FFFF);  // supplementary ideographs
}

bool NoBreakBefore(char32_t cp) {
  static constexpr std::u32string_view kClosing =
      U"!),.:;?]}\u00BB\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015"
      U"\u3017\u301F\u30FC\u3005\u309D\u309E\u30FD\u30FE\uFF01\uFF09\uFF0C\uFF0E\uFF1A"
      U"\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64\u3041\u3043\u3045\u3047\u3049"
      U"\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5"
      U"\u30E7\u30EE\u30F5\u30F6";
  return kClosing.find(cp) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t cp) {
  static constexpr std::u32string_view kOpening =
      U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u301D\uFF08\uFF3B"
      U"\uFF5B\uFF5F\uFF62";
  return kOpening.find(cp) != std::u32string_view::npos || In(cp, 0x0E40, 0x0E44) || In(cp, 0x0EC0, 0x0EC4);
}

namespace {

// A break may fall before code point i.
bool CanBreakBefore(std::u32string_view chars, std::span<const unsigned char> clusterStart, size_t i) {
  if (i == 0 || i >= chars.size() || !clusterStart[i]) return false;
  const char32_t before = chars[i - 1], after = chars[i];
  if (IsBreakSpace(after)) return false;
  if (IsBreakSpace(before)) return true;
  if (!BreaksAnywhere(before) && !BreaksAnywhere(after)) return false;
  return !NoBreakBefore(after) && !NoBreakAfter(before);
}

}  // namespace

LineBreaks BreakLines(std::u32string_view chars, std::span<const float> advances,
                      std::span<const unsigned char> clusterStart, float maxWidth) {
  LineBreaks result;
  const size_t n = chars.size();
  const auto sum = [&](size_t a, size_t b) {
    float w = 0;
    for (size_t i = a; i < b; ++i) w += advances[i];
    return w;
  };

  LineSpan line;           // the line being filled; empty while end == begin
  float pendingSpace = 0;  // trailing spaces of the line so far
  bool lineEmpty = true;
  const auto close = [&](size_t nextBegin) {
    result.lines.push_back(line);
    line = {nextBegin, nextBegin, 0};
    pendingSpace = 0;
    lineEmpty = true;
  };

  for (size_t pos = 0; pos < n;) {
    size_t segEnd = pos + 1;
    while (segEnd < n && !CanBreakBefore(chars, clusterStart, segEnd)) ++segEnd;
    size_t contentEnd = segEnd;
    while (contentEnd > pos && IsBreakSpace(chars[contentEnd - 1])) --contentEnd;
    const float content = sum(pos, contentEnd);
    const float spaces = sum(contentEnd, segEnd);

    if (!lineEmpty && line.width + pendingSpace + content > maxWidth + kSlack) close(pos);

    if (lineEmpty && content > maxWidth + kSlack) {
      // A word wider than a line: cut it between clusters, at least one a line.
      result.splitWord = true;
      size_t start = pos;
      float width = 0;
      for (size_t i = pos; i < contentEnd; ++i) {
        if (i > start && clusterStart[i] && width + advances[i] > maxWidth + kSlack) {
          line = {start, i, width};
          close(i);
          start = i;
          width = 0;
        }
        width += advances[i];
      }
      line = {start, contentEnd, width};
    } else {
      line.width += pendingSpace + content;
      line.end = contentEnd;
    }
    lineEmpty = false;
    pendingSpace = spaces;
    pos = segEnd;
  }
  result.lines.push_back(line);
  return result;
}

}  // namespace engine
