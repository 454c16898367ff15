/*
 * Deals the hits of a clear to the obstacles beside it, decides when a refill brings new
 * obstacles, and finds the bottles ready to leave. Hits go from CollectObstacleHits through
 * ApplyObstacleHits to TryDamageObstacleInCell, which changes the pile and adds to the two
 * tallies. For spawning, the quota from BuildRemainingObstacleCounts feeds PileSpawner::Next,
 * which filters the ids by interval, draws one, builds the pile and then updates the counter. The
 * quota and that counter are what one new pile passes on to the next.
 */
#include "game/puzzle/rules/obstacle_rules.h"

#include <algorithm>

HitMap CollectObstacleHits(const std::vector<ClearGroup>& groups) {
  HitMap hits;
  // Set to 1, not added up: a cell that comes in two groups still deals one hit, whatever the
  // number of pieces cleared.
  for (const ClearGroup& g : groups)
    if (g.count > 0) hits[g.cell] = 1;
  return hits;
}

std::optional<ObstacleDamage> TryDamageObstacleInCell(const CellKey& cell, PileState& pile, ObstacleRows rows,
                                                      ObstacleCounts& hitGoalCounts, ObstacleCounts& eliminatedCounts) {
  // The test comes before the decrement, so the unsigned index reaches 0 and stops without
  // wrapping; an empty pile skips the loop.
  for (size_t i = pile.size(); i-- > 0;) {
    PieceState& piece = pile[i];
    // This passes over coloured pieces and obstacle ids without a row, and so guarantees the row
    // that is dereferenced below.
    if (!IsObstaclePiece(piece, rows)) continue;
    const int id = int(piece.color);
    const ObstacleConfigData& row = *FindObstacleRow(rows, id);
    ObstacleDamage damage{cell, int(i), id, false, false};
    // The search ends at a bottle, so an obstacle beneath it takes no hit while the bottle lies
    // above.
    if (id == kBottleObstacleId) {
      damage.absorbed = true;
      return damage;
    }
    piece.remainingHits = std::max(0, piece.remainingHits - 1);
    damage.destroyed = piece.remainingHits <= 0;
    // With count_Type 1 each hit earns a unit, the last one too: an obstacle of 3 hits gives 3 in
    // all. The id counted once gives its single unit further down, after the return for obstacles
    // that survive.
    if (row.count_Type == 1 && id != kRootsCountedOnceId) ++hitGoalCounts[id];
    if (!damage.destroyed) return damage;
    if (row.count_Type == 1 && id == kRootsCountedOnceId) ++hitGoalCounts[id];
    if (row.count_Type == 0) ++eliminatedCounts[id];
    // Erasing comes last because it shifts the pieces above down by one and `piece` would no
    // longer refer to the obstacle.
    pile.erase(pile.begin() + std::ptrdiff_t(i));
    return damage;
  }
  return std::nullopt;
}

namespace {

// `hits` hits on the neighbour's topmost obstacles, one after another, until
// its pile holds none. Nothing for a neighbour without a pile.
void ApplyObstacleHitsToNeighbor(const CellKey& neighborKey, int hits, PileMap& piles, ObstacleRows rows,
                                 ObstacleHitResult& result) {
  PileState* pile = piles.Find(neighborKey);
  if (!pile) return;
  for (int i = 0; i < hits; ++i) {
    auto damage = TryDamageObstacleInCell(neighborKey, *pile, rows, result.hitGoalCounts, result.eliminatedCounts);
    if (!damage) break;
    result.damages.push_back(*damage);
  }
}

}  // namespace

ObstacleHitResult ApplyObstacleHits(const HitMap& hitsByCell, const BoardTopology& board, PileMap& piles,
                                    ObstacleRows rows) {
  ObstacleHitResult result;
  // Hits take effect at once, so later cells see the piles as earlier ones left them. An obstacle
  // with 1 hit left between two cleared cells goes with the first hit, and the second strikes the
  // next obstacle down in that pile, if there is one.
  for (const auto& [cell, hits] : hitsByCell) {
    const DirNbs* nbs = board.Neighbors(cell);
    if (!nbs) continue;
    for (const auto& n : nbs->InOrder())
      if (n && hits > 0) ApplyObstacleHitsToNeighbor(*n, hits, piles, rows, result);
  }
  return result;
}

int CountObstacleBlocks(const PileMap& piles, int obstacleId) {
  if (obstacleId <= 0) return 0;
  int n = 0;
  for (const auto& [key, pile] : piles)
    for (const PieceState& piece : pile)
      if (int(piece.color) == obstacleId) ++n;
  return n;
}

ObstacleCounts BuildRemainingObstacleCounts(const LevelData* level, int totalCells, ObstacleRows rows,
                                            const PileMap& piles) {
  ObstacleCounts remaining;
  if (!level) return remaining;
  for (const ObstacleWeight& w : level->GetObstacleWeights()) {
    if (w.id <= 0) continue;
    const ObstacleConfigData* row = FindObstacleRow(rows, w.id);
    if (!row || row->move_Type == 0) continue;
    const int target = level->GetObstacleCount(totalCells, w.id);
    // A target of 5 with 3 on the board leaves 2; with 5 or more on the board the id gets no entry
    // at all.
    const int left = target - CountObstacleBlocks(piles, w.id);
    if (target > 0 && left > 0) remaining[w.id] = left;
  }
  return remaining;
}

std::vector<int> GetRefreshableObstacleIds(const ObstacleCounts& remaining, const LevelData* level,
                                           int spawnedHeapsSinceLastObstacle) {
  std::vector<int> ids;
  for (const auto& [id, count] : remaining) {
    if (count <= 0) continue;
    const int interval = level ? level->GetObstacleRefreshIntervalBlocks(id, kDefaultObstacleRefreshInterval)
                               : kDefaultObstacleRefreshInterval;
    // The ids share one counter but may differ in interval. With an interval of 10, a count of 9
    // is too few and 10 qualifies.
    if (spawnedHeapsSinceLastObstacle >= interval) ids.push_back(id);
  }
  return ids;
}

std::optional<int> TryConsumeObstacleSpawn(ObstacleCounts& remaining, std::span<const int> candidateObstacleIds,
                                           engine::Random& rng) {
  if (remaining.Empty() || candidateObstacleIds.empty()) return std::nullopt;
  int total = 0;
  for (int id : candidateObstacleIds)
    if (const int* count = remaining.Find(id)) total += *count;
  if (total <= 0) return std::nullopt;
  // Each id covers as many values of r as it has left. With counts 3 and 2, an r of 0 to 2 picks
  // the first id, and 3 or 4 picks the second after 3 is subtracted.
  int r = rng.Range(0, total);
  for (int id : candidateObstacleIds) {
    int* count = remaining.Find(id);
    if (!count || *count <= 0) continue;
    if (r < *count) {
      if (--*count == 0) remaining.Erase(id);
      return id;
    }
    r -= *count;
  }
  return std::nullopt;
}

std::vector<HeapStack> BuildObstacleSpawnStacks(int obstacleId, bool canStack,
                                                const std::function<std::vector<HeapStack>()>& sample) {
  std::vector<HeapStack> stacks;
  if (canStack) stacks = sample();
  // Runs are listed bottom first, so the one added last becomes the top piece.
  stacks.emplace_back(obstacleId, 1);
  return stacks;
}

bool ShouldReduceSpawnObstacleGoal(int obstacleId, const ObstacleConfigData* row) {
  return row && obstacleId > 0 && row->count_Type == 1;
}

void UpdateObstacleRefreshIntervalCounter(std::span<const HeapStack> stacks, int deferredTopObstacleId,
                                          ObstacleRows rows, int& spawnedHeapsSinceLastObstacle) {
  if (CountSpawnBlocks(stacks) <= 0) return;
  const bool holdsObstacle = std::any_of(stacks.begin(), stacks.end(), [&](const HeapStack& run) {
    return !run.IsEmpty() && FindObstacleRow(rows, int(run.Color)) != nullptr;
  });
  // A deferred obstacle is not among the stacks yet, so its id has to be tested separately.
  if (holdsObstacle || deferredTopObstacleId > 0) spawnedHeapsSinceLastObstacle = 0;
  else ++spawnedHeapsSinceLastObstacle;
}

SpawnedPile PileSpawner::Next() {
  auto sample = [&] { return SampleStacksSafe(rng_, config_, level_); };
  SpawnedPile pile;
  // This draw happens even when an obstacle pile replaces the result below. It shares the
  // generator with the obstacle draw, so changing the order changes the piles that follow from the
  // same seed.
  pile.stacks = sample();
  const std::vector<int> candidates = GetRefreshableObstacleIds(remainingObstacleCounts_, level_, spawnedSince_);
  if (auto id = TryConsumeObstacleSpawn(remainingObstacleCounts_, candidates, rng_)) {
    const ObstacleConfigData* row = FindObstacleRow(rows_, *id);
    pile.obstacleId = *id;
    // Move type 2 with stack type 1 keeps the pile already drawn. Move type 2 with another stack
    // type stands alone, and other move types with stack type 1 get a second sample beneath them.
    if (row && row->move_Type == 2 && row->stack_Type == 1) {
      pile.deferredTopObstacleId = *id;  // rides the drawn pile; put on top when it lands
    } else {
      // Alone without a row or for the riding kind; else on a fresh pile when it stacks.
      const bool canStack = row && row->move_Type != 2 && row->stack_Type == 1;
      pile.stacks = BuildObstacleSpawnStacks(*id, canStack, sample);
    }
    pile.reduceGoal = ShouldReduceSpawnObstacleGoal(*id, row);
  }
  // Counted after the draw, so the interval test above saw only the piles before this one.
  UpdateObstacleRefreshIntervalCounter(pile.stacks, pile.deferredTopObstacleId, rows_, spawnedSince_);
  return pile;
}

std::vector<BottleAt> FindBottomBottles(const BoardTopology& board, const PileMap& piles) {
  std::vector<BottleAt> bottles;
  for (const auto& [key, nbs] : board.dirNbs) {
    // One lower neighbour on either side is enough to rule the cell out.
    if (nbs.DL || nbs.DR) continue;
    const PileState* pile = piles.Find(key);
    if (!pile) continue;
    // Stops at the first piece that is no bottle: a pile of red, 108, 108 gives indexes 2 and 1,
    // while 108 under red gives none. The higher index comes first, so a caller can erase in this
    // order.
    for (size_t i = pile->size(); i-- > 0 && int((*pile)[i].color) == kBottleObstacleId;)
      bottles.push_back({key, int(i)});
  }
  return bottles;
}
