#include "engine/graphics/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace engine {
namespace {

constexpr MeshId kPiece = static_cast<MeshId>(1);
constexpr MeshId kCellBase = static_cast<MeshId>(2);
constexpr TextureId kEmblems = static_cast<TextureId>(3);
constexpr TextureId kAtlasA = static_cast<TextureId>(4);
constexpr TextureId kAtlasB = static_cast<TextureId>(5);

PassSetup Board() {
  PassSetup setup;
  setup.view = glm::lookAt(glm::vec3(0, 8, -5), glm::vec3(0), glm::vec3(0, 1, 0));
  setup.projection = glm::ortho(-4.0f, 4.0f, -7.0f, 7.0f, 0.1f, 50.0f);
  setup.viewport = {0, 0, 720, 1280};
  return setup;
}

// A board as the scene walks it: cells in board order, each cell's base and
// then its pile, so meshes and colours come interleaved.
void FillBoard(DrawList& list, int pieces, int colours, float nudge = 0) {
  Material piece{.texture = kEmblems};
  Material base{.baseColor = {0.4f, 0.3f, 0.8f, 1}};
  list.BeginPass(Board());
  for (int i = 0; i < pieces; ++i) {
    const glm::mat4 at = glm::translate(glm::mat4(1), glm::vec3(i % 30, 0.15f * (i / 30), i == 0 ? nudge : 0));
    if (i % 10 == 0) list.AddMesh(kCellBase, base, at);
    const float c = static_cast<float>(i % colours) / colours;
    list.AddMesh(kPiece, piece, at, {c, 1 - c, 0.5f, 1}, {c, 0, c + 0.1f, 0.1f});
  }
  list.Finish();
}

TEST(DrawList, SixHundredPiecesOfElevenColoursAreOneCallPerMesh) {
  DrawList list;
  FillBoard(list, 600, 11);
  EXPECT_LE(list.DrawCallCount(), 5u);
  ASSERT_EQ(list.Batches().size(), 2u);

  // Every instance lands in its mesh's batch, with its own tint kept.
  std::map<MeshId, size_t> counts;
  std::map<float, int> tintsByRed;
  for (const MeshBatch& batch : list.Batches()) {
    counts[batch.mesh] = batch.instanceCount;
    for (uint32_t i = 0; i < batch.instanceCount; ++i) {
      const MeshInstance& inst = list.Instances()[batch.firstInstance + i];
      if (batch.mesh == kPiece) ++tintsByRed[inst.tint.r];
      if (batch.mesh == kCellBase) {
        EXPECT_EQ(inst.tint, glm::vec4(1));
      }
    }
  }
  // Opaque instances come nearest the camera first.
  const glm::mat4 view = Board().view;
  const MeshBatch& pieces = list.Batches()[1];
  for (uint32_t i = 1; i < pieces.instanceCount; ++i) {
    const auto z = [&](uint32_t k) { return (view * list.Instances()[pieces.firstInstance + k].model[3]).z; };
    ASSERT_GE(z(i - 1), z(i)) << i;
  }
  EXPECT_EQ(counts[kPiece], 600u);
  EXPECT_EQ(counts[kCellBase], 60u);
  EXPECT_EQ(tintsByRed.size(), 11u);
  EXPECT_EQ(list.Instances().size(), 660u);
}

TEST(DrawList, KeepsSubmissionOrderWithinABatchAndSplitsByMaterial) {
  DrawList list;
  list.BeginPass(Board());
  Material glass{.alpha = 0.5f};
  for (int i = 0; i < 4; ++i) {
    list.AddMesh(kPiece, glass, glm::translate(glm::mat4(1), glm::vec3(i, 0, 0)));
    list.AddMesh(kPiece, Material{}, glm::mat4(1));
  }
  list.Finish();
  ASSERT_EQ(list.Batches().size(), 2u);
  const MeshBatch& first = list.Batches()[0];
  EXPECT_TRUE(first.material.Transparent());
  // Blended instances are drawn in the order they came: back to front is the
  // caller's to choose.
  for (uint32_t i = 0; i < first.instanceCount; ++i)
    EXPECT_EQ(list.Instances()[first.firstInstance + i].model[3].x, static_cast<float>(i));
}

// A mirrored transform turns a mesh inside out on screen, so the back end
// must know which faces are its front: such instances batch apart.
TEST(DrawList, MirroredInstancesBatchApartFromTheOthers) {
  DrawList list;
  list.BeginPass(Board());
  const glm::mat4 squashed = glm::scale(glm::mat4(1), glm::vec3(1, 0.2f, 1));
  const glm::mat4 flipped = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
  for (const glm::mat4& model : {glm::mat4(1), flipped, squashed, glm::rotate(flipped, 1.0f, glm::vec3(0, 1, 0))})
    list.AddMesh(kPiece, Material{}, model);
  list.Finish();
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_FALSE(list.Batches()[0].mirrored);
  EXPECT_EQ(list.Batches()[0].instanceCount, 2u);
  EXPECT_TRUE(list.Batches()[1].mirrored);
  EXPECT_EQ(list.Batches()[1].instanceCount, 2u);
}

TEST(DrawList, PassesKeepTheirOwnBatches) {
  DrawList list;
  list.BeginPass(Board());
  list.AddMesh(kPiece, {}, glm::mat4(1));
  list.BeginPass(Board());
  list.AddMesh(kPiece, {}, glm::mat4(1));
  list.AddMesh(kPiece, {}, glm::mat4(1));
  list.Finish();
  ASSERT_EQ(list.Passes().size(), 2u);
  EXPECT_EQ(list.Passes()[0].batches.count, 1u);
  EXPECT_EQ(list.Batches()[list.Passes()[1].batches.first].instanceCount, 2u);
}

TEST(DrawList, UiQuadsBatchByTextureAndClip) {
  struct Step {
    TextureId texture;
    std::optional<Rect> clip;
  };
  const Rect scroll{0, 100, 720, 600};
  struct Case {
    const char* name;
    std::vector<Step> steps;
    size_t commands;
  } cases[] = {
      {"one atlas", {{kAtlasA, {}}, {kAtlasA, {}}, {kAtlasA, {}}}, 1},
      {"a clip starts a command", {{kAtlasA, {}}, {kAtlasA, scroll}, {kAtlasA, scroll}}, 2},
      {"leaving the clip too", {{kAtlasA, scroll}, {kAtlasA, {}}}, 2},
      {"another atlas", {{kAtlasA, {}}, {kAtlasB, {}}, {kAtlasB, {}}}, 2},
      // Draw order wins over batching: A over B over A stays three.
      {"back to the first atlas", {{kAtlasA, {}}, {kAtlasB, {}}, {kAtlasA, {}}}, 3},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.BeginPass({.hasCamera = false});
    for (const Step& s : c.steps) {
      list.SetClip(s.clip);
      list.AddQuad(s.texture, {10, 10, 50, 50}, {}, kWhite8);
    }
    list.Finish();
    EXPECT_EQ(list.UiCommands().size(), c.commands) << c.name;
    size_t indices = 0;
    for (const DrawCommand& cmd : list.UiCommands()) indices += cmd.indexCount;
    EXPECT_EQ(indices, 6 * c.steps.size()) << c.name;
  }
}

TEST(DrawList, BillboardsFaceTheCamera) {
  DrawList list;
  PassSetup setup = Board();
  list.BeginPass(setup);
  list.AddBillboard(kAtlasA, {1, 2, 3}, {2, 1}, 0, {}, kWhite8);
  list.Finish();
  ASSERT_EQ(list.QuadVertices().size(), 4u);
  // In view space the quad is upright and as large as asked.
  glm::vec3 v[4];
  for (int i = 0; i < 4; ++i) v[i] = glm::vec3(setup.view * glm::vec4(list.QuadVertices()[i].position, 1));
  EXPECT_NEAR(v[2].x - v[1].x, 2.0f, 1e-4f);
  EXPECT_NEAR(v[1].y - v[0].y, 1.0f, 1e-4f);
  EXPECT_NEAR(v[0].z, v[2].z, 1e-4f);
}

TEST(DrawList, EqualWhenBuiltTwiceFromTheSameSceneAndKeepsItsMemory) {
  DrawList a, b;
  FillBoard(a, 600, 11);
  FillBoard(b, 600, 11);
  EXPECT_TRUE(a == b);

  const MeshInstance* before = a.Instances().data();
  a.Clear();
  FillBoard(a, 600, 11);
  EXPECT_EQ(a.Instances().data(), before) << "Clear must keep the capacity";
  EXPECT_TRUE(a == b);

  // One piece a millimetre off.
  DrawList c;
  FillBoard(c, 600, 11, 0.001f);
  EXPECT_FALSE(a == c);
  // Same geometry, a changed texture underneath.
  DrawList d;
  FillBoard(d, 600, 11);
  d.SetResourceVersion(7);
  EXPECT_FALSE(a == d);
}

}  // namespace
}  // namespace engine
