#include "engine/graphics/render_system.h"

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/motion/particles.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct CountingBackend : RenderBackend {
  int draws = 0;
  void UploadTexture(TextureId, const TexturePixels&) override {}
  void DestroyTexture(TextureId) override {}
  void UploadMesh(MeshId, const MeshData&) override {}
  void DestroyMesh(MeshId) override {}
  void Draw(const DrawList&) override { ++draws; }
  glm::ivec2 FrameSize() const override { return {720, 1280}; }
  Image ReadPixels() override { return {}; }
};

// Something drawn over everything in screen space, like a canvas.
class Overlay : public Renderer {
  ENGINE_COMPONENT(Overlay)
 public:
  void Render(RenderContext& c) override { c.list.AddQuad(TextureId::None, {0, 0, 10, 10}, {}, kWhite8); }
  std::optional<Bounds> WorldBounds() const override { return std::nullopt; }
  bool IsOverlay() const override { return true; }
};

struct RenderSystemTest : ::testing::Test {
  Context ctx;
  World& world = TheWorld();
  Graphics& graphics = ctx.Service<Graphics>();
  CountingBackend backend;
  MeshId piece = graphics.AddMesh(BuildHexPrism({}));
  Camera* camera = nullptr;

  RenderSystemTest() {
    world.RegisterScene(0, "Game", [](Scene&) {});
    world.LoadScene(0);
    Node& eye = world.CreateNode("Main Camera");
    eye.SetPosition({0, 10, -6});
    eye.SetEulerAngles({60, 0, 0});
    camera = &eye.Add<Camera>();
    camera->clearColor = glm::vec4(0.2f, 0.1f, 0.5f, 1);
    camera->cullingMask = 1u << 0;
    graphics.SetBackend(&backend);
  }

  MeshRenderer& Piece(glm::vec3 at, glm::vec4 tint, int layer = 0) {
    Node& node = world.CreateNode("piece");
    node.SetPosition(at);
    node.SetLayer(layer);
    auto& r = node.Add<MeshRenderer>();
    r.mesh = piece;
    r.tint = tint;
    return r;
  }
};

TEST_F(RenderSystemTest, ABoardOfPiecesIsFewCallsAndAStillBoardIsNotRedrawn) {
  std::vector<MeshRenderer*> pieces;
  for (int i = 0; i < 600; ++i)
    pieces.push_back(&Piece({i % 8, 0.15f * (i / 60), (i / 8) % 8}, glm::vec4(i % 11 / 11.0f, 0.5f, 0.5f, 1)));
  EXPECT_TRUE(RenderFrame());
  EXPECT_LE(graphics.LastDrawCalls(), 5u);
  ASSERT_EQ(graphics.LastDrawn().Passes().size(), 1u);
  EXPECT_EQ(graphics.LastDrawn().Instances().size(), 600u);

  EXPECT_FALSE(RenderFrame());
  EXPECT_FALSE(RenderFrame());
  EXPECT_EQ(backend.draws, 1);

  pieces[42]->GetNode().SetPosition({0, 3, 0});
  EXPECT_TRUE(RenderFrame());
  pieces[7]->SetEnabled(false);
  EXPECT_TRUE(RenderFrame());
  EXPECT_EQ(graphics.LastDrawn().Instances().size(), 599u);
}

TEST_F(RenderSystemTest, CamerasDrawOnlyTheirLayersThenOverlaysComeLast) {
  Piece({0, 0, 0}, glm::vec4(1));
  Piece({1, 0, 0}, glm::vec4(1), 5);  // on a layer this camera doesn't see
  Node& uiEye = world.CreateNode("UI Camera");
  auto& ui = uiEye.Add<Camera>();
  ui.depth = 10;
  ui.cullingMask = 1u << 5;
  ui.clearColor.reset();
  world.CreateNode("Canvas").Add<Overlay>();
  auto& sparks = world.CreateNode("sparks").Add<ParticleRenderer>();
  sparks.Particles().assign(3, ParticleQuad{});
  // The UI plugs in here and draws over everything.
  ctx.Service<RenderSystem>().Overlays().Subscribe([](DrawList& list) {
    list.BeginPass({.hasCamera = false});
    list.AddQuad(TextureId::None, {0, 0, 720, 100}, {}, kWhite8);
  });

  ASSERT_TRUE(RenderFrame());
  const DrawList& list = graphics.LastDrawn();
  ASSERT_EQ(list.Passes().size(), 4u);
  const Pass& board = list.Passes()[0];
  EXPECT_EQ(board.setup.clearColor, camera->clearColor);
  EXPECT_EQ(list.Batches()[board.batches.first].instanceCount, 1u);
  EXPECT_EQ(board.quadCommands.count, 1u) << "three sparks, one command";
  EXPECT_EQ(list.QuadVertices().size(), 12u);
  const Pass& second = list.Passes()[1];
  EXPECT_FALSE(second.setup.clearColor);
  EXPECT_EQ(list.Batches()[second.batches.first].instanceCount, 1u);
  EXPECT_EQ(second.quadCommands.count, 0u) << "the sparks are on layer 0";
  const Pass& overlay = list.Passes()[2];
  EXPECT_FALSE(overlay.setup.hasCamera);
  EXPECT_EQ(overlay.uiCommands.count, 1u);
  EXPECT_EQ(list.UiVertices().back().position, glm::vec2(720, 0)) << "the subscriber's pass is last";
}

TEST_F(RenderSystemTest, TheRenderPhasePutsTheSceneUnderAUiAddedBeforeIt) {
  Piece({0, 0, 0}, glm::vec4(1));
  // A UI that fills the list in Phase::Render ahead of the scene walk.
  graphics.Frame().BeginPass({.hasCamera = false});
  graphics.Frame().AddQuad(TextureId::None, {0, 0, 10, 10}, {}, kWhite8);
  ctx.RunPhase(Phase::Render);
  ASSERT_TRUE(graphics.Submit());
  const DrawList& list = graphics.LastDrawn();
  ASSERT_EQ(list.Passes().size(), 2u);
  EXPECT_TRUE(list.Passes()[0].setup.hasCamera);
  EXPECT_EQ(list.Passes()[0].batches.count, 1u);
  EXPECT_EQ(list.Passes()[1].uiCommands.count, 1u);
}

TEST_F(RenderSystemTest, ParticlesOfASystemOnTheNodeAreDrawnWhereTheyAre) {
  Node& node = world.CreateNode("burst");
  node.SetPosition({0, 1, 0});
  auto& system = node.Add<ParticleSystem>();
  system.rateOverTime = MinMaxCurve{0};
  system.bursts = {{.time = 0, .count = 5}};
  system.useAutoRandomSeed = false;
  node.Add<ParticleRenderer>();
  system.Play();
  system.Simulate(0.05f);
  ASSERT_FALSE(system.Particles().empty());

  ASSERT_TRUE(RenderFrame());
  const DrawList& list = graphics.LastDrawn();
  EXPECT_EQ(list.QuadVertices().size(), 4 * system.Particles().size());
  EXPECT_EQ(list.QuadCommands().size(), 1u);
  // Local simulation space: the node's position carries them.
  const auto bounds = node.Get<ParticleRenderer>()->WorldBounds();
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->center.y, 1, 1.0f);
  EXPECT_GT(bounds->Min().y, 0.0f);
}

TEST_F(RenderSystemTest, BoundsFollowTheNodesTransform) {
  MeshRenderer& r = Piece({2, 1, -3}, glm::vec4(1));
  r.GetNode().SetLocalScale({2, 1, 1});
  auto bounds = r.WorldBounds();
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->Size().x, 2 * 0.85f * std::cos(3.14159265f / 6), 1e-4f);
  EXPECT_NEAR(bounds->Min().y, 1, 1e-5f);
  EXPECT_NEAR(bounds->center.z, -3, 1e-5f);

  // Turned a quarter about Y, the corner-to-corner length lies along X.
  r.GetNode().SetLocalScale(1.0f);
  r.GetNode().SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(r.WorldBounds()->Size().x, 0.85f, 1e-4f);

  r.mesh = MeshId::None;
  EXPECT_FALSE(r.WorldBounds());
}

}  // namespace
}  // namespace engine
