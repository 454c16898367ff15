// The board built from its preset and fitted to the screen.
#include "../controller/board_world.h"

#include "engine/scene/screen.h"

namespace board_test {
namespace {

// The box of the board and what stands on it, as the player sees it:
// pixels from the top left.
struct ScreenBox {
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};
ScreenBox OnScreen(BoardWorld& board) {
  const engine::Bounds b = *board.Game().generator->BoardBounds();
  ScreenBox box;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const glm::vec3 p = board.Camera().WorldToScreenPoint(corner);
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, float(engine::TheScreen().height) - p.y);
    box.bottom = std::max(box.bottom, float(engine::TheScreen().height) - p.y);
  }
  return box;
}

// The piles out of sight, or back: the level starts framed on its cells
// alone, since it fits the camera before any pile stands on them.
void ShowPiles(BoardWorld& board, bool shown) {
  for (const auto& [key, cell] : board.Game().CellMap()) cell->EnsureBlocksRoot().SetActive(shown);
}

TEST(BoardGenerator, BuildsThePresetsCellsNamedByColumnAndPlace) {
  BoardWorld board;
  board.PutLevels({Row{}});
  // Columns 2, 3 and 5 in use; (3,1) a hole; (5,0) with layers of count 0.
  board.files.Put("/assets/BoardConfig/Level_1.json", R"({"columns": 6, "rows": 2, "cells": [
    {"Col": 2, "Row": 0, "stacks": [{"color": 2, "count": 3}, {"color": 0, "count": 2}, {"isObstacle": true, "obstacleId": 0, "count": 1}]},
    {"Col": 3, "Row": 0}, {"Col": 3, "Row": 1, "IsPresent": false}, {"Col": 5, "Row": 0, "stacks": [{"color": 1, "count": 0}]},
    {"Col": 2, "Row": 1, "stacks": [{"isObstacle": true, "obstacleId": 101, "count": 1}]}]})");
  board.Enter();
  const HexShapeBoardGenerator& g = *board.Game().generator;
  ASSERT_EQ(g.Board.size(), 3u);
  EXPECT_EQ(g.Board[0][0]->GetNode().Name(), "Block_base_1_1");
  EXPECT_EQ(g.Board[0][1]->GetNode().Name(), "Block_base_1_2");  // (2,1), below
  EXPECT_EQ(g.Board[2][0]->GetNode().Name(), "Block_base_3_1");
  EXPECT_EQ(board.Cell(3, 1), nullptr);
  ASSERT_EQ(g.InitialStacks().Size(), 2u);
  EXPECT_EQ(*g.InitialStacks().Find({2, 0}), (std::vector<HeapStack>{{HC::Red, 3}}));
  EXPECT_EQ(*g.InitialStacks().Find({2, 1}), (std::vector<HeapStack>{{101, 1}}));
  // Side by side one step apart; an odd row half a step to the left.
  const glm::vec3 a = board.Cell(2, 0)->GetNode().Position(), b = board.Cell(3, 0)->GetNode().Position();
  const glm::vec3 below = board.Cell(2, 1)->GetNode().Position();
  EXPECT_NEAR(b.x - a.x, 0.7861216f, 1e-5f);
  EXPECT_NEAR(a.x - below.x, 0.3930608f, 1e-5f);
  EXPECT_NEAR(a.z - below.z, 0.6875f, 1e-5f);
}

TEST(BoardGenerator, FitsTheBoardBetweenTheHudBandsAndRefitsWhenTheScreenChanges) {
  const float pad = 1.08f;
  {
    // Wide: the width decides, with a margin on both sides.
    BoardWorld board;
    board.PutLevels({Row{}});
    board.PutPreset(1, {"oooooooo", "oooooooo"});
    board.Enter();
    ShowPiles(board, false);
    const ScreenBox box = OnScreen(board);
    EXPECT_NEAR(box.right - box.left, 720 / pad, 1.5f);
    EXPECT_NEAR(box.left, 720 - box.right, 1.5f);
  }
  {
    // Tall: the height decides, in the band 270 px below the top and 210 px
    // above the bottom. Level 2, where no guide lifts cells.
    BoardWorld board;
    board.PutLevels({Row{}, Row{.id = 2}});
    board.PutPreset(1, std::vector<std::string>(12, "ooo"), {{{1, 5}, {{HC::Red, 9}}}});
    board.Enter(2);
    ShowPiles(board, false);
    const ScreenBox box = OnScreen(board);
    const float margin = (800 - 800 / pad) / 2;
    EXPECT_NEAR(box.top, 270 + margin, 1.5f);
    EXPECT_NEAR(box.bottom, 1280 - 210 - margin, 1.5f);
    ShowPiles(board, true);
    const float framed = board.Camera().orthographicSize;

    // A still screen is never refitted; a changed one is within 0.2 s.
    board.Camera().orthographicSize = 1;
    board.Seconds(1);
    EXPECT_EQ(board.Camera().orthographicSize, 1);
    engine::TheScreen().SetSize(720, 1560);
    board.Seconds(0.25);
    const ScreenBox refit = OnScreen(board);
    const float scaled = 1560 - (210 + 270) * 1560.0f / 1280;
    EXPECT_NEAR(refit.bottom - refit.top, scaled / pad, 2);
    // A refit frames the piles standing on the board too, so back at the
    // first size they fit in the band where the cells alone did at the start.
    engine::TheScreen().SetSize(720, 1280);
    board.Seconds(0.25);
    const ScreenBox back = OnScreen(board);
    EXPECT_NEAR(back.top, 270 + margin, 1.5f);
    EXPECT_NEAR(back.bottom, 1280 - 210 - margin, 1.5f);
    EXPECT_GT(board.Camera().orthographicSize, framed);
  }
}

}  // namespace
}  // namespace board_test
