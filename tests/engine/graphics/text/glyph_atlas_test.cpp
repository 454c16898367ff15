/*
 * Checks that GlyphAtlas keeps bitmaps apart on its pages, marks a changed page and refuses what
 * it cannot place. Insert answers with a region, and page -1 in it means there is none, so a
 * caller must test the page before using it as an index.
 */
#include "engine/graphics/text/glyph_atlas.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::vector<uint8_t> Solid(int w, int h, uint8_t value) {
  return std::vector<uint8_t>(static_cast<size_t>(w) * h, value);
}

TEST(GlyphAtlas, PacksBitmapsApartAndOpensANewPageWhenFull) {
  GlyphAtlas atlas(32, 1);
  std::vector<GlyphRegion> regions;
  for (int i = 0; i < 12; ++i) {
    // The values 1 to 12 differ from one another and from zero, so an overlap or a texel left
    // blank would show when the pages are read back.
    const auto pixels = Solid(9, 9, static_cast<uint8_t>(i + 1));
    regions.push_back(atlas.Insert(9, 9, pixels.data(), 9));
  }
  ASSERT_GT(atlas.PageCount(), 1);  // 11 x 11 with padding: nine a page at most
  for (size_t i = 0; i < regions.size(); ++i) {
    const GlyphRegion& r = regions[i];
    ASSERT_GE(r.page, 0);
    EXPECT_GE(r.x, 1);
    EXPECT_LE(r.x + r.w, 31);
    EXPECT_LE(r.y + r.h, 31);
    // Each bitmap reads back whole, so none was overwritten by a later one.
    const GlyphPage& page = atlas.Page(r.page);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) ASSERT_EQ(page.pixels[(r.y + y) * page.width + r.x + x], i + 1) << "bitmap " << i;
  }
}

TEST(GlyphAtlas, EveryChangeRaisesThePageVersion) {
  GlyphAtlas atlas(64, 1);
  const auto pixels = Solid(4, 4, 200);
  atlas.Insert(4, 4, pixels.data(), 4);
  const uint64_t before = atlas.Page(0).version;
  atlas.Insert(4, 4, pixels.data(), 4);
  EXPECT_GT(atlas.Page(0).version, before);
}

TEST(GlyphAtlas, EmptyAndOversizedBitmapsGetNoRegion) {
  GlyphAtlas atlas(16, 1);
  const auto big = Solid(15, 15, 1);
  EXPECT_EQ(atlas.Insert(0, 5, nullptr, 0).page, -1);
  EXPECT_EQ(atlas.Insert(15, 15, big.data(), 15).page, -1);  // 17 with padding
  // A refused bitmap must not leave an empty page behind.
  EXPECT_EQ(atlas.PageCount(), 0);
}

}  // namespace
}  // namespace engine
