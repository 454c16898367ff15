#include "engine/graphics/image_prefetch.h"

#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/storage/file_system.h"
#include "engine/storage/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xFF0000FFu, kBlue = 0xFFFF0000u;  // red in the lowest byte

void WritePixel(const fs::path& file, uint32_t rgba) {
  fs::create_directories(file.parent_path());
  const std::array<uint8_t, 4> pixel = {static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8),
                                        static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 24)};
  ASSERT_TRUE(stbi_write_png(file.c_str(), 1, 1, 4, pixel.data(), 4));
}

// Shipped assets (and an override folder) with a Context that loads from
// them, and the warnings it logs.
struct Assets {
  fs::path root = fs::path(::testing::TempDir()) / ("image_prefetch_" + std::to_string(getpid()));
  Context context;
  PosixFileSystem files;
  std::vector<std::string> warnings;

  Assets() {
    fs::remove_all(root);
    context.Logger().AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
  }
  ~Assets() { fs::remove_all(root); }
  void Serve(fs::path overrideFolder = {}) {
    context.SetService(std::make_unique<Resources>(files, root / "assets", std::move(overrideFolder)));
  }
  ImagePrefetch& Prefetch(std::vector<ImagePrefetch::File> list, fs::path overrideFolder = {}) {
    Serve(std::move(overrideFolder));
    context.SetService(std::make_unique<ImagePrefetch>(std::move(list)));
    return *context.FindService<ImagePrefetch>();
  }
};

TEST(ImagePrefetch, TheFirstLoadTakesTheDecodedImageAndLaterOnesDecodeAgain) {
  Assets assets;
  WritePixel(assets.root / "assets/Atlas/ui.png", kRed);
  ImagePrefetch& prefetch = assets.Prefetch({{"Atlas/ui", assets.root / "assets/Atlas/ui.png"}});
  auto first = LoadImage("Atlas/ui");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Pixel(0, 0), kRed);
  EXPECT_FALSE(prefetch.Has("Atlas/ui")) << "taken, so its pixels are not held twice";
  auto again = LoadImage("Atlas/ui");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Pixel(0, 0), kRed);
  EXPECT_TRUE(assets.warnings.empty());
}

TEST(ImagePrefetch, NeverReplacesTheFileTheResourcesFind) {
  Assets assets;
  WritePixel(assets.root / "assets/Atlas/ui.png", kRed);
  WritePixel(assets.root / "override/Atlas/ui.png", kBlue);
  // The override folder's file is the one a player's build would load.
  assets.Prefetch({{"Atlas/ui", assets.root / "assets/Atlas/ui.png"}}, assets.root / "override");
  auto image = LoadImage("Atlas/ui");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(0, 0), kBlue);
}

TEST(ImagePrefetch, ImagesAskedForLaterAreFoundAsLoadImageFindsThem) {
  Assets assets;
  WritePixel(assets.root / "assets/Images/a.png", kRed);
  WritePixel(assets.root / "assets/Images/b.png", kRed);
  WritePixel(assets.root / "override/Images/b.png", kBlue);
  assets.Serve(assets.root / "override");
  EXPECT_TRUE(PrefetchImage("Images/a"));
  EXPECT_TRUE(PrefetchImage("Images/b"));
  EXPECT_TRUE(PrefetchImage("Images/b")) << "asked twice, decoded once";
  EXPECT_FALSE(PrefetchImage("Images/none"));
  auto* prefetch = assets.context.FindService<ImagePrefetch>();
  ASSERT_NE(prefetch, nullptr) << "made at the first call";
  EXPECT_TRUE(prefetch->Has("Images/a"));
  EXPECT_FALSE(prefetch->Has("Images/none"));

  auto b = LoadImage("Images/b");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Pixel(0, 0), kBlue) << "the override, which LoadImage finds too";
  EXPECT_FALSE(prefetch->Has("Images/b"));
  auto a = LoadImage("Images/a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Pixel(0, 0), kRed);
  EXPECT_FALSE(prefetch->Has("Images/a"));

  // Files still queued when the prefetch goes are dropped, not waited for.
  for (int i = 0; i < 50; ++i) prefetch->Add({{"Images/a", assets.root / "assets/Images/a.png"}});
  assets.context.ReleaseService<ImagePrefetch>();
  EXPECT_TRUE(assets.warnings.empty());
}

TEST(ImagePrefetch, AFileItCannotDecodeIsLoadedAndReportedAsUsual) {
  Assets assets;
  fs::create_directories(assets.root / "assets/Atlas");
  std::ofstream(assets.root / "assets/Atlas/ui.png") << "not a picture";
  assets.Prefetch(
      {{"Atlas/ui", assets.root / "assets/Atlas/ui.png"}, {"Atlas/gone", assets.root / "assets/Atlas/gone.png"}});
  EXPECT_FALSE(LoadImage("Atlas/ui"));
  ASSERT_EQ(assets.warnings.size(), 1u);
  EXPECT_NE(assets.warnings[0].find("Cannot decode image Atlas/ui"), std::string::npos) << assets.warnings[0];
  // A file gone since the prefetch finds nothing, without a log, as before.
  EXPECT_FALSE(LoadImage("Atlas/gone"));
  EXPECT_EQ(assets.warnings.size(), 1u);
}

TEST(PngSize, ReadsTheSizeFromTheHeaderAndNothingFromOtherData) {
  Assets assets;
  WritePixel(assets.root / "one.png", kRed);
  std::ifstream in(assets.root / "one.png", std::ios::binary);
  std::vector<uint8_t> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  EXPECT_EQ(PngSize(head), std::make_pair(1, 1));
  EXPECT_FALSE(PngSize(std::span(head).first(23))) << "cut short";
  std::vector<uint8_t> wrong = head;
  wrong[1] = 'Q';
  EXPECT_FALSE(PngSize(wrong)) << "not a PNG";
  std::vector<uint8_t> empty = head;
  for (size_t i = 16; i < 20; ++i) empty[i] = 0;
  EXPECT_FALSE(PngSize(empty)) << "no width";
}

}  // namespace
}  // namespace engine
