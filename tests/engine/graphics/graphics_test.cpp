#include "engine/graphics/graphics.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Counts what reaches the back end.
struct RecordingBackend : RenderBackend {
  int draws = 0, textureUploads = 0, meshUploads = 0, destroyed = 0;
  size_t lastDrawCalls = 0;
  TexturePixels lastTexture;
  std::vector<uint8_t> lastBytes;  // the view is only valid during the upload
  void UploadTexture(TextureId, const TexturePixels& p) override {
    ++textureUploads;
    lastTexture = p;
    lastBytes.assign(p.pixels.begin(), p.pixels.end());
  }
  void DestroyTexture(TextureId) override { ++destroyed; }
  void UploadMesh(MeshId, const MeshData&) override { ++meshUploads; }
  void DestroyMesh(MeshId) override { ++destroyed; }
  void Draw(const DrawList& list) override {
    ++draws;
    lastDrawCalls = list.DrawCallCount();
  }
  glm::ivec2 FrameSize() const override { return {720, 1280}; }
  Image ReadPixels() override { return {}; }
};

Image Pixels(int w, int h, uint8_t value) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(static_cast<size_t>(w) * h * 4, value);
  return image;
}

struct GraphicsTest : ::testing::Test {
  Context context;
  Graphics& graphics = context.Service<Graphics>();
  RecordingBackend backend;
  MeshId piece = graphics.AddMesh(BuildHexPrism({}));
  TextureId atlas = graphics.AddTexture(Pixels(4, 4, 255));

  // What the render phase would add for a still scene.
  void BuildFrame(float pieceX = 0) {
    DrawList& list = graphics.Frame();
    list.BeginPass({.viewport = {0, 0, 720, 1280}, .clearColor = glm::vec4(0.2f, 0.1f, 0.5f, 1)});
    for (int i = 0; i < 50; ++i) list.AddMesh(piece, {}, glm::translate(glm::mat4(1), glm::vec3(pieceX + i, 0, 0)));
    list.BeginPass({.hasCamera = false});
    list.AddQuad(atlas, {0, 0, 100, 40}, {}, kWhite8);
  }
};

TEST_F(GraphicsTest, AStillFrameIsNotDrawnAgain) {
  graphics.SetBackend(&backend);
  BuildFrame();
  EXPECT_TRUE(graphics.Submit());
  EXPECT_EQ(backend.meshUploads, 1);
  EXPECT_EQ(backend.textureUploads, 1);
  EXPECT_EQ(backend.lastDrawCalls, 2u);
  for (int frame = 0; frame < 3; ++frame) {
    BuildFrame();
    EXPECT_FALSE(graphics.Submit()) << "frame " << frame;
  }
  EXPECT_EQ(backend.draws, 1);
  EXPECT_EQ(graphics.FramesSkipped(), 3u);
  EXPECT_EQ(backend.meshUploads, 1) << "nothing is uploaded twice";

  BuildFrame(0.01f);  // a piece moved
  EXPECT_TRUE(graphics.Submit());
  EXPECT_EQ(backend.draws, 2);
}

TEST_F(GraphicsTest, NewPixelsUnderAnEqualListAreDrawn) {
  graphics.SetBackend(&backend);
  BuildFrame();
  graphics.Submit();
  graphics.ReplaceTexture(atlas, Pixels(4, 4, 10));
  BuildFrame();
  EXPECT_TRUE(graphics.Submit());
  EXPECT_EQ(backend.textureUploads, 2);
  EXPECT_EQ(backend.lastTexture.pixels[0], 10);

  graphics.Invalidate();  // e.g. the window was resized
  BuildFrame();
  EXPECT_TRUE(graphics.Submit());
}

TEST_F(GraphicsTest, PixelsGoOnceTheBackendHoldsThemOnlyWhenAsked) {
  graphics.SetBackend(&backend);
  BuildFrame();
  graphics.Submit();
  ASSERT_NE(graphics.FindTexture(atlas), nullptr);
  EXPECT_EQ(graphics.FindTexture(atlas)->rgba.size(), 64u) << "kept by default";

  graphics.SetReleasePixelsOnceUploaded(true);
  graphics.ReplaceTexture(atlas, Pixels(4, 4, 10));
  BuildFrame();
  EXPECT_TRUE(graphics.Submit());
  EXPECT_EQ(backend.lastTexture.width, 4);
  EXPECT_TRUE(graphics.FindTexture(atlas)->rgba.empty()) << "the game's copy is freed after the upload";
  EXPECT_EQ(graphics.TextureSize(atlas), glm::ivec2(4, 4)) << "sprites still measure it";
}

TEST_F(GraphicsTest, AttachingLateUploadsEverythingAndRemovalsReachTheBackend) {
  BuildFrame();
  EXPECT_FALSE(graphics.Submit()) << "nothing to draw with";
  graphics.SetBackend(&backend);
  BuildFrame();
  EXPECT_TRUE(graphics.Submit()) << "the first frame of a new back end is drawn";
  EXPECT_EQ(backend.meshUploads, 1);
  EXPECT_EQ(backend.textureUploads, 1);

  graphics.RemoveTexture(atlas);
  EXPECT_EQ(graphics.FindTexture(atlas), nullptr);
  BuildFrame();
  graphics.Submit();
  EXPECT_EQ(backend.destroyed, 1);
}

// A dialog's atlas, drawn once: released two scene changes on, loaded
// again, the same pixels under the same id, when the dialog shows again.
TEST_F(GraphicsTest, ATextureNoRecentSceneDrewIsReleasedAndLoadedAgainWhenDrawn) {
  graphics.SetBackend(&backend);
  graphics.SetReleasePixelsOnceUploaded(true);
  int loads = 0;
  const TextureId dialog = graphics.AddTexture(Pixels(8, 2, 7), {}, [&] {
    ++loads;
    return std::optional<Image>(Pixels(8, 2, 7));
  });
  graphics.AddTexture(Pixels(2, 2, 1));  // no source: never released
  auto DrawDialog = [&] {
    BuildFrame();
    graphics.Frame().AddQuad(dialog, {0, 0, 8, 2}, {}, kWhite8);
    graphics.Submit();
  };
  DrawDialog();
  const int uploads = backend.textureUploads;

  for (int change = 1; change <= 2; ++change) {
    EXPECT_EQ(graphics.ReleaseUnusedTextures(), 0u) << "scene change " << change;
    BuildFrame();
    graphics.Submit();
  }
  EXPECT_EQ(graphics.ReleaseUnusedTextures(), 8u * 2 * 4) << "only the dialog's texture goes";
  EXPECT_EQ(graphics.ReleasedTextureCount(), 1u);
  EXPECT_EQ(graphics.TextureSize(dialog), glm::ivec2(8, 2)) << "sprites keep their size";
  const int destroyed = backend.destroyed;
  BuildFrame();
  graphics.Submit();
  EXPECT_EQ(backend.destroyed, destroyed + 1) << "the back end lets it go too";
  EXPECT_EQ(loads, 0);

  DrawDialog();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(graphics.ReleasedTextureCount(), 0u);
  EXPECT_EQ(backend.textureUploads, uploads + 1);
  EXPECT_EQ(backend.lastTexture.width, 8);
  ASSERT_EQ(backend.lastBytes.size(), 8u * 2 * 4);
  EXPECT_EQ(backend.lastBytes[5], 7);
  EXPECT_EQ(graphics.ReleaseUnusedTextures(), 0u) << "drawn again, it is kept again";
}

TEST_F(GraphicsTest, AReleasedTextureWhoseFileIsGoneDrawsAsNoneWithAWarning) {
  std::vector<std::string> warnings;
  context.Logger().AddSink([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
  graphics.SetBackend(&backend);
  int loads = 0;
  const TextureId gone = graphics.AddTexture(Pixels(2, 2, 3), {}, [&] {
    ++loads;
    return std::optional<Image>();
  });
  for (int change = 0; change < 3; ++change) graphics.ReleaseUnusedTextures();
  ASSERT_EQ(graphics.ReleasedTextureCount(), 1u);
  for (int frame = 0; frame < 3; ++frame) {
    BuildFrame(static_cast<float>(frame));
    graphics.Frame().AddQuad(gone, {0, 0, 2, 2}, {}, kWhite8);
    EXPECT_TRUE(graphics.Submit()) << "the frame is drawn without it";
  }
  EXPECT_EQ(loads, 1) << "not tried again every frame";
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(GraphicsTest, AWarmStillFrameReusesTheSameMemory) {
  graphics.SetBackend(&backend);
  for (int i = 0; i < 2; ++i) {
    BuildFrame();
    graphics.Submit();
  }
  // The two lists swap each frame, so the one filled now is the one of two
  // frames ago.
  const MeshInstance* instances = graphics.LastDrawn().Instances().data();
  const UiVertex* vertices = graphics.LastDrawn().UiVertices().data();
  for (int i = 0; i < 2; ++i) {
    BuildFrame();
    graphics.Submit();
  }
  EXPECT_EQ(graphics.LastDrawn().Instances().data(), instances);
  EXPECT_EQ(graphics.LastDrawn().UiVertices().data(), vertices);
}

}  // namespace
}  // namespace engine
