#include "engine/graphics/text/line_break.h"

#include <gtest/gtest.h>

#include "engine/graphics/text/utf8.h"

namespace engine {
namespace {

// Every character one unit wide and its own cluster, unless `joined` marks
// code points that continue the cluster before them.
std::vector<std::string> Lines(std::string_view utf8, float width, bool* split = nullptr,
                               const std::vector<size_t>& joined = {}) {
  const std::u32string chars = DecodeUtf8(utf8);
  std::vector<float> advances(chars.size(), 1.0f);
  std::vector<unsigned char> starts(chars.size(), 1);
  for (size_t i : joined) advances[i] = 0, starts[i] = 0;
  const LineBreaks breaks = BreakLines(chars, advances, starts, width);
  if (split) *split = breaks.splitWord;
  std::vector<std::string> out;
  for (const LineSpan& line : breaks.lines) {
    out.push_back(EncodeUtf8(std::u32string_view(chars).substr(line.begin, line.end - line.begin)));
    float sum = 0;
    for (size_t i = line.begin; i < line.end; ++i) sum += advances[i];
    EXPECT_FLOAT_EQ(line.width, sum) << out.back();
  }
  return out;
}

using L = std::vector<std::string>;

TEST(LineBreak, WrapsAtSpacesAndAnywhereInTextWithoutSpaces) {
  const struct {
    const char* text;
    float width;
    L lines;
  } cases[] = {
      {"Hello brave new world", 11, {"Hello brave", "new world"}},
      {"Hello brave new world", 100, {"Hello brave new world"}},
      {"one  two", 4, {"one", "two"}},  // the spaces hang, however many
      {"简体中文简体中文", 3, {"简体中", "文简体", "中文"}},
      {"한국어 한국어", 2, {"한국", "어", "한국", "어"}},
      {"ไทยไทย", 4, {"ไทย", "ไทย"}},  // a leading vowel stays with its consonant
      {"Level 十二", 6, {"Level", "十二"}},
      {"中文。中文", 2, {"中", "文。", "中文"}},  // closing punctuation never starts a line
      {"「中文」", 2, {"「中", "文」"}},          // opening punctuation never ends one
      {"", 5, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool split = true;
    EXPECT_EQ(Lines(c.text, c.width, &split), c.lines);
    EXPECT_FALSE(split);
  }
}

TEST(LineBreak, CutsAWordWiderThanTheLineOnlyBetweenClusters) {
  bool split = false;
  EXPECT_EQ(Lines("abcdefgh", 3, &split), (L{"abc", "def", "gh"}));
  EXPECT_TRUE(split);
  // "c" and "d" continue the cluster of "b", which stays whole.
  EXPECT_EQ(Lines("abcdef", 2, &split, {2, 3}), (L{"abcd", "ef"}));
  EXPECT_EQ(Lines("hi abcdefgh", 4, &split), (L{"hi", "abcd", "efgh"}));
}

}  // namespace
}  // namespace engine
