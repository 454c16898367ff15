// How a level ends: the move that meets the goals wins and settles coins
// and the level counter; running out of moves fails, breaks the streak and
// offers a revive; the screens above are told through their hooks.
#include "board_world.h"

#include "game/progress/game_data.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/puzzle/data/live_feature_port.h"

namespace board_test {
namespace {

const std::vector<std::string> kSquare = {"ooo", "ooo", "ooo"};

// Red 6 on (1,1) and red 4 beside it: a tap there clears ten red.
Piles TenRedOnATap() {
  Piles piles;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) piles[{c, r}] = {{(c + r) % 2 ? HC::Green : HC::Purple, 1}};
  piles[{1, 1}] = {{HC::Blue, 2}, {HC::Red, 6}};
  piles[{1, 0}] = {{HC::Red, 4}};
  return piles;
}

struct Screens {
  int success = 0, fail = 0, streakBroken = 0;
  void Plug() {
    GetGameUiHooks().ShowLevelSuccessLayer = [this] { ++success; };
    GetGameUiHooks().ShowLevelFailLayer = [this] { ++fail; };
    GetLiveFeatureHooks().InteruptWin = [this] { ++streakBroken; };
  }
};

TEST(LevelEnd, TheMoveThatMeetsTheGoalsWinsAndSettlesCoinsAndTheLevel) {
  BoardWorld board;
  board.PutLevels({Row{.id = 4, .goal = "2_10", .moves = 1}, Row{.id = 5}});
  board.PutPreset(1, kSquare, TenRedOnATap());
  Screens screens;
  screens.Plug();
  board.Enter(4);
  const int gold = GameData::GetMyGold();
  int boardFx = 0;
  board.Game().OnLevelSuccess.AddListener([&] { ++boardFx; });

  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Settle(10));
  // Last move, last goal: a win, not a fail.
  EXPECT_TRUE(board.Game().IsGameOver());
  EXPECT_EQ(screens.fail, 0);
  EXPECT_EQ(GameData::GetMyGold(), gold + 10);
  EXPECT_EQ(RecordDataManager::Instance()->CurPlayLevel(), 5);
  ASSERT_TRUE(board.Game().Data().GameResult);
  EXPECT_EQ(board.Game().Data().GameResult->PlayLevel, 4);
  EXPECT_EQ(board.Game().Data().GameResult->PassScore, 10);
  EXPECT_EQ(boardFx, 1);
  // The first level end is marked although no analytics service runs here.
  EXPECT_EQ(RecordDataManager::Instance()->GetInt(RecordDataManager::Keys::NewUserLevelEndUploaded, 0), 1);
  // The board zooms out for three seconds before the success screen.
  EXPECT_EQ(screens.success, 0);
  board.Seconds(3.2);
  EXPECT_EQ(screens.success, 1);
  // A second win changes nothing.
  board.Game().HandleLevelWin();
  EXPECT_EQ(GameData::GetMyGold(), gold + 10);
  EXPECT_EQ(board.Errors(), "");
}

TEST(LevelEnd, RunningOutOfMovesFailsAndAReviveGivesFiveMore) {
  BoardWorld board;
  board.PutLevels({Row{.goal = "2_50", .moves = 1}});
  Piles piles = TenRedOnATap();
  piles[{1, 1}] = {{HC::Red, 2}};
  piles[{1, 0}] = {{HC::Red, 1}};
  board.PutPreset(1, kSquare, piles);
  Screens screens;
  screens.Plug();
  board.Enter();

  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Settle());
  EXPECT_TRUE(board.Game().IsGameOver());
  EXPECT_EQ(screens.fail, 1);
  EXPECT_EQ(screens.streakBroken, 1);
  EXPECT_EQ(board.Game().Data().RemainingMoves, 0);
  board.Game().ArmBooster(BoosterType::Hammer);
  EXPECT_EQ(board.Game().ArmedBooster(), BoosterType::None);

  board.Game().Revive(5);
  EXPECT_FALSE(board.Game().IsGameOver());
  EXPECT_EQ(board.Game().Data().RemainingMoves, 5);
  EXPECT_EQ(board.Game().Data().TotalMoves, 5);
  // Play goes on on the same board.
  board.Game().ArmBooster(BoosterType::Hammer);
  EXPECT_EQ(board.Game().ArmedBooster(), BoosterType::Hammer);
  ASSERT_TRUE(board.Tap(1, 1));
  EXPECT_TRUE(board.Game().IsBusy());
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.Game().Data().RemainingMoves, 4);
  EXPECT_EQ(screens.fail, 1);
}

TEST(LevelEnd, ReplayStartsTheLevelAgainButNotWhileAFlowRuns) {
  BoardWorld board;
  board.PutLevels({Row{.goal = "2_50", .moves = 3}});
  board.PutPreset(1, kSquare, TenRedOnATap());
  board.Enter();
  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Game().IsBusy());
  board.Game().ReplayGame();  // refused: a merge runs
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.Game().Data().RemainingMoves, 2);
  EXPECT_EQ(board.Game().Data().GetGoalProgress(2), 10);

  board.Game().ReplayGame();
  EXPECT_EQ(board.Game().Data().RemainingMoves, 3);
  EXPECT_EQ(board.Game().Data().GetGoalProgress(2), 0);
  EXPECT_EQ(board.PileText(1, 1), "1x2 2x6");
  EXPECT_FALSE(board.AnyCellHoldsAPooledPiece());
}

TEST(LevelEnd, AReloadBuildsTheBoardOfTheCurrentLevelAfresh) {
  BoardWorld board;
  board.PutLevels({Row{.id = 1, .map = 1, .moves = 7}, Row{.id = 2, .map = 2, .moves = 9}});
  board.PutPreset(1, kSquare, TenRedOnATap());
  board.PutPreset(2, {"oooo", "oooo"});
  board.Enter();
  const engine::Handle<engine::Node> old = board.Cell(1, 1)->TopBlock();
  RecordDataManager::Instance()->SetCurPlayLevel(2);
  board.Game().ReloadBoardForCurrentLevel();
  board.Frame();
  EXPECT_EQ(board.Game().CellMap().Size(), 8u);
  EXPECT_EQ(board.Game().Data().RemainingMoves, 9);
  EXPECT_NE(board.Game().Board().Neighbors({1, 1}), nullptr);
  // The old board's pieces went back to the pool for the new one.
  EXPECT_TRUE(old);
  EXPECT_FALSE(board.AnyCellHoldsAPooledPiece());
  EXPECT_EQ(board.Errors(), "");
}

}  // namespace
}  // namespace board_test
