// A level played on plain piles, with the rules the level controller runs
// in the order of its flows: the merge, the clear cascade, the refills, the
// obstacles' hits, spawns and bottles, and the move count. Goals advance as
// the level's runtime data would advance them. Timing is left out: the
// merge's background refill runs after its cascade instead of beside it.
#pragma once

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/random.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/clear_rules.h"
#include "game/puzzle/rules/merge_rules.h"
#include "game/puzzle/rules/obstacle_rules.h"
#include "game/puzzle/rules/refill_planner.h"
#include "game/puzzle/tables/board_preset.h"
#include "game/puzzle/tables/heap_init_config.h"
#include "game/puzzle/tables/level_entity.h"

class PlainLevel {
 public:
  PlainLevel(const LevelData& level, const BoardCellPresetTable& preset, const HeapInitConfig& config,
             ObstacleRows rows, uint64_t seed)
      : level_(level), config_(config), rows_(rows), rng_(seed) {
    const HexLattice lattice = HexLattice::From();
    board_ = BoardTopology::Build(LayoutPresetCells(preset, lattice), lattice.dx, lattice.dz);
    engine::OrderedMap<CellKey, std::vector<HeapStack>> presetPiles;
    for (const CellPreset& cell : preset.cells)
      if (cell.IsPresent && !cell.BuildStacks().empty()) presetPiles[CellKey(cell.Col, cell.Row)] = cell.BuildStacks();
    for (const auto& [key, p] : board_.positions) {
      const auto* stacks = presetPiles.Find(key);
      piles_[key] = PileFromStacks(stacks ? *stacks : SampleStacksSafe(rng_, config_, &level_), rows_);
    }
    movesLeft_ = std::max(0, level.moves);
    for (const LevelGoal& g : level.GetGoals()) goals_[g.type] = {std::max(0, g.value), 0};
  }

  const BoardTopology& Board() const { return board_; }
  const PileMap& Piles() const { return piles_; }
  int MovesLeft() const { return movesLeft_; }
  bool Won() const {
    if (goals_.Empty()) return false;
    for (const auto& [type, g] : goals_)
      if (g.second < g.first) return false;
    return true;
  }
  bool Over() const { return Won() || movesLeft_ <= 0; }
  int Progress(int type) const { return goals_.Find(type) ? goals_.Find(type)->second : 0; }

  // A tap with no booster armed; false (and no move spent) when it merges nothing.
  bool Tap(const CellKey& cell) {
    const auto plan = PlanMerge(cell, board_, piles_);
    if (!plan || Over()) return false;
    const std::vector<CellKey> frozenKeys = CollectMergeFlowFrozenKeys(cell, board_, piles_, rows_);
    ApplyMerge(piles_, *plan);
    bool cleared = Cascade(false);
    Refill({frozenKeys.begin(), frozenKeys.end()});
    Refill({});
    if (!cleared) {
      Refill({});
      Cascade(true);
    }
    --movesLeft_;
    return true;
  }

  // What a tap would bring without any refill: the goal units it earns for
  // the specific goals and for the any-piece goal, and the length of the
  // tapped pile's top run right after the merge.
  struct Outlook {
    int specific = 0;
    int any = 0;
    int run = 0;
    int cleared = 0;  // pieces the merge's cascade removes
  };
  std::optional<Outlook> Preview(const CellKey& cell) const {
    PlainLevel copy = *this;
    const auto plan = PlanMerge(cell, copy.board_, copy.piles_);
    if (!plan) return std::nullopt;
    ApplyMerge(copy.piles_, *plan);
    Outlook outlook;
    outlook.run = TopRunLength(copy.piles_[cell], plan->color);
    int before = 0, after = 0;
    for (const auto& [key, pile] : copy.piles_) before += int(pile.size());
    copy.Cascade(false);
    for (const auto& [key, pile] : copy.piles_) after += int(pile.size());
    outlook.cleared = before - after;
    for (const auto& [type, g] : copy.goals_) {
      const int gained = g.second - goals_.Find(type)->second;
      (type == 0 ? outlook.any : outlook.specific) += gained;
    }
    return outlook;
  }

  // The goals still want pieces of this tag.
  bool NeedsColour(HeapColor color) const {
    for (int type : {int(color), 0})
      if (const auto* g = goals_.Find(type); g && g->second < g->first) return true;
    return false;
  }

 private:
  void AddGoal(int type, int amount) {
    if (auto* g = goals_.Find(type); g && amount > 0) g->second = std::min(g->first, g->second + amount);
  }
  void ReduceGoal(int type, int amount) {
    if (auto* g = goals_.Find(type); g && amount > 0) g->second = std::max(0, g->second - amount);
  }
  void Apply(const EliminationProgress& progress) {
    for (auto [type, n] : progress.goals) AddGoal(type, n);
  }

  void Batch(const std::vector<ClearGroup>& groups) {
    const HitMap hits = CollectObstacleHits(groups);
    const RemovedCounts removed = CountRemovedPieces(piles_, groups);
    RemoveGroups(piles_, groups);
    Apply(BuildEliminationProgress(removed));
    const ObstacleHitResult result = ApplyObstacleHits(hits, board_, piles_, rows_);
    for (const auto& [id, n] : result.hitGoalCounts) AddGoal(id, n);
    Apply(BuildEliminationProgress(result.eliminatedCounts));
  }

  bool Cascade(bool reFill) {
    bool any = false;
    for (auto groups = FindClearableRuns(piles_); !groups.empty(); groups = FindClearableRuns(piles_)) {
      any = true;
      Batch(groups);
      if (reFill) Refill({});
    }
    if (reFill) {
      const RefillBoard cells = BuildRefillBoard(board_, piles_, {}, rows_);
      if (HasAnyEmptyCellsOnBoard(cells) && HasTopRowEmptyCellsOnBoard(board_, cells)) Refill({});
    }
    return any;
  }

  void Refill(const std::unordered_set<CellKey>& frozen) {
    PileSpawner spawner(rng_, config_, &level_, rows_,
                        BuildRemainingObstacleCounts(&level_, int(board_.Size()), rows_, piles_), spawnedSince_);
    const NewPileFn next = [&] {
      SpawnedPile pile = spawner.Next();
      if (pile.reduceGoal) ReduceGoal(pile.obstacleId, 1);
      return NewPile{pile.stacks, pile.deferredTopObstacleId};
    };
    AddGoal(kBottleObstacleId, SimulateRefill(board_, piles_, frozen, rows_, next).bottlesCollected);
  }

  const LevelData& level_;
  const HeapInitConfig& config_;
  ObstacleRows rows_;
  engine::Random rng_;
  BoardTopology board_;
  PileMap piles_;
  int movesLeft_ = 0;
  int spawnedSince_ = 0;
  engine::OrderedMap<int, std::pair<int, int>> goals_;  // type → (target, progress)
};

// A simple player: weighs what a tap earns for the goals now against what
// it builds: a long top run of a colour the goals need, a run next to
// obstacles the goals need, cells emptied under a bottle.
inline std::optional<CellKey> GreedyTap(const PlainLevel& level) {
  const BoardTopology& board = level.Board();
  const PileMap& piles = level.Piles();
  auto holds = [&](const CellKey& key, int id) {
    const PileState* pile = piles.Find(key);
    return pile && std::any_of(pile->begin(), pile->end(), [&](const PieceState& p) { return int(p.color) == id; });
  };
  // How many rows up the nearest bottle sits over a cell (0 for none).
  auto bottleAbove = [&](const CellKey& key) {
    std::vector<CellKey> frontier{key};
    for (int depth = 1; depth <= 4; ++depth) {
      std::vector<CellKey> next;
      for (const CellKey& k : frontier)
        for (const auto& up : {board.Neighbors(k)->UL, board.Neighbors(k)->UR})
          if (up) {
            if (holds(*up, kBottleObstacleId)) return depth;
            next.push_back(*up);
          }
      frontier = std::move(next);
    }
    return 0;
  };
  const bool wantsBottles = level.NeedsColour(HeapColor(kBottleObstacleId));
  std::optional<CellKey> best;
  int bestScore = -1;
  for (const auto& [key, pile] : piles) {
    const auto plan = PlanMerge(key, board, piles);
    if (!plan) continue;
    const auto outlook = level.Preview(key);
    int score = 3 * outlook->specific + outlook->any + outlook->cleared / 2;
    if (outlook->run < kEliminateThreshold) score += outlook->run / 2 + (level.NeedsColour(plan->color) ? 3 : 0);
    for (const auto& n : board.Neighbors(key)->InOrder())
      for (int id : {101, 102, 103})
        if (n && level.NeedsColour(HeapColor(id)) && holds(*n, id)) score += 6;
    if (wantsBottles) {
      for (const MergeSource& source : plan->sources) {
        const int depth = bottleAbove(source.cell);
        if (depth == 0) continue;
        const bool emptied = int(piles.Find(source.cell)->size()) == source.count;
        score += emptied ? (depth == 1 ? 25 : 8) : (depth == 1 ? 10 : 3);
      }
    }
    if (score > bestScore) {
      bestScore = score;
      best = key;
    }
  }
  return best;
}
