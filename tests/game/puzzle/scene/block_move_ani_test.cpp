// A moving pile leans back along its way and stands straight again at the end.
#include "../controller/board_world.h"

#include "game/puzzle/scene/block_move_ani.h"

namespace board_test {
namespace {

TEST(BlockMoveAni, PiecesTrailTheCarrierAndSettleBackWhenItStops) {
  BoardWorld board;
  engine::Node& carrier = board.world.CreateNode("carrier");
  std::vector<engine::Node*> pieces;
  for (int i = 2; i >= 0; --i) {  // made top first: sorted by height, not by order
    engine::Node& piece = carrier.AddChild("piece");
    piece.SetLocalPosition({0, 0.1f * float(i), 0});
    pieces.insert(pieces.begin(), &piece);
  }
  BlockMoveAni::Begin(&carrier, 0.04f, BlockMoveAni::StackAxis::Y, 25, 0.0005f);
  for (int f = 0; f < 20; ++f) {
    carrier.SetPosition(carrier.Position() + glm::vec3(0.05f, 0, 0));
    board.Frame(1.0 / 60);
  }
  EXPECT_NEAR(pieces[0]->LocalPosition().x, 0, 1e-4f);        // the bottom piece keeps its place
  EXPECT_NEAR(pieces[1]->LocalPosition().x, -0.04f, 0.004f);  // each one above lags further
  EXPECT_NEAR(pieces[2]->LocalPosition().x, -0.08f, 0.008f);

  int settled = 0;
  BlockMoveAni::Reset(&carrier, false, 0.1f, [&] { ++settled; });
  board.Seconds(0.05);
  EXPECT_EQ(settled, 0);
  board.Seconds(0.15);
  EXPECT_EQ(settled, 1);
  EXPECT_NEAR(pieces[2]->LocalPosition().x, 0, 1e-4f);
  EXPECT_EQ(BlockMoveAni::ActiveCount(), 0u);

  // A second start on the same carrier ends the first at once, without its callback.
  BlockMoveAni::Begin(&carrier, 0.04f, BlockMoveAni::StackAxis::Y, 25, 0.0005f);
  carrier.SetPosition(carrier.Position() + glm::vec3(0, 0, 0.5f));
  board.Frame(1.0 / 60);
  BlockMoveAni::Begin(&carrier, 0.04f, BlockMoveAni::StackAxis::Y, 25, 0.0005f);
  EXPECT_NEAR(pieces[2]->LocalPosition().z, 0, 1e-5f);
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(BlockMoveAni::ActiveCount(), 1u);
}

}  // namespace
}  // namespace board_test
