// A cell's pile as piece objects, and the pool they come from and go to.
#include "../controller/board_world.h"

#include "../../../engine/graphics/mesh_winding.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "game/puzzle/scene/obstacle_block.h"
#include "game/puzzle/scene/piece_look.h"

namespace board_test {
namespace {

// Three cells side by side, each starting with one green piece. The tests work on the middle one
// and replace its pile through RenderStacks, using a library of their own.
class CellView : public ::testing::Test {
 protected:
  void SetUp() override {
    board.PutLevels({Row{}});
    Piles piles;
    for (int c = 0; c < 3; ++c) piles[{c, 0}] = {{HC::Green, 1}};
    board.PutPreset(1, {"ooo"}, piles);
    board.Enter();
    cell = board.Cell(1, 0);
  }
  // Local heights by slot, with the bottom piece first.
  std::vector<float> Heights() {
    std::vector<float> out;
    for (int i = 0; i < cell->BlockCount(); ++i) out.push_back(cell->BlockAt(i)->LocalPosition().y);
    return out;
  }
  BoardWorld board;
  BlockBaseScript* cell = nullptr;
  BlockPrefabLibrary lib;
};

// PileText writes colour x count from the bottom, so three blue (1) under two red (2) read "1x3
// 2x2". Slot i sits at 0.05 + 0.1 * i, which puts the fifth piece at 0.45.
TEST_F(CellView, ShowsRunsAsSlotsFromTheBottomAndSkipsRunsWithoutATemplate) {
  cell->RenderStacks(std::vector<HeapStack>{{HC::Blue, 3}, {HC::Red, 2}}, lib);
  EXPECT_EQ(board.PileText(1, 0), "1x3 2x2");
  const std::vector<float> heights = Heights();
  const float expected[] = {0.05f, 0.15f, 0.25f, 0.35f, 0.45f};
  ASSERT_EQ(heights.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(heights[i], expected[i], 1e-5f);

  // Colour 12 has no template: it is logged and the red sits on the blue.
  cell->RenderStacks(std::vector<HeapStack>{{HC::Blue, 1}, {12, 4}, {HC::Red, 1}}, lib);
  EXPECT_EQ(board.PileText(1, 0), "1x1 2x1");
  // The skipped run leaves no gap: red takes slot 1 at 0.15, where four empty slots would have put
  // it at 0.55.
  EXPECT_NEAR(Heights()[1], 0.15f, 1e-5f);
  // The four pieces of the skipped run cause one message between them.
  EXPECT_EQ(board.Logged(engine::LogLevel::Error, "[BlockPrefabLibrary]"), 1u);
}

TEST_F(CellView, LiftsOnlyTheTopRunOfTheColourAsked) {
  cell->RenderStacks(std::vector<HeapStack>{{HC::Blue, 2}, {HC::Red, 4}}, lib);
  // Blue is in the pile but under the red, so asking for it lifts nothing and leaves the pile as
  // it was.
  EXPECT_TRUE(cell->ExtractTopRun(HC::Blue).empty());
  EXPECT_EQ(board.PileText(1, 0), "1x2 2x4");
  const engine::Node* top = cell->TopBlock();
  // Taken before the lift, since the run loses its parent there and must still stay where it was
  // in the world.
  const glm::vec3 at = top->Position();
  const std::vector<engine::Node*> run = cell->ExtractTopRun(HC::Red);
  ASSERT_EQ(run.size(), 4u);
  EXPECT_EQ(run.back(), top);  // bottom first
  EXPECT_EQ(run.back()->Position(), at);
  EXPECT_EQ(run.back()->Parent(), nullptr);
  EXPECT_EQ(board.PileText(1, 0), "1x2");
}

TEST_F(CellView, ThePoolHandsBackWhatWasRecycledByTemplateName) {
  // Named as a copy, without a pool tag: pooled under its template's name.
  cell->RenderStacks(std::vector<HeapStack>{{HC::Purple, 1}}, lib);
  engine::Node* piece = cell->TopBlock();
  piece->SetName("block_5(Clone)");
  // Removed at once, so that Recycle on the next line finds no tag and has to go by the name.
  engine::TheWorld().DestroyImmediate(piece->Get<BlockPoolItem>());
  BlockPrefabLibrary::Recycle(piece);
  EXPECT_TRUE(BlockPrefabLibrary::IsPooled(piece));
  EXPECT_FALSE(piece->ActiveSelf());
  // Getting the very same node back shows that "block_5(Clone)" was filed under the purple
  // template's name, without the suffix.
  EXPECT_EQ(BlockPrefabLibrary::Spawn(lib.Get(HC::Purple), &cell->EnsureBlocksRoot()), piece);
  EXPECT_TRUE(piece->ActiveInHierarchy());

  // With none of a colour waiting, a piece of another is painted over.
  BlockPrefabLibrary::Recycle(piece);
  // The purple piece was just put back and no red one is waiting, so it is reused and takes on the
  // red name and tint.
  engine::Node* red = BlockPrefabLibrary::Spawn(lib.Get(HC::Red), &cell->EnsureBlocksRoot());
  EXPECT_EQ(red, piece);
  EXPECT_EQ(red->Name(), "block_2");
  EXPECT_EQ(red->Get<engine::MeshRenderer>()->tint, PieceLook::ColorOf(2));

  // A piece without any key is not kept.
  engine::Node& stray = board.world.CreateNode("");
  BlockPrefabLibrary::Recycle(&stray);
  EXPECT_TRUE(stray.IsDestroying());
}

// A light blue name also contains "blue", so the longer match has to be tried first. Case is
// ignored, and a name with no colour in it gives None.
TEST_F(CellView, ReadsColoursFromNamesLightBlueBeforeBlue) {
  const struct {
    const char* name;
    HeapColor color;
  } cases[] = {{"Piece_light_blue", HC::LightBlue},
               {"LIGHTBLUE", HC::LightBlue},
               {"blue_1", HC::Blue},
               {"Red", HC::Red},
               {"stone", HC::None}};
  for (const auto& c : cases) EXPECT_EQ(ColorFromName(c.name), c.color) << c.name;
}

TEST_F(CellView, AnObstacleShowsItsHitsAndLosesARootPerHit) {
  cell->RenderStacks(std::vector<HeapStack>{{102, 1}}, lib);
  engine::Node* piece = cell->TopBlock();
  auto* obstacle = piece->Get<ObstacleBlock>();
  ASSERT_NE(obstacle, nullptr);
  // Looked up again on each call, so every check reads what the piece shows at that moment.
  auto text = [&] { return piece->GetInChildren<engine::TextMesh>()->Text(); };
  auto roots = [&] {
    std::string shown;
    for (const char* name : {"root1", "root2", "root3"}) shown += piece->Find(name)->ActiveSelf() ? "1" : "0";
    return shown;
  };
  EXPECT_EQ(obstacle->RemainingHits(), 3);
  EXPECT_EQ(text(), "3");
  EXPECT_EQ(roots(), "111");
  // Obstacle 102 starts with three hits. A hit of 0 still takes one, leaving two.
  EXPECT_FALSE(obstacle->ApplyHit(0));  // as one hit
  EXPECT_EQ(text(), "2");
  EXPECT_EQ(roots(), "011");  // the highest-numbered root goes last
  EXPECT_FALSE(obstacle->ApplyHit(1));
  // With one hit left the number is blank, though the piece still stands until the next hit
  // returns true.
  EXPECT_EQ(text(), "");
  EXPECT_EQ(roots(), "001");
  EXPECT_TRUE(obstacle->ApplyHit(1));

  // Handed out again, it starts whole.
  BlockPrefabLibrary::Recycle(piece);
  cell->RenderStacks(std::vector<HeapStack>{{102, 1}}, lib);
  // The same node came back from the pool, so the full count and the three roots were restored on
  // a used piece.
  EXPECT_EQ(cell->TopBlock(), piece);
  EXPECT_EQ(text(), "3");
  EXPECT_EQ(roots(), "111");
}

TEST_F(CellView, EveryPieceMeshFacesOutwards) {
  const PieceLook::Meshes& meshes = PieceLook::GetMeshes();
  const auto& graphics = engine::Context::Current().Service<engine::Graphics>();
  // The look hands out ids only. The meshes themselves are held by the graphics service, which is
  // why this test needs the fixture's running board.
  for (engine::MeshId id :
       {meshes.piece, meshes.socketLip, meshes.socketCore, meshes.twig, meshes.bottle, meshes.cork}) {
    const engine::MeshData* mesh = graphics.FindMesh(id);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(WindsClockwiseSeenFromOutside(*mesh)) << "mesh " << static_cast<int>(id);
  }
}

}  // namespace
}  // namespace board_test
