/*
 * Checks how sprite metadata is read from an SVG's root tag, then packs real images into an atlas
 * and compares its pixels with its JSON index. The packing test writes SVGs to a temporary folder,
 * rasterises them with an external tool and hands both files to PackAtlas, which takes pixels from
 * the PNG and metadata from the SVG.
 */
#include "atlas_packer.h"

#include "../../engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace art {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the text is on disk before another
// program reads it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// The attribute lists top, right, bottom, left, and the result is left, bottom, right, top: "10 20
// 30 40" gives {40, 30, 20, 10}. Two numbers mean vertical then horizontal, so "6 12" gives {12,
// 6, 12, 6}. A slice on a child element is ignored.
TEST(SvgMeta, ReadsSliceInCssOrderPivotAndScaleFromTheRootOnly) {
  struct Case {
    const char* svg;
    std::array<float, 4> border;  // left, bottom, right, top
  } cases[] = {
      {R"(<svg data-slice="10 20 30 40" width="4">)", {40, 30, 20, 10}},
      {R"(<svg data-slice="8">)", {8, 8, 8, 8}},
      {R"(<svg data-slice='6 12'>)", {12, 6, 12, 6}},
      {R"(<svg width="4"><g data-slice="9"/></svg>)", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadSvgMeta(c.svg).border, c.border) << c.svg;
  const SpriteMeta meta = ReadSvgMeta(R"(<?xml version="1.0"?><svg data-pivot="0.5 0" data-ppu="64">)");
  EXPECT_EQ(meta.pivot, (std::array<float, 2>{0.5f, 0}));
  EXPECT_EQ(meta.pixelsPerUnit, 64);
}

// Two tiny SVGs through rsvg-convert and the packer, as the build does.
TEST(PackAtlas, PacksTwoRasterisedSvgsWithTheirMetadata) {
  // Without the rasteriser there is nothing to pack, so the test is skipped rather than failed.
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no rsvg-convert";
  const engine::test::TempFolder folder;
  const fs::path& dir = folder.Path();
  Write(dir / "red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="8" data-slice="2 3 2 3">
    <rect width="12" height="8" fill="#FF0000"/></svg>)");
  Write(dir / "blue.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="6" data-pivot="0.5 0">
    <rect width="6" height="6" fill="#0000FF"/></svg>)");
  std::vector<SpriteInput> inputs;
  for (const char* name : {"red", "blue"}) {
    const fs::path svg = dir / (std::string(name) + ".svg"), png = dir / (std::string(name) + ".png");
    const std::string command = "rsvg-convert --format=png --output=" + png.string() + " " + svg.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    inputs.push_back({name, png, svg});
  }
  // The test doesn't create the Atlas folder itself.
  const fs::path atlasPng = dir / "Atlas" / "tiny.png", atlasJson = dir / "Atlas" / "tiny.json";
  // An empty result means success; otherwise it holds the error.
  ASSERT_EQ(PackAtlas("tiny", inputs, {.padding = 2}, atlasPng, atlasJson), std::nullopt);

  std::ifstream in(atlasJson);
  const auto index = nlohmann::json::parse(in);
  ASSERT_EQ(index["sprites"].size(), 2u);
  EXPECT_EQ(index["sprites"][0]["name"], "blue") << "sorted by name";
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels, which the pixel arithmetic below relies on whatever
  // the PNG stores.
  stbi_uc* pixels = stbi_load(atlasPng.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(index["width"], w);
  for (const auto& s : index["sprites"]) {
    const int x = s["x"], y = s["y"], sw = s["w"], sh = s["h"];
    ASSERT_LE(x + sw, w);
    ASSERT_LE(y + sh, h);
    // The sprite's texels are where the index says, and its edge is
    // repeated into the padding.
    const bool red = s["name"] == "red";
    // Two opposite corners inside the sprite, then one texel to its left and one diagonally past
    // its bottom right. The outer two lie in the 2-texel padding and must repeat the edge colour.
    for (auto [px, py] : {std::pair{x, y}, {x + sw - 1, y + sh - 1}, {x - 1, y}, {x + sw, y + sh}}) {
      const stbi_uc* p = pixels + (static_cast<size_t>(py) * w + px) * 4;
      EXPECT_EQ(p[0], red ? 255 : 0) << s["name"] << " at " << px << "," << py;
      EXPECT_EQ(p[2], red ? 0 : 255) << s["name"] << " at " << px << "," << py;
    }
  }
  stbi_image_free(pixels);
  EXPECT_EQ(index["sprites"][1]["w"], 12);
  // Red's slice "2 3 2 3" after reordering: left 3, bottom 2, right 3, top 2.
  EXPECT_EQ(index["sprites"][1]["border"], nlohmann::json::array({3, 2, 3, 2}));
  EXPECT_EQ(index["sprites"][0]["pivot"], nlohmann::json::array({0.5, 0}));

  // A sprite larger than the largest atlas is an error, not a bad atlas.
  EXPECT_TRUE(PackAtlas("tiny", inputs, {.padding = 2, .maxSize = 8}, atlasPng, atlasJson).has_value());
  // An input whose files don't exist must also come back as an error.
  EXPECT_TRUE(PackAtlas("tiny", {{"gone", dir / "missing.png", dir / "missing.svg"}}, {}, atlasPng, atlasJson));
}

}  // namespace
}  // namespace art
