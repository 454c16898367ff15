/*
 * Checks how the text fields of the level, difficulty and obstacle tables are parsed, and how
 * random piles are drawn from the result. Most tests fill a row by hand; one loads whole tables
 * through the fixture. A difficulty row becomes a rule, the rules sit in a config, and the sampler
 * combines a rule with colour weights and a generator. Where the order of draws matters, a second
 * generator with the same seed repeats the expected draws by hand, and an equal next value at the
 * end shows that neither side drew more than the other. An extra draw in the sampler therefore
 * breaks these tests even if the piles still look right.
 */
#include <gtest/gtest.h>

#include "game/puzzle/tables/heap_init_config.h"
#include "game/puzzle/tables/level_entity.h"
#include "game/puzzle/tables/obstacle_config_entity.h"
#include "puzzle_fixture.h"

namespace {

using LevelTables = FoundationTest;

// An entry needs two whole numbers, so "x_5" and "3" are dropped while their neighbours stay.
// Spaces and a plus sign are accepted, and a negative target is kept as it is.
TEST(LevelData, ParsesGoalsSkippingMalformedEntries) {
  const struct {
    const char* text;
    std::vector<LevelGoal> goals;
  } cases[] = {
      {"0_300;2_40;101_6", {{0, 300}, {2, 40}, {101, 6}}},
      {"0_300;;2_40", {{0, 300}, {2, 40}}},
      {"0_300;x_5;3", {{0, 300}}},
      {"0_300; 2_40", {{0, 300}, {2, 40}}},
      {"1_5_9;1_5", {{1, 5}, {1, 5}}},  // parts past the second ignored, duplicates kept
      {"0_300; ;+3_-2", {{0, 300}, {3, -2}}},
      {"   ", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    LevelData row;
    row.goal = c.text;
    EXPECT_EQ(row.GetGoals(), c.goals) << c.text;
  }
  LevelData row;
  row.goal = "0_300;101_-5";
  // The negative target is left out of the sum: 300, not 295.
  EXPECT_EQ(row.GetTotalGoalTarget(), 300);
  row.goal = "";
  EXPECT_EQ(row.GetTotalGoalTarget(), 0);
}

TEST(LevelData, ParsesWeightsAndObstacleQuotas) {
  LevelData row;
  row.color_weight = "1:30;0:5;2:-1;x:3;3";
  // Parsing keeps the colour None and negative weights; dealing with them is left to the code that
  // draws.
  EXPECT_EQ(row.GetColorWeights(), (std::vector<HeapColorWeight>{{HC::Blue, 30}, {HC::None, 5}, {HC::Red, -1}}));
  row.Obstacle_weight = "101:10;108:5;101:50";
  EXPECT_EQ(row.GetObstacleWeights(), (std::vector<ObstacleWeight>{{101, 10}, {108, 5}, {101, 50}}));
  // The weight is a percentage and the count is rounded down: 10 % of 37 is 3.7, so 3, and 5 % is
  // 1.85, so 1. The second entry for 101 would have given 18.
  EXPECT_EQ(row.GetObstacleCount(37, 101), 3);  // the first entry counts
  EXPECT_EQ(row.GetObstacleCount(37, 108), 1);
  EXPECT_EQ(row.GetObstacleCount(37, 102), 0);
  EXPECT_EQ(row.GetObstacleCount(0, 101), 0);
}

// The text is either one number for all obstacles or id_number pairs split by slashes. Values of
// zero or less count as absent, so "101_0/101_4" goes on to the second pair and gives 4. Id 0 gets
// the default even when a single number is set.
TEST(LevelData, RefreshIntervalFallsBackToTheDefault) {
  const struct {
    const char* text;
    int id;
    int expected;
  } cases[] = {
      {"8", 101, 8},
      {"8", 108, 8},
      {"101_8/108_12", 108, 12},
      {"101_8/108_12", 101, 8},
      {"101_8/108_12", 102, 10},
      {"0", 101, 10},
      {"-3", 101, 10},
      {"8", 0, 10},
      {"", 101, 10},
      {"101_0/101_4", 101, 4},
      {"x/101", 101, 10},
  };
  for (const auto& c : cases) {
    LevelData row;
    row.obstacle_refresh_interval_blocks = c.text;
    EXPECT_EQ(row.GetObstacleRefreshIntervalBlocks(c.id, 10), c.expected) << c.text << " for " << c.id;
  }
}

TEST(LevelData, RandomDifficultyFollowsTheWeights) {
  LevelData none;  // all weights 0: Easy without a draw
  engine::Random rng(5), twin(5);
  EXPECT_EQ(none.GetRandomDifficulty(rng), HeapDifficulty::Easy);
  // Equal next values show that the generator was not touched.
  EXPECT_EQ(rng.Next(), twin.Next());

  LevelData normalOnly;
  // Were the negative weight added as it stands, the total would be 5; it counts as 0, so Normal
  // holds the whole range of 10.
  normalOnly.easy_weight = -5;
  normalOnly.normal_weight = 10;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(normalOnly.GetRandomDifficulty(rng), HeapDifficulty::Normal);

  LevelData mixed;
  mixed.easy_weight = 1;
  mixed.normal_weight = -4;
  mixed.hard_weight = 3;  // r in [0, 4): 0 easy, 1 to 3 hard
  // A new pair is needed because the first generator has moved on by 50 calls. These two stay in
  // step only if each call draws exactly once.
  engine::Random draws(11), replay(11);
  for (int i = 0; i < 50; ++i) {
    const HeapDifficulty expected = replay.Range(0, 4) < 1 ? HeapDifficulty::Easy : HeapDifficulty::Hard;
    EXPECT_EQ(mixed.GetRandomDifficulty(draws), expected);
  }
}

// The text reads runs:least-most. A part that can't be read becomes 0, so "2:3" ends with most 0,
// below its least, and is invalid. Bad text still yields a rule, with IsValid false; only a null
// row yields none.
TEST(HeapDifficultyRule, ParsesRunsAndPieceRange) {
  const struct {
    const char* value;
    int runs, least, most;
    bool valid;
  } cases[] = {
      {"3:2-5", 3, 2, 5, true}, {"2:3-3", 2, 3, 3, true},  {" 2 : 1 - 4 ", 2, 1, 4, true}, {"3:2-5-9", 3, 2, 5, true},
      {"2:3", 2, 3, 0, false},  {"0:1-2", 0, 1, 2, false}, {"2:4-3", 2, 4, 3, false},      {"x:1-2", 0, 1, 2, false},
      {"3", 0, 0, 0, false},    {"", 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    HeapDifficultyData row{.id = 1, .name = "Easy", .value = c.value};
    const auto rule = HeapDifficultyRule::FromConfig(&row);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->colorCount, c.runs) << c.value;
    EXPECT_EQ(rule->minCount, c.least) << c.value;
    EXPECT_EQ(rule->maxCount, c.most) << c.value;
    EXPECT_EQ(rule->IsValid(), c.valid) << c.value;
  }
  EXPECT_FALSE(HeapDifficultyRule::FromConfig(nullptr));
}

TEST_F(LevelTables, TablesLoadOnFirstUseAndTheFirstRowOfAnIdWins) {
  PutTable("level", R"([{"id": 3, "map": 7, "goal": "0_50", "moves": 12},
                       {"id": 3, "map": 9}, {"id": 4, "color_weight": "1:1"}])");
  PutTable("heap_difficulty", R"([{"id": 1, "name": "Easy", "value": "2:2-3"},
                                 {"id": 2, "name": "Normal", "value": "2:4"},
                                 {"id": 1, "name": "Again", "value": "9:9-9"}])");
  PutTable("ObstacleConfig", R"([{"id": 101, "move_Type": 1, "elimCount": 2, "sound": "wood"}])");

  const LevelEntity& levels = LevelEntity::Instance();
  // The list keeps both rows with id 3; only the lookup by id settles on the first.
  ASSERT_EQ(levels.LevelList().size(), 3u);
  EXPECT_EQ(levels.GetData(3)->map, 7);
  EXPECT_EQ(levels.GetData(4)->moves, 0);  // absent fields stay 0
  EXPECT_EQ(levels.GetData(5), nullptr);
  EXPECT_EQ(ObstacleConfigEntity::Instance().GetData(101)->elimCount, 2);
  EXPECT_EQ(ObstacleConfigEntity::Instance().GetData(108), nullptr);

  HeapInitConfig config;
  EXPECT_FALSE(config.HasRules());
  config.LoadFromEntity();
  EXPECT_TRUE(config.HasRules());
  ASSERT_NE(config.TryGetRule(HeapDifficulty::Easy), nullptr);
  // The later row for id 1 would have made this 9.
  EXPECT_EQ(config.TryGetRule(HeapDifficulty::Easy)->maxCount, 3);
  EXPECT_EQ(config.TryGetRule(HeapDifficulty::Normal), nullptr);  // stored, but invalid
  EXPECT_EQ(config.Rules().count(HeapDifficulty::Normal), 1u);
  EXPECT_EQ(config.Rules().count(HeapDifficulty::Hard), 0u);
}

// The row id picks the difficulty: 1 is Easy, 2 Normal and 3 Hard.
HeapInitConfig ConfigOf(std::vector<HeapDifficultyData> rows) {
  HeapInitConfig config;
  config.LoadFromRows(rows);
  return config;
}

// With no weights given the pool is Blue, Red and Yellow. Five runs use it up once and then start
// a second round, so the first three differ and so do the last two; the third and fourth may share
// a colour.
TEST(HeapSampler, DrawsEachColourOfThePoolOnceBeforeTakingItAgain) {
  const HeapInitConfig config = ConfigOf({{.id = 1, .value = "5:2-4"}});
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random rng(seed);
    const auto pile = config.SampleStacks(&rng, HeapDifficulty::Easy, {});
    ASSERT_EQ(pile.size(), 5u);
    std::set<HeapColor> first{pile[0].Color, pile[1].Color, pile[2].Color};
    EXPECT_EQ(first, (std::set<HeapColor>{HC::Blue, HC::Red, HC::Yellow})) << "seed " << seed;
    EXPECT_NE(pile[3].Color, pile[4].Color);
    for (const HeapStack& run : pile) {
      EXPECT_GE(run.Count, 2);
      EXPECT_LE(run.Count, 4);
    }
  }
}

TEST(HeapSampler, DrawsColourThenCountForEveryRun) {
  const HeapInitConfig config = ConfigOf({{.id = 2, .value = "3:1-6"}});
  const std::vector<HeapColorWeight> weights = {{HC::Green, 5}, {HC::None, 50}, {HC::Pink, 0}, {HC::Cyan, 15}};
  engine::Random rng(42), replay(42);
  const auto pile = config.SampleStacks(&rng, HeapDifficulty::Normal, weights);

  // Replays the draws by hand: the pool is Green 5, Pink 0, Cyan 15.
  std::vector<HeapColorWeight> working = {{HC::Green, 5}, {HC::Pink, 0}, {HC::Cyan, 15}};
  std::vector<HeapStack> expected;
  for (int i = 0; i < 3; ++i) {
    int total = 0;
    for (auto& w : working) total += std::max(w.weight, 0);
    // Used as it is once no positive weight is left. Pink then comes without a colour draw, which
    // makes five draws for the three runs: two for colours and three for counts.
    HeapColor color = working.front().color;
    if (total > 0) {
      int r = replay.Range(0, total), sum = 0;
      for (auto& w : working)
        if (w.weight > 0 && r < (sum += w.weight)) {
          color = w.color;
          break;
        }
    }
    // A taken colour leaves the pool. Three runs just empty it, so this replay needs no refill.
    std::erase_if(working, [&](const HeapColorWeight& w) { return w.color == color; });
    // The upper bound of Range is exclusive, so 7 allows counts up to 6.
    expected.emplace_back(color, replay.Range(1, 7));
  }
  EXPECT_EQ(pile, expected);
  EXPECT_EQ(pile[2].Color, HC::Pink);  // weight 0: taken only when nothing else is left
  EXPECT_EQ(rng.Next(), replay.Next());
}

TEST(HeapSampler, WithoutPositiveWeightsTakesEntriesInOrderWithoutColourDraws) {
  const HeapInitConfig config = ConfigOf({{.id = 1, .value = "3:2-2"}});
  const std::vector<HeapColorWeight> weights = {{HC::Blue, 0}, {HC::Red, 0}};
  engine::Random rng(3), twin(3);
  // The pool is empty after Blue and Red and is filled again in the same order, hence the second
  // Blue.
  EXPECT_EQ(config.SampleStacks(&rng, HeapDifficulty::Easy, weights),
            (std::vector<HeapStack>{{HC::Blue, 2}, {HC::Red, 2}, {HC::Blue, 2}}));
  for (int i = 0; i < 3; ++i) twin.Range(2, 3);  // the counts only
  EXPECT_EQ(rng.Next(), twin.Next());
}

// An invalid rule is reported just like a missing one, and a difficulty without a name by its
// number. A list holding only None is an error, whereas an empty list falls back to the three
// default colours.
TEST(HeapSampler, ProgrammingErrorsThrowACatchableError) {
  const HeapInitConfig config = ConfigOf({{.id = 1, .value = "2:1-2"}, {.id = 2, .value = "2:3"}});
  engine::Random rng(1);
  const std::vector<HeapColorWeight> noneOnly = {{HC::None, 50}};
  const struct {
    const char* what;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"no generator", [&] { config.SampleStacks(nullptr, HeapDifficulty::Easy, {}); }, "rng"},
      {"no rule", [&] { config.SampleStacks(&rng, HeapDifficulty::Hard, {}); },
       "Missing heap rule for difficulty: Hard"},
      {"invalid rule", [&] { config.SampleStacks(&rng, HeapDifficulty::Normal, {}); },
       "Missing heap rule for difficulty: Normal"},
      {"unnamed difficulty", [&] { config.SampleStacks(&rng, HeapDifficulty(7), {}); },
       "Missing heap rule for difficulty: 7"},
      {"no colours", [&] { config.SampleStacks(&rng, HeapDifficulty::Easy, noneOnly); },
       "Heap rule has no available colors."},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached only when the call returns without throwing.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::logic_error& error) {
      // Caught by its standard base class, then checked for the exact type, so callers may rely on
      // either.
      EXPECT_NE(dynamic_cast<const HeapSampleError*>(&error), nullptr) << c.what;
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
  }
}

TEST(HeapSampler, TheSameSeedGivesTheSamePiles) {
  const HeapInitConfig config =
      ConfigOf({{.id = 1, .value = "2:2-4"}, {.id = 2, .value = "3:2-5"}, {.id = 3, .value = "4:1-5"}});
  LevelData level;
  level.color_weight = "1:20;2:20;3:20;4:20;5:20";
  level.easy_weight = 50;
  level.normal_weight = 30;
  level.hard_weight = 20;
  // Each call starts its own generator, so the 40 piles depend on the seed alone.
  auto draw = [&](uint64_t seed) {
    engine::Random rng(seed);
    std::vector<std::vector<HeapStack>> piles;
    for (int i = 0; i < 40; ++i) piles.push_back(SampleStacksSafe(rng, config, &level));
    return piles;
  };
  EXPECT_EQ(draw(99), draw(99));
  EXPECT_NE(draw(99), draw(100));

  // Without rules a pile is one piece of Blue, Red or Yellow; without a level
  // row it is an Easy pile of those three.
  engine::Random rng(8), replay(8);
  // The level is passed in but its five colours are not used: without rules one draw of 0 to 2,
  // plus 1, picks the colour.
  EXPECT_EQ(SampleStacksSafe(rng, HeapInitConfig(), &level),
            (std::vector<HeapStack>{HeapStack(replay.Range(0, 3) + 1, 1)}));
  for (const HeapStack& run : SampleStacksSafe(rng, config, nullptr)) {
    EXPECT_GE(int(run.Color), 1);
    EXPECT_LE(int(run.Color), 3);
  }
}

}  // namespace
