// Boosters as the player uses them: armed, then a tap on the board.
#include "board_world.h"

#include "game/progress/game_data.h"

namespace board_test {
namespace {

const std::vector<std::string> kSquare = {"ooo", "ooo", "ooo"};

// One piece a cell, the tapped cell (1,1) blue 2 under red 3; red tops also
// on (2,2) and (0,0), and a wood crate under three blue on (2,1).
Piles Board() {
  Piles piles;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) piles[{c, r}] = {{(c + r) % 2 ? HC::Green : HC::Purple, 1}};
  piles[{1, 1}] = {{HC::Blue, 2}, {HC::Red, 3}};
  piles[{2, 2}] = {{HC::Green, 1}, {HC::Red, 2}};
  piles[{0, 0}] = {{HC::Red, 1}};
  piles[{2, 1}] = {{101, 1}, {HC::Blue, 3}};
  return piles;
}

int Count(BoosterType b) {
  switch (b) {
    case BoosterType::Hammer: return GameData::GetPropHammerCount();
    case BoosterType::Bomb: return GameData::GetPropBombCount();
    case BoosterType::LightBall: return GameData::GetPropLightBallCount();
    case BoosterType::None: break;
  }
  return 0;
}

TEST(BoosterFlow, EachClearsWhatItsRuleSaysAndSpendsOneMove) {
  const struct {
    BoosterType booster;
    int col, row;
    int anyPieces, red, wood;
  } cases[] = {
      {BoosterType::Hammer, 1, 1, 5, 3, 0},            // the tapped pile, whole
      {BoosterType::Hammer, 2, 1, 4, 0, 1},            // the crate goes at once, its blue pops
      {BoosterType::Bomb, 1, 1, 5 + 4 + 5, 3 + 1, 1},  // and its six neighbours' piles
      // Every red top run; the crate beside two of them breaks under the blue.
      {BoosterType::LightBall, 1, 1, 6 + 1, 6, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.booster) << " on (" << c.col << "," << c.row << ")");
    BoardWorld board;
    board.PutLevels({Row{.goal = "0_1000;2_1000;101_10", .moves = 10}});
    board.PutPreset(1, kSquare, Board());
    board.Enter();
    const int before = Count(c.booster);
    board.Game().ArmBooster(c.booster);
    ASSERT_TRUE(board.Tap(c.col, c.row));
    EXPECT_EQ(board.Game().ArmedBooster(), BoosterType::None);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Game().Data().GetGoalProgress(0), c.anyPieces);
    EXPECT_EQ(board.Game().Data().GetGoalProgress(2), c.red);
    EXPECT_EQ(board.Game().Data().GetGoalProgress(101), c.wood);
    EXPECT_EQ(board.Game().Data().RemainingMoves, 9);
    EXPECT_EQ(Count(c.booster), before - 1);
    EXPECT_FALSE(board.AnyCellHoldsAPooledPiece());
    EXPECT_EQ(board.Errors(), "");
  }
}

TEST(BoosterFlow, ATapItCannotUseChangesNothingAndKeepsItArmed) {
  Piles piles = Board();
  piles[{0, 2}] = {{HC::Red, 1}, {102, 1}};  // roots on top
  const struct {
    const char* what;
    BoosterType booster;
    int col, row;
    bool noneLeft;
  } cases[] = {
      {"a hammer on an empty cell", BoosterType::Hammer, 2, 0, false},
      {"a light ball on roots", BoosterType::LightBall, 0, 2, false},
      {"no bomb left", BoosterType::Bomb, 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoardWorld board;
    board.PutLevels({Row{.moves = 10}});
    board.PutPreset(1, kSquare, piles);
    board.Enter();
    board.SetPile(2, 0, {});  // an empty cell at rest
    if (c.noneLeft) RecordDataManager::Instance()->SetPropBombCount(0);
    const int before = Count(c.booster);
    const std::string pile = board.PileText(c.col, c.row);
    board.Game().ArmBooster(c.booster);
    ASSERT_TRUE(board.Tap(c.col, c.row));
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Game().ArmedBooster(), c.booster);
    EXPECT_EQ(Count(c.booster), before);
    EXPECT_EQ(board.Game().Data().RemainingMoves, 10);
    EXPECT_EQ(board.PileText(c.col, c.row), pile);
  }
}

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

TEST(BoosterFlow, ObstaclesBesideAClearTakeOneHitPerClearedNeighbour) {
  BoardWorld board;
  board.PutLevels({Row{.goal = "102_10;103_10;101_10", .moves = 10}});
  Piles piles = Board();
  piles[{0, 0}] = {{HC::Red, 1}};
  piles[{1, 1}] = {{HC::Red, 1}};
  piles[{2, 2}] = {{HC::Green, 1}};
  piles[{0, 1}] = {{102, 1}};            // beside both reds: two hits
  piles[{2, 1}] = {{103, 1}, {108, 1}};  // a bottle on top takes the hit, and keeps it
  piles[{1, 2}] = {{101, 1}, {102, 1}};  // only the upper of two is hit
  board.PutPreset(1, kSquare, piles);
  board.Enter();
  board.Game().ArmBooster(BoosterType::LightBall);
  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.Cell(0, 1)->ReadPile(), (PileState{{HeapColor(102), 1}}));
  EXPECT_EQ(board.Cell(2, 1)->ReadPile(), (PileState{{HeapColor(103), 2}, {HeapColor(108), 1}}));
  EXPECT_EQ(board.Cell(1, 2)->ReadPile(), (PileState{{HeapColor(101), 1}, {HeapColor(102), 2}}));
  EXPECT_EQ(board.Game().Data().GetGoalProgress(102), 3);  // every hit counts
  EXPECT_EQ(board.Game().Data().GetGoalProgress(103), 0);
  EXPECT_EQ(board.Game().Data().GetGoalProgress(101), 0);
}

}  // namespace
}  // namespace board_test
