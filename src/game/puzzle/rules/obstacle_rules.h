// Obstacles in play, as plain rules: the hits a clear deals to the
// obstacles beside it, the spawn quota and its refresh interval, the piles
// that carry a new obstacle, and the bottles that reached the bottom.
//
// Ids with behaviour of their own: 101 wood (a booster removes it at once),
// 102 and 103 roots (103 counts once, when destroyed), 108 the bottle (takes
// no hits; collected from a bottom cell).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/random.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/clear_rules.h"
#include "game/puzzle/tables/heap_init_config.h"
#include "game/puzzle/tables/level_entity.h"

inline constexpr int kWoodObstacleId = 101;
inline constexpr int kBottleObstacleId = 108;
inline constexpr int kRootsCountedOnceId = 103;
// Piles between two obstacle spawns when the level row names none.
inline constexpr int kDefaultObstacleRefreshInterval = 10;
// The longest wait, in seconds, for a collected bottle's animation.
inline constexpr float kBottleCollectMaxDelay = 0.55f;

// --- Hits ---------------------------------------------------------------

// Cleared cells, each with one hit, in the order their groups come.
using HitMap = engine::OrderedMap<CellKey, int>;
// Obstacle id → count.
using ObstacleCounts = engine::OrderedMap<int, int>;

HitMap CollectObstacleHits(const std::vector<ClearGroup>& groups);

// One hit on the topmost obstacle of a cell. `pieceIndex` counts from the
// bottom of the pile as it was when the hit came.
struct ObstacleDamage {
  CellKey cell;
  int pieceIndex = 0;
  int obstacleId = 0;
  bool absorbed = false;   // a bottle: nothing changes
  bool destroyed = false;  // out of hits: its effect and sound play and it leaves the pile
};

struct ObstacleHitResult {
  std::vector<ObstacleDamage> damages;  // in the order they happen
  ObstacleCounts hitGoalCounts;         // goal units earned by hits (count_Type 1)
  ObstacleCounts eliminatedCounts;      // destroyed ones that count as pieces (count_Type 0)
};

// One hit on the topmost obstacle of the pile (coloured pieces on it do not
// shield it); a destroyed obstacle is taken out of the pile. Empty when the
// pile holds no obstacle.
std::optional<ObstacleDamage> TryDamageObstacleInCell(const CellKey& cell, PileState& pile, ObstacleRows rows,
                                                      ObstacleCounts& hitGoalCounts, ObstacleCounts& eliminatedCounts);

// Every cleared cell hits the topmost obstacle of each neighbour (DirNbs
// order), so an obstacle beside two cleared cells takes two hits. Apply the
// hit goals with AddGoalProgress, then the eliminated ones as removed pieces.
ObstacleHitResult ApplyObstacleHits(const HitMap& hitsByCell, const BoardTopology& board, PileMap& piles,
                                    ObstacleRows rows);

// --- Spawning -----------------------------------------------------------

// Pieces on the board whose tag is the id (0 for an id of 0 or less).
int CountObstacleBlocks(const PileMap& piles, int obstacleId);

// How many of each obstacle may still be spawned this refill: the level's
// quota less those on the board, for ids whose row lets them move. Keeps the
// order of the level's weight entries.
ObstacleCounts BuildRemainingObstacleCounts(const LevelData* level, int totalCells, ObstacleRows rows,
                                            const PileMap& piles);

// The ids with something left whose refresh interval has passed.
std::vector<int> GetRefreshableObstacleIds(const ObstacleCounts& remaining, const LevelData* level,
                                           int spawnedHeapsSinceLastObstacle);

// One candidate, weighted by how many of it are left; that count drops by
// one (the entry goes at 0). One draw when anything is left.
std::optional<int> TryConsumeObstacleSpawn(ObstacleCounts& remaining, std::span<const int> candidateObstacleIds,
                                           engine::Random& rng);

// The obstacle alone, or on top of a freshly drawn pile.
std::vector<HeapStack> BuildObstacleSpawnStacks(int obstacleId, bool canStack,
                                                const std::function<std::vector<HeapStack>()>& sample);

// A spawned obstacle of count_Type 1 takes back one goal unit, which its
// hits earn again.
bool ShouldReduceSpawnObstacleGoal(int obstacleId, const ObstacleConfigData* row);

// Counts a new pile towards the next obstacle spawn, or starts the count
// again when the pile holds or carries an obstacle. Nothing for a pile
// without pieces.
void UpdateObstacleRefreshIntervalCounter(std::span<const HeapStack> stacks, int deferredTopObstacleId,
                                          ObstacleRows rows, int& spawnedHeapsSinceLastObstacle);

// A new pile for an empty top-row cell, with the obstacle it may carry.
struct SpawnedPile {
  std::vector<HeapStack> stacks;
  int deferredTopObstacleId = 0;  // put on top when the pile lands
  int obstacleId = 0;             // the obstacle picked for it; 0 for none
  bool reduceGoal = false;        // take one unit off the obstacle's goal
};

// Draws the new piles of one refill run: each a sampled pile, or a pile with
// an obstacle while the quota and the refresh interval allow. Holds the
// run's remaining quota; the counter of piles since the last obstacle lasts
// the whole level and is the caller's. Sampling errors (HeapSampleError)
// pass through.
class PileSpawner {
 public:
  PileSpawner(engine::Random& rng, const HeapInitConfig& config, const LevelData* level, ObstacleRows rows,
              ObstacleCounts remainingObstacleCounts, int& spawnedHeapsSinceLastObstacle)
      : rng_(rng),
        config_(config),
        level_(level),
        rows_(rows),
        remainingObstacleCounts_(std::move(remainingObstacleCounts)),
        spawnedSince_(spawnedHeapsSinceLastObstacle) {}

  SpawnedPile Next();
  const ObstacleCounts& Remaining() const { return remainingObstacleCounts_; }

 private:
  engine::Random& rng_;
  const HeapInitConfig& config_;
  const LevelData* level_;
  ObstacleRows rows_;
  ObstacleCounts remainingObstacleCounts_;
  int& spawnedSince_;
};

// --- Bottles ------------------------------------------------------------

// A bottle at the top of a bottom cell's pile (no DL and no DR neighbour):
// every 108 piece from the top down to the first piece of another tag.
struct BottleAt {
  CellKey cell;
  int pieceIndex = 0;  // from the bottom
};
std::vector<BottleAt> FindBottomBottles(const BoardTopology& board, const PileMap& piles);
