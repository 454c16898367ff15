// Faults a player would hit: piles that grow the piece pool for ever, a
// popping pile carried off by a refill, boards and tables that are wrong,
// and a level left while something moves.
#include "board_world.h"

#include "engine/motion/tween.h"
#include "game/puzzle/scene/block_move_ani.h"
#include "game/puzzle/scene/obstacle_block.h"

namespace board_test {
namespace {

const std::vector<std::string> kSquare = {"ooo", "ooo", "ooo"};

Piles OnePieceEach() {
  Piles piles;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) piles[{c, r}] = {{(c + r) % 2 ? HC::Green : HC::Purple, 1}};
  return piles;
}

size_t PieceObjects(BoardWorld& board) { return board.world.FindObjectsOfType<BlockPiece>(true).size(); }

TEST(BoardFaults, NewPilesAndTopObstaclesComeFromThePoolAsGoodAsNew) {
  BoardWorld board;
  // A bottle may ride a new pile down once one pile has come without.
  board.PutLevels({Row{.moves = 10, .color_weight = "4:1", .obstacles = "108:12", .interval = "1"}});
  Piles piles = OnePieceEach();
  piles[{1, 1}] = {{HC::Red, 5}, {HC::Blue, 25}};
  for (std::pair<int, int> around : {std::pair{0, 0}, {1, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}})
    piles[around] = {{HC::Purple, 2}, {HC::Green, 3}};
  board.PutPreset(1, kSquare, piles);
  board.Enter();
  // A bottle that was collected once waits in the pool, off its slot.
  BlockPrefabLibrary lib;
  engine::Node* bottle = BlockPrefabLibrary::Spawn(lib.Get(108), &board.Cell(0, 0)->EnsureBlocksRoot());
  bottle->SetLocalScale(0.1f);
  bottle->SetLocalPosition({0.3f, 2, 0.3f});
  BlockPrefabLibrary::Recycle(bottle);
  const size_t made = PieceObjects(board);

  // The bomb sends 60 pieces to the pool; the new piles come out of it.
  board.Game().ArmBooster(BoosterType::Bomb);
  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Settle());
  EXPECT_LE(PieceObjects(board), made);
  EXPECT_EQ(board.world.FindObjectsOfType<ObstacleBlock>(true).size(), 1u);
  EXPECT_EQ(bottle->LocalScale(), glm::vec3(1));  // it was taken out and set down
  for (const auto& [key, cell] : board.Game().CellMap())
    for (int i = 0; i < cell->BlockCount(); ++i) {
      const engine::Node* piece = cell->BlockAt(i);
      EXPECT_EQ(piece->LocalScale(), glm::vec3(1)) << key;
      EXPECT_NEAR(piece->LocalPosition().x, 0, 1e-4f) << key;
      EXPECT_NEAR(piece->LocalPosition().y, cell->yStep * float(i + 1) - 0.05f, 1e-4f) << key;
    }
  EXPECT_FALSE(board.AnyCellHoldsAPooledPiece());
  EXPECT_EQ(board.Errors(), "");
}

TEST(BoardFaults, APoppingPileStaysPutWhileTheMergesRefillRuns) {
  BoardWorld board;
  board.PutLevels({Row{.goal = "2_100", .moves = 10}});
  Piles piles = OnePieceEach();
  piles[{0, 0}] = {{HC::Cyan, 1}};
  piles[{1, 0}] = {{HC::Cyan, 1}};                 // tapped with (0,0): a merge that empties (1,0)
  piles[{1, 1}] = {{HC::Blue, 1}, {HC::Red, 10}};  // a run left at rest, over...
  piles[{1, 2}] = {{108, 1}};                      // ...a bottle on the bottom row
  board.PutPreset(1, kSquare, piles);
  board.Enter();

  // The cascade pops the red while the bottle below is collected: the next
  // refill wave must not slide the popping pile down into the bottle's cell.
  ASSERT_TRUE(board.Tap(0, 0));
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.Game().Data().GetGoalProgress(2), 10);
  EXPECT_FALSE(board.AnyCellHoldsAPooledPiece());
  EXPECT_EQ(board.Game().FrozenCount(), 0u);
  // The bottle's cell took its other upper neighbour's pile instead, and
  // the blue under the run stayed where it was.
  EXPECT_EQ(board.PileText(1, 2).substr(0, 3), "4x1");
  EXPECT_EQ(board.PileText(1, 1).substr(0, 3), "1x1");
  EXPECT_EQ(board.Errors(), "");
}

// Every piece of every pile in its slot: none hovers over a gap, and no two
// share a height.
void ExpectEveryPieceInItsSlot(BoardWorld& board) {
  for (const auto& [key, cell] : board.Game().CellMap())
    for (int i = 0; i < cell->BlockCount(); ++i)
      EXPECT_NEAR(cell->BlockAt(i)->LocalPosition().y, BlockBaseScript::SlotHeight(cell->yStep, i), 1e-4f)
          << key << " piece " << i;
}

TEST(BoardFaults, PiecesOnADestroyedObstacleSettleIntoItsSlot) {
  BoardWorld board;
  board.PutLevels({Row{.goal = "2_100", .moves = 10}});
  Piles piles = OnePieceEach();
  piles[{0, 0}] = {{HC::Red, 5}};
  piles[{1, 0}] = {{HC::Red, 5}};                             // tapped with (0,0): ten reds clear
  piles[{1, 1}] = {{HC::Green, 1}, {101, 1}, {HC::Blue, 2}};  // wood beside them, under blues
  piles[{2, 1}] = {{HC::Purple, 1}, {HC::Blue, 1}};           // its right: a blue to merge next
  board.PutPreset(1, kSquare, piles);
  board.Enter();

  ASSERT_TRUE(board.Tap(0, 0));
  ASSERT_TRUE(board.Settle());
  board.Seconds(0.2);
  ASSERT_EQ(board.PileText(1, 1), "4x1 1x2");
  ExpectEveryPieceInItsSlot(board);

  // Blues merged onto that pile land on its top piece, not inside it.
  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Settle());
  board.Seconds(0.2);
  EXPECT_EQ(board.PileText(1, 1).rfind("4x1 1x", 0), 0u);
  EXPECT_GE(board.Cell(1, 1)->BlockCount(), 4);
  ExpectEveryPieceInItsSlot(board);
  EXPECT_EQ(board.Errors(), "");
}

TEST(BoardFaults, ALevelWithoutItsRowOrItsBoardLeavesAnEmptyBoard) {
  const struct {
    const char* what;
    int level;
    const char* logged;
  } cases[] = {{"no level row", 9, "HexShapeBoardGenerator"}, {"no board preset", 2, "BoardConfig/Level_7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardWorld board;
    board.PutLevels({Row{.id = 1}, Row{.id = 2, .map = 7}});
    board.PutPreset(1, kSquare);
    board.Enter(c.level);
    EXPECT_EQ(board.Game().CellMap().Size(), 0u);
    EXPECT_GE(board.Logged(engine::LogLevel::Error, c.logged), 1u) << board.Errors();
    board.TapAt({360, 640});
    board.Seconds(1);
    EXPECT_FALSE(board.Game().IsBusy());
  }
}

TEST(BoardFaults, ASamplerThatCannotDrawIsReportedAndTheMoveStillEnds) {
  BoardWorld board;
  board.files.Put("/assets/datas/heap_difficulty.json", R"([{"id": 1, "name": "Easy", "value": "2:3"}])");
  board.PutLevels({Row{.moves = 10}});
  Piles piles = OnePieceEach();
  piles[{1, 1}] = {{HC::Red, 2}};
  piles[{1, 0}] = {{HC::Red, 1}};
  board.PutPreset(1, kSquare, piles);
  board.Enter();
  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Settle());
  EXPECT_GE(board.Logged(engine::LogLevel::Error, "Missing heap rule"), 1u);
  EXPECT_EQ(board.Game().Data().RemainingMoves, 9);
  EXPECT_EQ(board.Cell(1, 0)->BlockCount(), 0);  // nothing could be drawn for it
}

TEST(BoardFaults, LeavingTheLevelInTheMiddleOfAnyFlowIsSafe) {
  // How far into the flow the level is left, in seconds.
  for (double leaveAfter : {0.05, 0.3, 0.8, 1.5, 3.0}) {
    for (BoosterType booster : {BoosterType::None, BoosterType::Bomb}) {
      SCOPED_TRACE(testing::Message() << "after " << leaveAfter << " s, booster " << int(booster));
      BoardWorld board;
      board.PutLevels({Row{.goal = "2_10", .moves = 5}});
      Piles piles = OnePieceEach();
      piles[{1, 1}] = {{HC::Blue, 2}, {HC::Red, 6}};
      piles[{1, 0}] = {{HC::Red, 4}};
      board.PutPreset(1, kSquare, piles);
      board.Enter();
      board.Game().ArmBooster(booster);
      ASSERT_TRUE(board.Tap(1, 1));
      board.Seconds(leaveAfter);
      board.Leave();
      board.Seconds(4);  // whatever was under way would have ended by now
      EXPECT_FALSE(GameManager::Exists());
      EXPECT_EQ(BlockMoveAni::ActiveCount(), 0u);
      // What is left is the start scene and idle pieces in the pool.
      EXPECT_EQ(board.world.FindObjectsOfType<BlockPiece>(true).size(), BlockPrefabLibrary::PooledCount());
      board.Enter();
      EXPECT_EQ(board.Game().CellMap().Size(), 9u);
      EXPECT_EQ(board.PileText(1, 1), "1x2 2x6");
    }
  }
}

}  // namespace
}  // namespace board_test
