// Draws sample lines into a grayscale PNG in the temporary folder, for a
// developer to look at: Arabic joined, Devanagari with its headline, Thai
// marks over their consonants, CJK and Hangul present.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/context.h"
#include "engine/graphics/text/text_system.h"

namespace engine {
namespace {

struct Picture {
  int width, height;
  std::vector<uint8_t> pixels;
};

// Copies each glyph's coverage from its atlas page to its quad, offset by (ox, oy).
// Returns how many glyph texels fell outside the picture.
int Draw(Picture& picture, const TextSystem& text, const TextLayout& layout, int ox, int oy) {
  int outside = 0;
  for (const TextLine& line : layout.lines) {
    for (const PlacedGlyph& g : line.glyphs) {
      if (g.region.page < 0) continue;
      const GlyphPage& page = text.Page(g.region.page);
      for (int y = 0; y < g.region.h; ++y) {
        for (int x = 0; x < g.region.w; ++x) {
          const int px = ox + static_cast<int>(g.x) + x, py = oy + static_cast<int>(g.y) + y;
          const uint8_t value = page.pixels[(g.region.y + y) * page.width + g.region.x + x];
          if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) {
            outside += value > 0;
            continue;
          }
          uint8_t& out = picture.pixels[py * picture.width + px];
          out = std::max(out, value);
        }
      }
    }
  }
  return outside;
}

TEST(TextPicture, SampleLinesLandInsideTheirBoxes) {
  Context context;
  auto& text = context.Service<TextSystem>();
  const char* const lines[] = {
      "Tumblecomb: Well done! +10",
      "Español Türkçe Tiếng Việt Русский",
      "العربية  हिन्दी  ไทย  สวัสดี",
      "简体中文 日本語 한국어 繁體中文",
  };
  Picture picture{900, 0, {}};
  std::vector<TextLayout> layouts;
  // The smallest size the game uses, then a heading size.
  layouts.push_back(Layout("Collect x30 · Level 12 · 2d 5h · 领取 · 받기 · استلم · รับ", {.size = 24, .boxWidth = 880}));
  for (const char* line : lines) {
    layouts.push_back(Layout(line, {.size = 48, .boxWidth = 880, .align = HAlign::Center}));
  }
  for (const TextLayout& layout : layouts) picture.height += static_cast<int>(std::ceil(layout.height)) + 10;
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  int y = 5;
  for (const TextLayout& layout : layouts) {
    EXPECT_EQ(Draw(picture, text, layout, 10, y), 0);
    y += static_cast<int>(std::ceil(layout.height)) + 10;
  }
  EXPECT_GT(std::count_if(picture.pixels.begin(), picture.pixels.end(), [](uint8_t v) { return v > 128; }), 1000);
  const auto path = std::filesystem::temp_directory_path() / "tumblecomb_text.png";
  ASSERT_TRUE(stbi_write_png(path.c_str(), picture.width, picture.height, 1, picture.pixels.data(), picture.width));
  RecordProperty("picture", path.string());
}

}  // namespace
}  // namespace engine
