// The art's half-size copies: loaded in place of the files while the screen
// wants them, measured as the full-size art, and swapped when that changes.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "../storage/temp_folder.h"
#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/image_prefetch.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/storage/file_system.h"
#include "engine/storage/resources.h"

namespace engine {
namespace {

// A PNG of one colour.
std::string Png(int width, int height, uint32_t rgba) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, rgba);
  std::string out;
  stbi_write_png_to_func(
      [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size); },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0xFFFF0000;

class HalfSizeArt : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("root/Atlas/a.png", Png(4, 2, kRed));
    assets.Write("root/Atlas/a.half.png", Png(2, 1, kBlue));
    assets.Write("root/Atlas/a.json", R"({"sprites": [{"name": "right", "x": 2, "y": 0, "w": 2, "h": 2}]})");
    assets.Write("root/Images/p.png", Png(4, 4, kRed));
    assets.Write("root/Images/p.half.png", Png(2, 2, kBlue));
    // A modder's picture without a copy of its own.
    assets.Write("mods/Images/p.png", Png(6, 6, kRed));
    context.SetService(std::make_unique<Resources>(files, assets / "root", assets / "mods"));
  }
  test::TempFolder assets;
  PosixFileSystem files;
  Context context;
};

TEST_F(HalfSizeArt, TakesTheCopyBesideTheFileWhileOnAndMeasuresItsSpritesAsTheFullArt) {
  int scale = 0;
  std::optional<Image> full = LoadImage("Atlas/a", &scale);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->width, 4);
  EXPECT_EQ(scale, 1);

  SetHalfSizeArt(true);
  std::optional<Image> half = LoadImage("Atlas/a", &scale);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width, 2);
  EXPECT_EQ(half->Pixel(0, 0), kBlue);
  EXPECT_EQ(scale, 2);

  std::optional<SpriteAtlas> atlas = LoadSpriteAtlas("Atlas/a");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->TextureSize(), glm::ivec2(4, 2));
  EXPECT_EQ(atlas->Find("right")->Uv().u0, 0.5f) << "the index's texels are the full art's";
  EXPECT_EQ(context.Service<Graphics>().FindTexture(atlas->Texture())->width, 2);

  // The override has no copy: its own file, not the shipped copy.
  std::optional<Sprite> picture = LoadSprite("Images/p");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Size(), glm::vec2(6, 6));
  EXPECT_EQ(context.Service<Graphics>().FindTexture(picture->texture)->width, 6);
}

TEST_F(HalfSizeArt, APrefetchDecodesTheCopyThatLoadingTakes) {
  SetHalfSizeArt(true);
  ASSERT_TRUE(PrefetchImage("Atlas/a"));
  auto* prefetch = context.FindService<ImagePrefetch>();
  ASSERT_NE(prefetch, nullptr);
  EXPECT_TRUE(prefetch->Has("Atlas/a.half"));
  std::optional<Image> image = LoadImage("Atlas/a");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_FALSE(prefetch->Has("Atlas/a.half")) << "taken, not decoded twice";
}

TEST_F(HalfSizeArt, ChangingItLoadsEachTextureAgainAtTheNewSizeWhenNextDrawn) {
  Graphics& graphics = context.Service<Graphics>();
  std::optional<SpriteAtlas> atlas = LoadSpriteAtlas("Atlas/a");
  ASSERT_TRUE(atlas);
  const TextureId texture = atlas->Texture();
  auto drawAFrame = [&] {
    graphics.Frame().AddQuad(texture, {0, 0, 4, 2}, atlas->Find("right")->Uv(), PackColor({1, 1, 1, 1}));
    graphics.Submit();
  };
  drawAFrame();
  EXPECT_EQ(graphics.FindTexture(texture)->width, 4);

  SetHalfSizeArt(true);
  EXPECT_EQ(graphics.ReleasedTextureCount(), 1u);
  drawAFrame();
  EXPECT_EQ(graphics.ReleasedTextureCount(), 0u);
  EXPECT_EQ(graphics.FindTexture(texture)->width, 2);
  EXPECT_EQ(graphics.TextureSize(texture), glm::ivec2(2, 1));

  SetHalfSizeArt(true);  // unchanged: nothing let go
  EXPECT_EQ(graphics.ReleasedTextureCount(), 0u);
  SetHalfSizeArt(false);
  drawAFrame();
  EXPECT_EQ(graphics.FindTexture(texture)->width, 4);
}

}  // namespace
}  // namespace engine
