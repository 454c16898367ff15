// Where a paragraph may wrap, and greedy filling of lines. Plain functions
// over code points and advances, so they can be checked without fonts.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Spaces hang at the end of a line: a break may come after them, never
// before, and they do not count towards the line's width.
bool IsBreakSpace(char32_t cp);
// Scripts written without spaces between words (Han, Kana, Hangul, Thai,
// Lao, Khmer, Myanmar, fullwidth forms): a line may break before or after
// any of their characters.
bool BreaksAnywhere(char32_t cp);
// Closing punctuation that must not start a line, and opening punctuation
// (and Thai leading vowels) that must not end one.
bool NoBreakBefore(char32_t cp);
bool NoBreakAfter(char32_t cp);

// A line of a paragraph: code points [begin, end), trailing spaces left out
// (the next line starts after them); width in the advances' unit.
struct LineSpan {
  size_t begin = 0;
  size_t end = 0;
  float width = 0;
};

struct LineBreaks {
  std::vector<LineSpan> lines;
  // A word wider than the line had to be split between two clusters.
  bool splitWord = false;
};

// Fills lines of at most `maxWidth` greedily. `advances[i]` is the advance
// of the cluster that starts at code point i (0 for code points inside a
// cluster); `clusterStart[i]` is nonzero where a cluster starts, and a break
// only ever falls there. A paragraph always gives at least one line.
LineBreaks BreakLines(std::u32string_view chars, std::span<const float> advances,
                      std::span<const unsigned char> clusterStart, float maxWidth);

}  // namespace engine
