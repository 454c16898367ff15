/*
 * Checks text layout from a string and a style to placed glyphs: font fallback, reading direction,
 * wrapping, shrinking, alignment and caching. Layout and Measure are free functions without a
 * context argument, so a Context must be alive whenever they are called. Both report the same
 * sizes, but Layout also gives glyphs their regions in the atlas pages of TextSystem. Expected
 * widths mostly come from Measure, which keeps the tests independent of the exact metrics of the
 * fonts.
 */
#include "engine/graphics/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/context.h"
#include "engine/graphics/text/text_system.h"

namespace engine {
namespace {

// The language list of the settings screen, each in its own script.
const char* const kLanguageNames[] = {"English",    "简体中文", "Español", "Português",        "日本語",     "한국어",
                                      "Français",   "Italiano", "Deutsch", "Русский",          "Tiếng Việt", "العربية",
                                      "Nederlands", "Suomi",    "हिन्दी",   "Bahasa Indonesia", "Norsk",      "Svenska",
                                      "ไทย",        "Türkçe",   "繁體中文"};

// The line's begin and end are byte offsets into the UTF-8 source, so this must be given the same
// text that was laid out.
std::string LineText(std::string_view text, const TextLine& line) {
  return std::string(text.substr(line.begin, line.end - line.begin));
}

std::vector<std::string> LineTexts(std::string_view text, const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& line : layout.lines) out.push_back(LineText(text, line));
  return out;
}

TEST(TextLayout, EveryLanguageNameShapesWithoutAnEmptyBox) {
  Context context;
  for (const char* name : kLanguageNames) {
    SCOPED_TRACE(name);
    const TextLayout layout = Layout(name, {.size = 32});
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& glyphs = layout.lines[0].glyphs;
    ASSERT_FALSE(glyphs.empty());
    int drawn = 0;
    for (const PlacedGlyph& g : glyphs) {
      // Glyph 0 is what a font gives for a character it lacks, so none may remain once fallback
      // has run.
      EXPECT_NE(g.glyph, 0u) << "empty box at byte " << g.source;
      // A negative page marks a glyph without a bitmap, as a space has, so it does not count as
      // drawn.
      if (g.region.page >= 0) ++drawn;
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(layout.width, 0);
  }
}

TEST(TextLayout, OpensAFallbackFontOnlyForCharactersTheMainFaceLacks) {
  Context context;
  auto& text = context.Service<TextSystem>();
  // Measuring has to shape the text, which is enough to open a font, so the counts need no Layout
  // call.
  Measure("English, Español, Türkçe, Tiếng Việt", {.size = 30});
  EXPECT_EQ(text.FontCount(), 1);
  Measure("日本語", {.size = 30});
  EXPECT_EQ(text.FontCount(), 2);
  Measure("한국어 繁體中文", {.size = 30});  // the same face covers Hangul and Han
  EXPECT_EQ(text.FontCount(), 2);
}

TEST(TextLayout, ArabicReadsRightToLeftAndLatinLeftToRight) {
  Context context;
  for (const auto& [text, rtl] : {std::pair{"العربية", true}, std::pair{"English", false}}) {
    SCOPED_TRACE(text);
    // The line is copied here, so it outlives the temporary layout it comes from.
    const TextLine line = Layout(text, {.size = 32}).lines.at(0);
    EXPECT_EQ(line.rightToLeft, rtl);
    // The first character in reading order is drawn rightmost for Arabic.
    const auto first =
        std::find_if(line.glyphs.begin(), line.glyphs.end(), [](const PlacedGlyph& g) { return g.source == 0; });
    ASSERT_NE(first, line.glyphs.end());
    const bool rightmost =
        std::all_of(line.glyphs.begin(), line.glyphs.end(), [&](const PlacedGlyph& g) { return g.x <= first->x; });
    const bool leftmost =
        std::all_of(line.glyphs.begin(), line.glyphs.end(), [&](const PlacedGlyph& g) { return g.x >= first->x; });
    EXPECT_EQ(rightmost, rtl);
    EXPECT_EQ(leftmost, !rtl);
  }
  // Joined Arabic takes contextual forms: the same letter shapes differently
  // alone and in the middle of a word.
  const TextLayout alone = Layout("ع", {.size = 32});
  const TextLayout joined = Layout("بعب", {.size = 32});
  // The source field is a byte offset. These Arabic letters take two bytes each in UTF-8, so the
  // middle one of the three starts at byte 2.
  const auto middle = std::find_if(joined.lines[0].glyphs.begin(), joined.lines[0].glyphs.end(),
                                   [](const PlacedGlyph& g) { return g.source == 2; });
  ASSERT_NE(middle, joined.lines[0].glyphs.end());
  EXPECT_NE(middle->glyph, alone.lines[0].glyphs[0].glyph);
}

TEST(TextLayout, WrapsWithinTheBoxAtSpacesAndBetweenCjkCharacters) {
  Context context;
  const float word = Measure("Collect", {.size = 32}).width;
  // The space is what remains of two words set side by side after taking away twice the width of
  // one.
  const float space = Measure("Collect Collect", {.size = 32}).width - 2 * word;
  const float han = Measure("中", {.size = 32}).width;
  // The boxes are a pixel wider than the text meant to fill a line, so rounding cannot push the
  // last word out. Two words, a space and one pixel hold two words but not a third; three Han
  // characters and one pixel split eight characters into 3, 3 and 2.
  const struct {
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Collect Collect Collect", 2 * word + space + 1, {"Collect Collect", "Collect"}},
      {"Collect Collect Collect", word + 1, {"Collect", "Collect", "Collect"}},
      {"简体中文繁體中文", 3 * han + 1, {"简体中", "文繁體", "中文"}},
      {"First\nSecond", 1000, {"First", "Second"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = Layout(c.text, {.size = 32, .boxWidth = c.width, .wrap = true});
    // The space or newline at a break belongs to neither line, so it is missing from the expected
    // texts.
    EXPECT_EQ(LineTexts(c.text, layout), c.lines);
    EXPECT_LE(layout.width, c.width);
    EXPECT_TRUE(layout.fits);
    for (size_t i = 1; i < layout.lines.size(); ++i)
      EXPECT_NEAR(layout.lines[i].baseline - layout.lines[i - 1].baseline, layout.lineHeight, 1e-3);
  }
  // Without wrapping a long line runs past the box and says so.
  const TextLayout overflow = Layout("Collect Collect", {.size = 32, .boxWidth = word});
  EXPECT_EQ(overflow.lines.size(), 1u);
  EXPECT_FALSE(overflow.fits);
}

TEST(TextLayout, BestFitShrinksALongWordUntilItFits) {
  Context context;
  const std::string word = "Congratulations";
  const float natural = Measure(word, {.size = 64}).width;
  // At size 64 the word needs twice the width of the box, so roughly half the size should fit.
  // Wrapping is on, so a word cut in two has to count as not fitting; otherwise the search could
  // stop at a larger size with the word spread over two lines.
  const TextStyle style{
      .size = 64, .boxWidth = natural / 2, .boxHeight = 100, .wrap = true, .bestFit = true, .minSize = 12};
  const TextLayout layout = Layout(word, style);
  EXPECT_LT(layout.size, 64);
  EXPECT_GE(layout.size, 28);  // about half, not the minimum
  EXPECT_TRUE(layout.fits);
  ASSERT_EQ(layout.lines.size(), 1u);  // shrunk, not cut
  EXPECT_LE(layout.width, style.boxWidth);
  // One pixel more would not have fitted.
  EXPECT_GT(Measure(word, {.size = layout.size + 1}).width, style.boxWidth);

  // Text that fits keeps its size; text that cannot fit stops at the minimum.
  EXPECT_EQ(Layout("Go", style).size, 64);
  // No box height is set here, and 20 pixels are too narrow for the whole word even at the minimum
  // size.
  const TextLayout tiny = Layout(word, {.size = 64, .boxWidth = 20, .wrap = true, .bestFit = true, .minSize = 12});
  EXPECT_EQ(tiny.size, 12);
  EXPECT_FALSE(tiny.fits);
  EXPECT_GT(tiny.lines.size(), 1u);  // cut as a last resort
}

TEST(TextLayout, AlignsLinesInTheBox) {
  Context context;
  const struct {
    HAlign align;
    VAlign valign;
    float x;  // where the line starts, as a share of the free width
    float y;  // where the text starts, as a share of the free height
  } cases[] = {
      {HAlign::Left, VAlign::Top, 0, 0},
      {HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
      {HAlign::Right, VAlign::Bottom, 1, 1},
  };
  const TextStyle box{.size = 40, .boxWidth = 400, .boxHeight = 200};
  // The baseline under the default alignment is the reference for the shifts below, so the first
  // case also shows that the default is Top.
  const float topBaseline = Layout("Level 12", box).lines.at(0).baseline;
  for (const auto& c : cases) {
    TextStyle style = box;
    style.align = c.align;
    style.valign = c.valign;
    const TextLayout layout = Layout("Level 12", style);
    const TextLine& line = layout.lines.at(0);
    EXPECT_NEAR(line.x, (400 - line.width) * c.x, 1e-3);
    // Baselines grow downwards: Middle moves the text down by half of the free height and Bottom
    // by all of it.
    EXPECT_NEAR(line.baseline - topBaseline, (200 - layout.height) * c.y, 1e-3);
    // The glyphs stay inside the box.
    for (const PlacedGlyph& g : line.glyphs) {
      if (g.region.page < 0) continue;
      // Glyph positions count from the box's top left corner, with one pixel of slack at the
      // edges.
      EXPECT_GE(g.x, -1);
      EXPECT_LE(g.x + g.w, 401);
      EXPECT_GE(g.y, -1);
      EXPECT_LE(g.y + g.h, 201);
    }
  }
}

TEST(TextLayout, MalformedTextDrawsReplacementCharacters) {
  Context context;
  for (std::string bad : {"a\x80z", "\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    const TextLayout layout = Layout(bad, {.size = 24});
    ASSERT_EQ(layout.lines.size(), 1u);
    // Some opened font must contain U+FFFD itself, or the replacement would end up as glyph 0.
    for (const PlacedGlyph& g : layout.lines[0].glyphs) EXPECT_NE(g.glyph, 0u);
    EXPECT_GT(layout.width, 0);
  }
}

TEST(TextLayout, MeasuringIsStableAndMatchesLayout) {
  const std::string text = "Tiếng Việt العربية 日本語 हिन्दी";
  const TextStyle style{.size = 36, .boxWidth = 250, .wrap = true};
  // Declared outside the block so that the numbers outlive the first context and can be compared
  // with those of a new one.
  TextMetrics first;
  {
    Context context;
    first = Measure(text, style);
    // Whatever was drawn in between (fallback fonts opened, atlas filled)
    // changes nothing.
    for (const char* name : kLanguageNames) Layout(name, {.size = 20});
    const TextMetrics again = Measure(text, style);
    // The floats are compared exactly: a width may not depend on which fonts were opened earlier
    // or in what order.
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    const TextLayout layout = Layout(text, style);
    EXPECT_EQ(layout.width, first.width);
    EXPECT_EQ(layout.height, first.height);
    EXPECT_EQ(static_cast<int>(layout.lines.size()), first.lineCount);
  }
  Context relaunched;
  const TextMetrics fresh = Measure(text, style);
  EXPECT_EQ(fresh.width, first.width);
  EXPECT_EQ(fresh.height, first.height);
}

TEST(TextLayout, GlyphsAreRasterisedOnceAndMeasuringDrawsNothing) {
  Context context;
  auto& text = context.Service<TextSystem>();
  Measure("Settings", {.size = 30});
  // Pages open when a bitmap needs one, so a count of zero shows that measuring rasterised
  // nothing.
  EXPECT_EQ(text.PageCount(), 0);
  Layout("Settings", {.size = 30});
  // This stops the test on failure, because the next line reads page 0.
  ASSERT_EQ(text.PageCount(), 1);
  const uint64_t version = text.Page(0).version;
  Layout("Settings", {.size = 30});
  EXPECT_EQ(text.Page(0).version, version);
  Layout("Settings", {.size = 31});  // another size is another bitmap
  EXPECT_GT(text.Page(0).version, version);
}

TEST(TextLayout, EmptyTextAndBlankLinesHaveNoGlyphs) {
  Context context;
  // Empty text gives no line at all here, whereas BreakLines returns one empty line for it.
  EXPECT_TRUE(Layout("", {.size = 30}).lines.empty());
  const TextLayout blank = Layout("a\n\nb  ", {.size = 30});
  ASSERT_EQ(blank.lines.size(), 3u);
  EXPECT_TRUE(blank.lines[1].glyphs.empty());
  // The blank line in the middle still takes up a full line height.
  EXPECT_NEAR(blank.height, 3 * blank.lineHeight, 1e-3);
  // The "b" is byte 3 of the source, so its line spans 3 to 4 and the two spaces after it lie
  // outside.
  EXPECT_EQ(LineText("a\n\nb  ", blank.lines[2]), "b");  // trailing spaces left out
}

}  // namespace
}  // namespace engine
