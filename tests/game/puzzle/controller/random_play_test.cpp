// Seeded random play on boards of every shape the lattice allows: holes, a
// notch under which piles come in from the side, an odd and an even number
// of rows, and every obstacle. Whatever is tapped, every move ends, no
// guard gives up, no cell shows a piece the pool holds, and the number of
// live objects stops growing once the pool is warm.
#include "board_world.h"

#include "game/puzzle/rules/merge_rules.h"

namespace board_test {
namespace {

struct Shape {
  const char* name;
  std::vector<std::string> picture;
  Piles piles;
  std::string obstacles;  // the level's spawn quotas
};

std::vector<Shape> Shapes() {
  return {
      {"holes, five rows", {".ooo.", "ooooo", "oo.oo", "ooooo", ".ooo."}, {}, ""},
      {"a notch, four rows", {"oo.oo", "ooooo", "ooooo", "ooooo"}, {}, ""},
      {"every obstacle, six rows",
       {"oooooo", "oooooo", "oo.ooo", "oooooo", "oooooo", "oooooo"},
       {{{1, 3}, {{HC::Red, 2}, {102, 1}}},
        {{4, 3}, {{103, 1}}},
        {{0, 5}, {{HC::Blue, 1}, {108, 1}}},
        {{3, 1}, {{101, 1}, {HC::Green, 2}}}},
       "101:10;108:8"},
  };
}

// One move: a tap that merges when there is one (sometimes a booster
// instead), else a tap anywhere.
void PlayOneMove(BoardWorld& board, engine::Random& rng, int move) {
  GameManager& game = board.Game();
  const PileMap piles = game.ReadPiles();
  std::vector<CellKey> merging, any;
  for (const auto& [key, pile] : piles) {
    any.push_back(key);
    if (CanMergeTopRun(key, game.Board(), piles)) merging.push_back(key);
  }
  if (move % 9 == 4) game.ArmBooster(static_cast<BoosterType>(1 + rng.Range(0, 3)));
  const std::vector<CellKey>& from = merging.empty() || game.ArmedBooster() != BoosterType::None ? any : merging;
  const CellKey tap = from[size_t(rng.Range(0, int(from.size())))];
  board.Tap(tap.Col, tap.Row);
  game.CancelBooster();
}

TEST(RandomPlay, EveryMoveEndsAndTheBoardStaysSoundOnEveryShape) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    BoardWorld board(7);
    board.PutLevels({Row{.color_weight = "1:1;2:1;3:1;4:1",
                         .easy = 60,
                         .normal = 30,
                         .hard = 10,
                         .obstacles = shape.obstacles,
                         .interval = "3"}});
    board.PutPreset(1, shape.picture, shape.piles);
    RecordDataManager::Instance()->SetPropHammerCount(100000);
    RecordDataManager::Instance()->SetPropBombCount(100000);
    RecordDataManager::Instance()->SetPropLightBallCount(100000);
    board.Enter();
    engine::Random rng(3);
    size_t warm = 0, most = 0;
    int spent = 0;
    const int moves = 800;
    for (int move = 0; move < moves; ++move) {
      const int before = board.Game().Data().RemainingMoves;
      PlayOneMove(board, rng, move);
      ASSERT_TRUE(board.Settle()) << "move " << move << " never ended";
      spent += before - board.Game().Data().RemainingMoves;
      ASSERT_LE(before - board.Game().Data().RemainingMoves, 1) << "move " << move;
      ASSERT_FALSE(board.AnyCellHoldsAPooledPiece()) << "move " << move;
      ASSERT_EQ(board.Game().FrozenCount(), 0u) << "move " << move;
      if (move == 300) warm = board.world.NodeCount();
      if (move > 300) most = std::max(most, board.world.NodeCount());
    }
    EXPECT_GT(spent, moves * 3 / 4);  // most taps merged or used a booster
    EXPECT_EQ(board.Logged(engine::LogLevel::Error), 0u) << board.Errors();
    // Once the pool covers the most pieces the board shows at once, later
    // moves make next to nothing new.
    EXPECT_LE(most, warm + warm / 20) << "warm " << warm << ", most " << most;
  }
}

}  // namespace
}  // namespace board_test
