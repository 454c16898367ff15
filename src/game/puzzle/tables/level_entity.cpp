/*
 * Turns the text and number columns of each level row into the goals, weights, counts and draws
 * that play asks for. Initialize loads the rows once into the entity's list, and GetData hands out
 * pointers into that list. The LevelData methods cache nothing: a call parses its text field
 * again, so a caller in a hot loop should keep the result.
 */
#include "game/puzzle/tables/level_entity.h"

#include <cmath>

#include "game/foundation/json_utils.h"
#include "game/foundation/table_preload.h"
#include "game/puzzle/tables/split_text.h"

PRELOAD_TABLE(LevelEntity);

void ReadRow(const TableRow& row, LevelData& out) {
  row.Field("id", out.id);
  row.Field("map", out.map);
  row.Field("goal", out.goal);
  row.Field("moves", out.moves);
  row.Field("color_weight", out.color_weight);
  row.Field("easy_weight", out.easy_weight);
  row.Field("normal_weight", out.normal_weight);
  row.Field("hard_weight", out.hard_weight);
  row.Field("Obstacle_weight", out.Obstacle_weight);
  row.Field("obstacle_refresh_interval_blocks", out.obstacle_refresh_interval_blocks);
}

std::vector<LevelGoal> LevelData::GetGoals() const {
  std::vector<LevelGoal> goals;
  for (auto [type, value] : ParseIntPairs(goal, ';', '_')) goals.push_back({type, value});
  return goals;
}

// For "0_300;2_40;101_6" this gives 300 + 40 + 6 = 346.
int LevelData::GetTotalGoalTarget() const {
  int total = 0;
  for (const LevelGoal& g : GetGoals())
    if (g.value > 0) total += g.value;
  return total;
}

std::vector<HeapColorWeight> LevelData::GetColorWeights() const {
  std::vector<HeapColorWeight> weights;
  for (auto [color, weight] : ParseIntPairs(color_weight, ';', ':'))
    weights.push_back({static_cast<HeapColor>(color), weight});
  return weights;
}

std::vector<ObstacleWeight> LevelData::GetObstacleWeights() const {
  std::vector<ObstacleWeight> weights;
  for (auto [id, weight] : ParseIntPairs(Obstacle_weight, ';', ':')) weights.push_back({id, weight});
  return weights;
}

int LevelData::GetObstacleCount(int totalCells, int obstacleId) const {
  if (totalCells < 1) return 0;
  // The first entry for the id decides, even when its weight is 0; later duplicates are not added.
  // With 37 cells and a weight of 10, 370 / 100 = 3.7 gives 3.
  for (const ObstacleWeight& w : GetObstacleWeights()) {
    if (w.id != obstacleId) continue;
    // The product is taken to single precision before the division.
    const float share = static_cast<float>(totalCells * w.weight) / 100.0f;
    return static_cast<int>(std::floor(share));
  }
  return 0;
}

int LevelData::GetObstacleRefreshIntervalBlocks(int obstacleId, int defaultValue) const {
  if (obstacleId <= 0 || IsBlank(obstacle_refresh_interval_blocks)) return defaultValue;
  // A lone integer is tried first and serves every obstacle id above 0. Otherwise "101_8/108_12"
  // gives 12 for 108 and the default for 102.
  if (auto whole = TryParseInteger<int>(obstacle_refresh_interval_blocks)) return *whole > 0 ? *whole : defaultValue;
  for (auto [id, interval] : ParseIntPairs(obstacle_refresh_interval_blocks, '/', '_'))
    if (id == obstacleId && interval > 0) return interval;
  return defaultValue;
}

HeapDifficulty LevelData::GetRandomDifficulty(engine::Random& rng) const {
  // Running totals, with negative weights taken as 0: weights 50, 30 and 20 give limits 50, 80 and
  // 100, so a draw of 60 is Normal.
  const int easy = std::max(0, easy_weight);
  const int normal = normal_weight > 0 ? easy + normal_weight : easy;
  const int hard = hard_weight > 0 ? normal + hard_weight : normal;
  if (hard <= 0) return HeapDifficulty::Easy;
  const int r = rng.Range(0, hard);
  if (r < easy) return HeapDifficulty::Easy;
  if (r < normal) return HeapDifficulty::Normal;
  return HeapDifficulty::Hard;
}

void LevelEntity::Initialize() { levelList_ = JsonUtils::loadJsonToList<LevelData>("level"); }

const LevelData* LevelEntity::GetData(int level) const {
  for (const LevelData& row : levelList_)
    if (row.id == level) return &row;
  return nullptr;
}
