/*
 * Checks how sprites come out of an atlas, first from index text alone and then from files on
 * disk. The parsing tests hand ParseSpriteAtlas a made-up texture id and a size, so they need
 * neither an image nor a Resources service. The loading test writes a PNG and a JSON index,
 * installs Resources on that folder and reads the pixels back from Graphics by the atlas's texture
 * id. The service has to be set before the first load, because the load functions are given only a
 * resource path.
 */
#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/storage/file_system.h"
#include "engine/storage/resources.h"

#include <fstream>

namespace engine {
namespace {

constexpr TextureId kTexture = static_cast<TextureId>(2);

TEST(SpriteAtlas, ReadsTheIndexOfTheArtBuild) {
  const char* json = R"({"name": "common", "width": 256, "height": 128, "sprites": [
    {"name": "panel", "x": 2, "y": 4, "w": 64, "h": 32, "pivot": [0.5, 0], "border": [10, 12, 10, 8], "ppu": 50},
    {"name": "dot", "x": 70, "y": 2, "w": 16, "h": 16}]})";
  auto atlas = ParseSpriteAtlas("common", json, kTexture, {256, 128});
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->Size(), 2u);
  EXPECT_EQ(atlas->begin()->first, "panel") << "sprites keep the index's order";
  const Sprite* panel = atlas->Find("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->texture, kTexture);
  EXPECT_EQ(panel->pivot, glm::vec2(0.5f, 0));
  EXPECT_FLOAT_EQ(panel->pixelsPerUnit, 50);
  // Uv is the pixel rectangle over the texture size: y 4 plus height 32 ends at 36 of 128.
  const UvRect uv = panel->Uv();
  EXPECT_FLOAT_EQ(uv.u0, 2.0f / 256);
  EXPECT_FLOAT_EQ(uv.v0, 4.0f / 128);
  EXPECT_FLOAT_EQ(uv.v1, 36.0f / 128);
  // Drawn at twice its size, the border doubles on screen but not in uv.
  const NineSlice slice = panel->Slice(2);
  EXPECT_EQ(slice.border, glm::vec4(20, 24, 20, 16));
  EXPECT_FLOAT_EQ(slice.uvBorder.y, 12.0f / 128);
  // The index gives "dot" no border, which makes it a plain quad.
  EXPECT_FALSE(atlas->Find("dot")->Sliced());
  EXPECT_EQ(atlas->Find("missing"), nullptr);
}

TEST(SpriteAtlas, RejectsAMalformedIndexWithAWarning) {
  Context context;
  int warnings = 0;
  context.Logger().AddSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  // The inputs fail at different depths: text that is not JSON, sprites that is not a list, and an
  // entry without a rectangle.
  for (const char* json : {"not json", R"({"sprites": 3})", R"({"sprites": [{"name": "a"}]})"})
    EXPECT_FALSE(ParseSpriteAtlas("bad", json, kTexture, {16, 16})) << json;
  EXPECT_EQ(warnings, 3);
}

// A 2 x 1 PNG: one red texel, one blue.
constexpr unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00,
    0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0x00, 0x04, 0xFF, 0x01, 0x07, 0x00, 0x01, 0xFF,
    0xE2, 0x23, 0x9E, 0x59, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(SpriteAtlas, LoadsByResourcePathIntoATexture) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / ("sprite_test_assets_" + std::to_string(getpid()));
  fs::create_directories(root / "Atlas");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded.
  std::ofstream(root / "Atlas" / "tiny.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
  std::ofstream(root / "Atlas" / "tiny.json") << R"({"sprites": [{"name": "blue", "x": 1, "y": 0, "w": 1, "h": 1}]})";

  Context context;
  PosixFileSystem files;
  context.SetService(std::make_unique<Resources>(files, root));
  auto atlas = LoadSpriteAtlas("Atlas/tiny");
  ASSERT_TRUE(atlas);
  const Image* pixels = context.Service<Graphics>().FindTexture(atlas->Texture());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 2);
  // Red is the lowest byte and alpha the highest.
  EXPECT_EQ(pixels->Pixel(1, 0), 0xFFFF0000u) << "blue, opaque";
  EXPECT_EQ(atlas->Find("blue")->Uv().u0, 0.5f);

  EXPECT_FALSE(LoadSpriteAtlas("Atlas/missing"));
  EXPECT_FALSE(LoadSprite("Atlas/missing"));
  // An index lies beside this image, yet LoadSprite gives the full 2 x 1 picture and not the 1 x 1
  // sprite listed there.
  auto sprite = LoadSprite("Atlas/tiny");
  ASSERT_TRUE(sprite) << "a plain image is a sprite of its whole texture";
  EXPECT_EQ(sprite->Size(), glm::vec2(2, 1));
}

}  // namespace
}  // namespace engine
