/*
 * Follows a text component from its string to the quads of a frame and the atlas page uploads they
 * need. Setting the text uploads nothing by itself; RenderFrame builds the draw list and passes
 * changed pages to the backend. A backend that merely counts stands in for the GPU.
 */
#include "engine/graphics/text_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/text/text_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Counts coverage textures apart from other formats, so any other texture Graphics uploads does
// not disturb the totals.
struct PageBackend : RenderBackend {
  int coverageUploads = 0;
  void UploadTexture(TextureId, const TexturePixels& p) override {
    coverageUploads += p.format == TextureFormat::Coverage8;
  }
  void DestroyTexture(TextureId) override {}
  void UploadMesh(MeshId, const MeshData&) override {}
  void DestroyMesh(MeshId) override {}
  void Draw(const DrawList&) override {}
  glm::ivec2 FrameSize() const override { return {720, 1280}; }
  Image ReadPixels() override { return {}; }
};

TEST(TextMesh, DrawsItsGlyphsFromCoveragePagesUploadedWhenTheyChange) {
  Context ctx;
  World& world = TheWorld();
  world.RegisterScene(0, "Game", [](Scene&) {});
  world.LoadScene(0);
  auto& graphics = ctx.Service<Graphics>();
  PageBackend backend;
  graphics.SetBackend(&backend);
  world.CreateNode("Main Camera").Add<Camera>();
  Node& label = world.CreateNode("label");
  label.SetPosition({1, 2, 3});
  auto& text = label.Add<TextMesh>();
  text.SetStyle({.size = 40});
  text.SetText("x3");

  RenderFrame();
  const DrawList& list = graphics.LastDrawn();
  // A glyph is a quad of four vertices, and both glyphs lie on page 0, so they share one command.
  ASSERT_EQ(list.QuadVertices().size(), 8u) << "two glyphs";
  ASSERT_EQ(list.QuadCommands().size(), 1u);
  EXPECT_EQ(list.QuadCommands()[0].texture, graphics.GlyphPageTexture(0));
  EXPECT_EQ(backend.coverageUploads, 1);
  // Centred on its node, in the node's plane.
  const Bounds bounds = *text.WorldBounds();
  EXPECT_NEAR(bounds.center.x, 1, 1e-4f);
  EXPECT_NEAR(bounds.center.y, 2, 1e-4f);
  EXPECT_NEAR(bounds.extents.z, 0, 1e-6f);
  for (const QuadVertex& v : list.QuadVertices()) {
    EXPECT_GE(v.position.x, bounds.Min().x - 1e-4f);
    EXPECT_LE(v.position.x, bounds.Max().x + 1e-4f);
  }

  RenderFrame();
  EXPECT_EQ(backend.coverageUploads, 1) << "an unchanged page is not uploaded again";
  text.SetText("x3 and more glyphs");
  RenderFrame();
  // Several new glyphs arrived together, yet the page went up once for the frame.
  EXPECT_EQ(backend.coverageUploads, 2) << "new glyphs changed the page";
  // The backend is declared after ctx and destroyed before it, so Graphics has to drop the pointer
  // here.
  graphics.SetBackend(nullptr);
}

}  // namespace
}  // namespace engine
