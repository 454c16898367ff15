// The calibration bot: what its greedy look-ahead prefers, what a run
// reports, and a small sample of the level table played through the real
// level controller.
#include "level_bot.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "bot_report.h"
#include "controller/board_world.h"
#include "engine/storage/assets_root.h"
#include "engine/storage/file_system.h"
#include "puzzle_fixture.h"

namespace levelbot {
namespace {

namespace fs = std::filesystem;

// Row 0 of five cells, each beside the next.
PileMap Line(std::vector<PileState> piles) {
  // The index becomes the column, so piles next to each other in the list are neighbours on the
  // board, and only those can merge.
  PileMap out;
  for (int c = 0; c < int(piles.size()); ++c) out[CellKey(c, 0)] = piles[size_t(c)];
  return out;
}

// Every tap the policy picks over many draws.
std::set<std::pair<int, int>> Picks(Policy policy, const PileMap& piles, const GoalNeeds& needs) {
  // The board is five cells wide whatever the piles, so callers pass five. One generator runs
  // through all 40 draws: taps that tie show up as several entries in the set, where a fresh
  // generator for each draw would repeat one pick.
  const BoardTopology board = TopologyOf({"ooooo"});
  engine::Random rng(5);
  std::set<std::pair<int, int>> picks;
  // A board without a merge gives no tap, nothing is inserted, and the set stays empty.
  for (int i = 0; i < 40; ++i)
    if (auto tap = ChooseTap(policy, board, piles, kTestObstacles, needs, rng)) picks.insert({tap->Col, tap->Row});
  return picks;
}

GoalNeeds Needs(std::initializer_list<std::pair<int, int>> needs) {
  GoalNeeds out;
  for (auto [type, n] : needs) out[type] = n;
  return out;
}

TEST(LevelBot, GreedyTakesTheMostGoalProgressThenTheTallestMerge) {
  // Red 8 + 2 clears ten red; blue 6 + 6 clears twelve blue.
  const PileMap clears = Line({Pile({{HC::Red, 8}}), Pile({{HC::Red, 2}}), Pile({{HC::Yellow, 1}}),
                               Pile({{HC::Blue, 6}}), Pile({{HC::Blue, 6}})});
  const PileMap noClear = Line({Pile({{HC::Red, 3}}), Pile({{HC::Red, 2}}), Pile({{HC::Yellow, 1}}),
                                Pile({{HC::Blue, 1}}), Pile({{HC::Blue, 1}})});
  // Roots beside the left red pile: only a clear there hits them.
  const PileMap roots = Line(
      {Pile({{102, 1}}), Pile({{HC::Red, 8}}), Pile({{HC::Red, 2}}), Pile({{HC::Blue, 6}}), Pile({{HC::Blue, 6}})});
  // Colours alternate, so no pile has a neighbour of its own colour.
  const PileMap stuck = Line(
      {Pile({{HC::Red, 1}}), Pile({{HC::Blue, 1}}), Pile({{HC::Red, 1}}), Pile({{HC::Blue, 1}}), Pile({{HC::Red, 1}})});
  // Both piles of a pair are expected where tapping either gives the same gain. With red 20
  // needed, the red clear brings 10 and the blue one 0, though it is bigger; with 30 of any piece
  // needed, blue brings 12 against 10. With red 20 and blue 5 needed, blue's 12 count as 5 and red
  // wins again. Beside the roots only cell 1 will do: a tap on cell 2 gathers the same ten reds
  // one cell too far away.
  const struct {
    const char* name;
    const PileMap& piles;
    GoalNeeds needs;
    std::set<std::pair<int, int>> greedy;
  } cases[] = {
      {"the goal colour's clear over a bigger one", clears, Needs({{int(HC::Red), 20}}), {{0, 0}, {1, 0}}},
      {"the any-piece goal takes the bigger clear", clears, Needs({{0, 30}}), {{3, 0}, {4, 0}}},
      {"a goal counts only what it still needs",
       clears,
       Needs({{int(HC::Red), 20}, {int(HC::Blue), 5}}),
       {{0, 0}, {1, 0}}},
      {"no clear in reach: the tallest merged run", noClear, Needs({{int(HC::Green), 20}}), {{0, 0}, {1, 0}}},
      {"an obstacle goal: the clear beside it", roots, Needs({{102, 3}}), {{1, 0}}},
      {"no merge left", stuck, Needs({{0, 10}}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Picks(Policy::Greedy, c.piles, c.needs), c.greedy);
  }
  // The random policy still taps only piles that can merge: the lone yellow in column 2 is missing
  // from the set.
  EXPECT_EQ(Picks(Policy::Random, clears, Needs({{int(HC::Red), 20}})),
            (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {3, 0}, {4, 0}}));
  EXPECT_TRUE(Picks(Policy::Random, stuck, Needs({{0, 10}})).empty());
}

// Builds a result by hand, so the checks can be tested without playing a level. Moves and budget
// are the same for every play and carry no meaning here.
PlayResult Play(int level, uint64_t seed, Policy policy, bool won, bool stuck = false,
                std::vector<ObstacleGoal> goals = {}) {
  PlayResult p{.level = level, .seed = seed, .policy = policy, .won = won, .moves = 10, .budget = 20};
  p.noMergeLeft = stuck;
  p.obstacleGoals = std::move(goals);
  return p;
}

TEST(LevelBot, ChecksNameTheLevelsThatMissTheirMark) {
  std::vector<PlayResult> plays;
  // Ten seeds give 30 greedy plays over three levels and 10 random plays on level 3 alone. Each
  // level is shaped to fail certain checks and pass the others, so a changed win count moves
  // several of the expected lines below.
  for (uint64_t s = 1; s <= 10; ++s) {
    plays.push_back(Play(3, s, Policy::Greedy, s <= 8));                   // 80 %: too hard for levels 1-10
    // Seed 3 reaches 5 of 5, and one such play is enough to keep level 40 out of the obstacle goal
    // line.
    plays.push_back(Play(40, s, Policy::Greedy, s <= 2, s == 1 || s == 2,  // 20 %, and stuck twice
                         {{102, 5, s == 3 ? 5 : 2}}));
    plays.push_back(Play(41, s, Policy::Greedy, s <= 9, false, {{101, 4, 1}}));  // its wood goal never reached
    plays.push_back(Play(3, s, Policy::Random, s <= 8));
  }
  const std::vector<std::string> checks = CalibrationChecks(SummarizeLevels(plays));
  // Finds a check by a phrase from its text, so the order of the checks doesn't matter. The
  // fallback carries the phrase, which shows in the failure message which line was not there.
  const auto line = [&](std::string_view what) {
    for (const std::string& c : checks)
      if (c.find(what) != std::string::npos) return c;
    return std::string("none for ") + std::string(what);
  };
  EXPECT_EQ(line("levels 1-10"), "FAIL greedy wins each of levels 1-10 at least 90 %: 3");
  EXPECT_EQ(line("every level at least"), "FAIL greedy wins every level at least 25 %: 40");
  // Levels 40 and 41 win 20 % and 90 %, which averages 55 %.
  EXPECT_EQ(line("after 30"), "FAIL greedy wins levels after 30 60 to 75 % on average: 55.0 % over 2 levels");
  EXPECT_EQ(line("1 play in 100"), "FAIL fewer than 1 play in 100 meets a board with no merge left: 2 of 30");
  EXPECT_EQ(line("1 play of 10"), "FAIL no level meets a board with no merge left in more than 1 play of 10: 40");
  // Greedy wins 19 of its 30 plays, about 63 %, yet 80 % is expected: only level 3, which both
  // policies played, enters the comparison.
  EXPECT_EQ(line("clearly worse"), "FAIL random does clearly worse than greedy: 80.0 % against 80.0 %");
  EXPECT_EQ(line("obstacle goal"), "FAIL every obstacle goal is reached in some play: 41");
  EXPECT_EQ(line("guard"), "ok   no level logs a guard message");
}

// The tables of the source tree, and the build's assets for the art.
PlayOptions ShippedAssets() {
  PlayOptions options{.assets = fs::path(TUMBLECOMB_SOURCE_DIR) / "assets"};
  engine::Context ctx;
  if (auto exe = engine::ExecutableFolder())
    if (auto built = engine::FindAssetsRoot(engine::Files(), *exe)) options.builtAssets = *built;
  return options;
}

// Writes a one-level table set to a temporary folder and plays it. The reds are kept apart by the
// blue pile, so there is no merge from the start. The process id in the folder name keeps test
// runs at the same time out of each other's files.
TEST(LevelBot, EndsThePlayLostOnABoardWithNoMergeLeft) {
  const fs::path folder = fs::temp_directory_path() / ("level_bot_test_" + std::to_string(::getpid()));
  // A file stream doesn't create folders, so the parent comes first. The stream is a temporary and
  // closes at the end of its statement, so the text is on disk before the level is played.
  const auto write = [&](const fs::path& file, std::string_view text) {
    fs::create_directories((folder / file).parent_path());
    std::ofstream(folder / file) << text;
  };
  write("datas/level.json", board_test::LevelTable({{.goal = "0_50", .moves = 10}}));
  write("datas/heap_difficulty.json", board_test::kDifficulty);
  write("datas/ObstacleConfig.json", board_test::kObstacles);
  write(
      "BoardConfig/Level_1.json",
      board_test::PresetJson({"ooo"}, {{{0, 0}, {{HC::Red, 1}}}, {{1, 0}, {{HC::Blue, 2}}}, {{2, 0}, {{HC::Red, 3}}}}));
  PlayOptions options = ShippedAssets();
  // Only the tables come from the temporary folder; the built assets stay those of the build.
  options.assets = folder;
  const PlayResult play = PlayLevel(options, 1, 1, Policy::Greedy);
  fs::remove_all(folder);
  EXPECT_TRUE(play.noMergeLeft);
  EXPECT_FALSE(play.won);
  EXPECT_FALSE(play.hung);
  // None of the ten moves was spent, so the loss comes from the board and not from the move limit.
  EXPECT_EQ(play.moves, 0);
  EXPECT_EQ(play.budget, 10);
  EXPECT_TRUE(play.guards.empty()) << play.guards.front();
}

TEST(LevelBot, PlaysASampleOfTheLevelTableToTheEndAndGreedyBeatsRandom) {
  const PlayOptions options = ShippedAssets();
  const std::vector<int> table = LevelIds(options);
  ASSERT_FALSE(table.empty());
  // The first level and three spread over those after the first ten.
  std::vector<int> sample{table.front()};
  std::vector<int> later;
  for (int id : table)
    if (id > 10) later.push_back(id);
  // Takes the middle of each third: with 60 later levels the indexes are 10, 30 and 50. A very
  // short list can yield the same level more than once.
  for (size_t i = 0; i < 3 && !later.empty(); ++i) sample.push_back(later[later.size() * (2 * i + 1) / 6]);
  int wins[2] = {0, 0};
  for (int level : sample)
    for (Policy policy : {Policy::Greedy, Policy::Random})
      for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(fmt::format("level {} seed {} {}", level, seed, PolicyName(policy)));
        const PlayResult play = PlayLevel(options, level, seed, policy);
        EXPECT_FALSE(play.missingLevel);
        EXPECT_FALSE(play.hung);
        // A play may end in three ways only: won, stuck, or out of moves.
        EXPECT_TRUE(play.won || play.noMergeLeft || play.moves == play.budget) << play.moves;
        for (const std::string& guard : play.guards) ADD_FAILURE() << guard;
        // The policy's value is the index, and the final check reads slot 0 as greedy and slot 1
        // as random, so the two must keep these values.
        wins[int(policy)] += play.won;
      }
  EXPECT_GT(wins[0], wins[1]) << "greedy " << wins[0] << ", random " << wins[1];
}

}  // namespace
}  // namespace levelbot
