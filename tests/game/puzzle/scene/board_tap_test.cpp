// Which pile a tap picks: the one the player sees under the finger, at any
// height, even where a tall pile stands in front of the cells behind it.
#include "../controller/board_world.h"

namespace board_test {
namespace {

TEST(BoardTap, PicksThePileSeenUnderTheFingerAtAnyHeight) {
  BoardWorld board;
  board.PutLevels({Row{}});
  Piles piles;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) piles[{c, r}] = {{HC::Green, 1}};
  piles[{1, 2}] = {{HC::Red, 18}};  // a tall pile in front of row 1 and row 0
  board.PutPreset(1, {"ooo", "ooo", "ooo", "ooo"}, piles);
  board.Enter();
  board.SetPile(2, 3, {});  // and an empty socket
  BoardRaycast* raycast = board.world.FindObjectOfType<BoardRaycast>();
  ASSERT_NE(raycast, nullptr);
  auto screen = [&](int col, int row, float height) {
    const engine::Node& cell = board.Cell(col, row)->GetNode();
    return glm::vec2(board.Camera().WorldToScreenPoint(cell.TransformPoint({0, height, -0.1f})));
  };
  const struct {
    const char* what;
    glm::vec2 point;
    int col, row;
  } cases[] = {
      {"the tall pile's top", screen(1, 2, 1.75f), 1, 2},
      {"the tall pile's side", screen(1, 2, 0.9f), 1, 2},
      {"a low pile", screen(0, 3, 0.05f), 0, 3},
      {"an empty socket", screen(2, 3, 0), 2, 3},
  };
  for (const auto& c : cases) {
    const BlockBaseScript* picked = raycast->CellAt(c.point);
    ASSERT_NE(picked, nullptr) << c.what;
    EXPECT_EQ(CellKey(picked->BoardCol, picked->BoardRow), CellKey(c.col, c.row)) << c.what;
  }
  // Where the tall pile's top is seen, the ground belongs to a cell behind it.
  const engine::Ray ray = board.Camera().ScreenPointToRay(screen(1, 2, 1.75f));
  const glm::vec3 ground = ray.At(-ray.origin.y / ray.direction.y);
  CellKey nearest;
  float best = 1e9f;
  for (const auto& [key, cell] : board.Game().CellMap()) {
    const glm::vec3 p = cell->GetNode().Position();
    if (const float d = glm::length(glm::vec2(p.x - ground.x, p.z - ground.z)); d < best) {
      best = d;
      nearest = key;
    }
  }
  EXPECT_NE(nearest, CellKey(1, 2));
  EXPECT_EQ(raycast->CellAt({5, 5}), nullptr);
}

}  // namespace
}  // namespace board_test
