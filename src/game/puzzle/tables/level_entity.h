// The level table "level": one row per level with its board preset, goals,
// move budget, colour and difficulty weights, obstacle quotas and obstacle
// refresh intervals, and the parsers of its text fields. Every parser makes
// a new list on each call; malformed entries are skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/foundation/singleton.h"
#include "game/puzzle/rules/heap_types.h"

class TableRow;

// type: 0 any piece, 1 to 11 a HeapColor, above 100 an obstacle id.
struct LevelGoal {
  int type = 0;
  int value = 0;
  friend bool operator==(const LevelGoal&, const LevelGoal&) = default;
};

struct HeapColorWeight {
  HeapColor color = HeapColor::None;
  int weight = 0;
  friend bool operator==(const HeapColorWeight&, const HeapColorWeight&) = default;
};

// weight: percent of the board's cells.
struct ObstacleWeight {
  int id = 0;
  int weight = 0;
  friend bool operator==(const ObstacleWeight&, const ObstacleWeight&) = default;
};

struct LevelData {
  int id = 0;
  int map = 0;       // board preset "BoardConfig/Level_{map}"
  std::string goal;  // "0_300;2_40;101_6"
  int moves = 0;
  std::string color_weight;  // "1:30;2:30;3:40"
  int easy_weight = 0;
  int normal_weight = 0;
  int hard_weight = 0;
  std::string Obstacle_weight;                   // "101:10;108:5"
  std::string obstacle_refresh_interval_blocks;  // "8", or "101_8/108_12"

  std::vector<LevelGoal> GetGoals() const;
  // The sum of the goal values above 0.
  int GetTotalGoalTarget() const;
  // Colour 0 entries and weights of 0 or less stay; the sampler handles them.
  std::vector<HeapColorWeight> GetColorWeights() const;
  std::vector<ObstacleWeight> GetObstacleWeights() const;
  // ⌊totalCells × weight / 100⌋ of the first entry for the id; 0 when the id
  // is not listed or totalCells < 1.
  int GetObstacleCount(int totalCells, int obstacleId) const;
  // Piles that must appear between two spawns of the obstacle.
  int GetObstacleRefreshIntervalBlocks(int obstacleId, int defaultValue) const;
  // Draws one number unless every weight is 0 or less (then Easy).
  HeapDifficulty GetRandomDifficulty(engine::Random& rng) const;
};
void ReadRow(const TableRow& row, LevelData& out);

class LevelEntity : public Singleton<LevelEntity> {
 public:
  // All rows, file order.
  const std::vector<LevelData>& LevelList() const { return levelList_; }
  // The first row with that id; null when none.
  const LevelData* GetData(int level) const;

 protected:
  void Initialize() override;

 private:
  std::vector<LevelData> levelList_;
};
