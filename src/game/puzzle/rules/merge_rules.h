// The merge as plain rules: which cells join a tap (a breadth-first flood
// of the tapped top colour, neighbours in DirNbs order), which cells stay
// frozen while it runs, and what it does to the piles.
#pragma once

#include <optional>
#include <vector>

#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/pile_state.h"

// The connected cells whose top colour is `color`, in visiting order, the
// start first (when it matches). A cell that fails is visited once.
std::vector<CellKey> FloodFillByTopColor(const CellKey& start, HeapColor color, const BoardTopology& board,
                                         const PileMap& piles);

// The tapped pile takes part in a merge: it is on the board, has a top
// colour that is no obstacle, and at least one connected pile shares it.
bool CanMergeTopRun(const CellKey& clicked, const BoardTopology& board, const PileMap& piles);

// The tapped key, then each neighbour (DirNbs order) holding an obstacle
// that can be hit: gravity leaves these cells alone during the merge.
std::vector<CellKey> CollectMergeFlowFrozenKeys(const CellKey& clickedKey, const BoardTopology& board,
                                                const PileMap& piles, ObstacleRows rows);

struct MergeSource {
  CellKey cell;
  int count = 0;  // the top run lifted off it
};

struct MergePlan {
  CellKey target;
  HeapColor color = HeapColor::None;
  int firstIndex = 0;                // the target's piece count before the merge
  std::vector<MergeSource> sources;  // flood order; each run flies top piece first
  int Pieces() const;
};

// The merge of a tap; empty when the tap merges nothing.
std::optional<MergePlan> PlanMerge(const CellKey& clicked, const BoardTopology& board, const PileMap& piles);
// Moves the planned runs onto the target.
void ApplyMerge(PileMap& piles, const MergePlan& plan);
