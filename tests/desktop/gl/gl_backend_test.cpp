#include "desktop/gl/gl_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "../../engine/graphics/rgb_at.h"
#include "desktop/gl/png_writer.h"
#include "desktop/window/window.h"
#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/ui_geometry.h"

namespace desktop {
namespace {

using namespace engine;

constexpr glm::ivec2 kSize{120, 160};

using engine::test::At;
using engine::test::Rgb;

// An offscreen window and the back end on it, drawing into a buffer of its
// own or into the window's; skipped where no GLES 3 context can be made.
class GlBackendTest : public ::testing::TestWithParam<GlBackend::Target> {
 protected:
  void SetUp() override {
    auto opened = Window::Open({.size = kSize, .visible = false, .resizable = false, .depthBuffer = true});
    if (!opened.window) GTEST_SKIP() << opened.error;
    window_ = std::move(opened.window);
    auto made = GlBackend::Create(window_->DrawableSize(), GetParam());
    if (!made.backend) GTEST_SKIP() << made.error;
    backend_ = std::move(made.backend);
    graphics_.SetBackend(backend_.get());
  }
  void TearDown() override {
    graphics_.SetBackend(nullptr);
    backend_.reset();
    window_.reset();
  }

  // A camera 60 degrees above the board, looking down at the origin, with
  // the view the scene's cameras make: left-handed axes, z turned round into
  // OpenGL's.
  PassSetup Board() const {
    PassSetup setup;
    const float pitch = glm::radians(60.0f);
    setup.view =
        glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) *
        glm::lookAtLH(glm::vec3(0, std::sin(pitch), -std::cos(pitch)) * 5.0f, glm::vec3(0), glm::vec3(0, 1, 0));
    setup.projection = glm::ortho(-0.75f, 0.75f, -1.0f, 1.0f, 0.1f, 20.0f);
    setup.viewport = {0, 0, kSize.x, kSize.y};
    setup.clearColor = glm::vec4(0.2f, 0.3f, 0.9f, 1);
    return setup;
  }

  Context context_;
  Graphics& graphics_ = context_.Service<Graphics>();
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlBackend> backend_;
};

TEST_P(GlBackendTest, DrawsALitPrismAndUiQuadsWhereExpected) {
  const MeshId prism = graphics_.AddMesh(BuildHexPrism({}));
  Image white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  const TextureId plain = graphics_.AddTexture(white);

  DrawList& list = graphics_.Frame();
  list.BeginPass(Board());
  list.AddMesh(prism, {}, glm::mat4(1), {0.94f, 0.22f, 0.29f, 1});
  list.BeginPass({.hasCamera = false});
  // A green square in the lower-left corner (UI pixels count from there).
  list.AddQuad(plain, {0, 0, 10, 10}, {}, PackColor({0, 1, 0, 1}));
  // A yellow square, clipped to its left half.
  list.SetClip(Rect{100, 0, 5, 160});
  list.AddQuad(plain, {100, 0, 10, 10}, {}, PackColor({1, 1, 0, 1}));
  ASSERT_TRUE(graphics_.Submit());
  EXPECT_EQ(backend_->DrawCalls(), 3);

  const Image image = backend_->ReadPixels();
  ASSERT_EQ(image.width, kSize.x);
  ASSERT_EQ(image.height, kSize.y);
  const Rgb centre = At(image, 60, 80);
  EXPECT_GT(centre.r, 120);
  EXPECT_LT(centre.g, centre.r / 2);
  EXPECT_LT(centre.b, centre.r / 2);
  const Rgb background = At(image, 60, 5);
  EXPECT_GT(background.b, 200);
  EXPECT_LT(background.r, 80);
  // Rows come top first, so the lower-left square is at the last rows.
  const Rgb green = At(image, 3, kSize.y - 3);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.r, 0);
  const Rgb clippedIn = At(image, 102, kSize.y - 3), clippedOut = At(image, 107, kSize.y - 3);
  EXPECT_EQ(clippedIn.r, 255);
  EXPECT_EQ(clippedIn.g, 255);
  EXPECT_LT(clippedOut.r, 80) << "the clip keeps the right half out";
}

TEST_P(GlBackendTest, CoveragePagesDrawAsAlphaAndANearerPrismHidesAFartherOne) {
  // Stands in for a glyph page: the left half empty, the right half full.
  const TextureId page = static_cast<TextureId>(1000);
  const uint8_t coverage[2] = {0, 255};
  backend_->UploadTexture(page, {2, 1, TextureFormat::Coverage8, {.filter = TextureFilter::Nearest}, coverage});

  const MeshId prism = graphics_.AddMesh(BuildHexPrism({}));
  DrawList& list = graphics_.Frame();
  list.BeginPass(Board());
  // Drawn first but nearer the camera (towards -Z): it must win.
  list.AddMesh(prism, {}, glm::translate(glm::mat4(1), glm::vec3(0, 0.3f, -0.3f)), {0, 1, 0, 1});
  list.AddMesh(prism, Material{.baseColor = {1, 1, 1, 1}, .lit = false}, glm::mat4(1), {1, 0, 0, 1});
  list.BeginPass({.hasCamera = false});
  list.AddQuad(page, {0, 140, 40, 20}, {}, PackColor({1, 1, 1, 1}));
  ASSERT_TRUE(graphics_.Submit());

  const Image image = backend_->ReadPixels();
  const Rgb front = At(image, 60, 60);
  EXPECT_GT(front.g, front.r) << "the nearer green prism covers the red one";
  const Rgb empty = At(image, 5, 10), full = At(image, 35, 10);
  EXPECT_GT(empty.b, 200) << "zero alpha shows the backdrop";
  EXPECT_EQ(full.r, 255);

  // A list with only the clear leaves nothing of the last frame.
  list.BeginPass(Board());
  EXPECT_TRUE(graphics_.Submit());
  EXPECT_GT(At(backend_->ReadPixels(), 60, 60).b, 200);
}

TEST_P(GlBackendTest, TheEmblemSitsOnTheTopFaceOnly) {
  // A 2 x 1 emblem atlas: black on the left, clear on the right; each
  // instance picks its half through its uv rectangle.
  Image atlas;
  atlas.width = 2;
  atlas.height = 1;
  atlas.rgba = {0, 0, 0, 255, 0, 0, 0, 0};
  const Material emblem{.texture = graphics_.AddTexture(atlas, {.filter = TextureFilter::Nearest})};
  const MeshId prism = graphics_.AddMesh(BuildHexPrism({}));
  auto Draw = [&](glm::vec4 uvRect) {
    DrawList& list = graphics_.Frame();
    list.BeginPass(Board());
    list.AddMesh(prism, emblem, glm::mat4(1), {0.94f, 0.22f, 0.29f, 1}, uvRect);
    EXPECT_TRUE(graphics_.Submit());
    return backend_->ReadPixels();
  };
  auto RedPixels = [](const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const Rgb p = At(image, x, y);
        n += p.r > 100 && p.g < p.r / 2;
      }
    return n;
  };
  const Image clear = Draw({0.5f, 0, 1, 1});
  const Image black = Draw({0, 0, 0.5f, 1});
  EXPECT_GT(At(clear, 60, 80).r, 120);
  EXPECT_LT(At(black, 60, 80).r, 40) << "the top face shows the black emblem";
  EXPECT_GT(RedPixels(black), 0) << "the sides keep their colour";
  EXPECT_LT(RedPixels(black), RedPixels(clear) / 2);
}

// Faces turned away are skipped; a mirrored transform turns a mesh's faces
// round on screen, and it must still show its outside, not its inside.
TEST_P(GlBackendTest, AMirroredPrismShowsItsTopFaceAsTheUnmirroredOneDoes) {
  const MeshId prism = graphics_.AddMesh(BuildHexPrism({}));
  auto centreOf = [&](const glm::mat4& model) {
    graphics_.Frame().BeginPass(Board());
    graphics_.Frame().AddMesh(prism, {}, model, {0.94f, 0.22f, 0.29f, 1});
    EXPECT_TRUE(graphics_.Submit());
    return At(backend_->ReadPixels(), 60, 80);
  };
  const Rgb plain = centreOf(glm::mat4(1));
  const Rgb mirrored = centreOf(glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
  EXPECT_GT(plain.r, 120);
  EXPECT_NEAR(mirrored.r, plain.r, 2);
  EXPECT_NEAR(mirrored.g, plain.g, 2);
  EXPECT_NEAR(mirrored.b, plain.b, 2);
}

TEST_P(GlBackendTest, WritesTheFrameAsAPng) {
  DrawList& list = graphics_.Frame();
  list.BeginPass(Board());
  ASSERT_TRUE(graphics_.Submit());
  const auto file =
      std::filesystem::path(::testing::TempDir()) / ("gl_backend_test_" + std::to_string(getpid()) + ".png");
  EXPECT_EQ(WritePng(file, backend_->ReadPixels()), std::nullopt);
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  EXPECT_TRUE(WritePng(file, Image{}).has_value()) << "an empty frame is an error";
}

// The real window and the driver's shots must agree, so both targets draw a
// frame with smoothed prisms, text and clipped UI alike.
// Draws into the window, beside a second back end with a buffer of its own.
class GlBackendTargetsTest : public GlBackendTest {};

TEST_P(GlBackendTargetsTest, BothTargetsDrawTheSamePicture) {
  auto Picture = [this](GlBackend& backend) {
    graphics_.SetBackend(&backend);
    const uint8_t coverage[4] = {0, 90, 180, 255};
    backend.UploadTexture(static_cast<TextureId>(1000),
                          {4, 1, TextureFormat::Coverage8, {.filter = TextureFilter::Linear}, coverage});
    const MeshId prism = graphics_.AddMesh(BuildHexPrism({}));
    DrawList& list = graphics_.Frame();
    list.BeginPass(Board());
    list.AddMesh(prism, {}, glm::rotate(glm::mat4(1), 0.4f, glm::vec3(0, 1, 0)), {0.94f, 0.22f, 0.29f, 1});
    list.AddMesh(prism, {}, glm::translate(glm::mat4(1), glm::vec3(0.5f, 0.2f, -0.4f)), {0.2f, 0.8f, 0.3f, 0.6f});
    list.BeginPass({.hasCamera = false});
    list.SetClip(Rect{10, 10, 70, 30});
    list.AddQuad(static_cast<TextureId>(1000), {5, 5, 90, 40}, {}, PackColor({1, 1, 0.5f, 0.8f}));
    EXPECT_TRUE(graphics_.Submit());
    return backend.ReadPixels();
  };
  const Image window = Picture(*backend_);
  auto own = GlBackend::Create(window_->DrawableSize(), GlBackend::Target::Buffer);
  ASSERT_TRUE(own.backend) << own.error;
  const Image buffer = Picture(*own.backend);
  graphics_.SetBackend(backend_.get());
  ASSERT_EQ(window.width, buffer.width);
  ASSERT_EQ(window.height, buffer.height);
  // The renderer may round a channel by one for another pixel format.
  int differ = 0;
  for (size_t i = 0; i < window.rgba.size(); ++i) differ += i % 4 != 3 && std::abs(window.rgba[i] - buffer.rgba[i]) > 1;
  EXPECT_EQ(differ, 0) << "channels that differ by more than one";
}

INSTANTIATE_TEST_SUITE_P(Targets, GlBackendTest,
                         ::testing::Values(GlBackend::Target::Buffer, GlBackend::Target::Window),
                         [](const ::testing::TestParamInfo<GlBackend::Target>& info) {
                           return info.param == GlBackend::Target::Window ? "Window" : "Buffer";
                         });
INSTANTIATE_TEST_SUITE_P(Window, GlBackendTargetsTest, ::testing::Values(GlBackend::Target::Window));

}  // namespace
}  // namespace desktop
