// Clearing as plain rules: the top runs long enough to clear, the pieces a
// batch removes by tag, and the goal and score progress they make.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/ordered_map.h"
#include "game/puzzle/rules/pile_state.h"

// The shortest top run that clears, unless the scene sets another.
inline constexpr int kEliminateThreshold = 10;

// The top `count` pieces of a cell, popped top first: a top run of a
// cascade, or a booster's share of a pile.
struct ClearGroup {
  CellKey cell;
  int count = 0;
  friend bool operator==(const ClearGroup&, const ClearGroup&) = default;
};

// Removed pieces by colour tag (obstacle ids included), in the order the
// tags were first met.
using RemovedCounts = engine::OrderedMap<int, int>;

// One group per pile, in map order, whose whole top run of one tag holds at
// least `threshold` pieces.
std::vector<ClearGroup> FindClearableRuns(const PileMap& piles, int threshold = kEliminateThreshold);

// What a batch removes. The groups pop side by side, so tags are met piece
// by piece across the groups: every group's top piece, then every second
// piece, and so on.
RemovedCounts CountRemovedPieces(const PileMap& piles, const std::vector<ClearGroup>& groups);

// Takes the groups' pieces off their piles.
void RemoveGroups(PileMap& piles, const std::vector<ClearGroup>& groups);

// The progress of removed pieces, in the order it is applied: for each tag
// its goal, and for a piece colour its score colour; then the any-piece goal
// (type 0) by every piece of the batch, obstacles included.
struct EliminationProgress {
  std::vector<std::pair<int, int>> goals;          // (goal type, amount)
  std::vector<std::pair<BlockColor, int>> scores;  // (score colour, amount)
};
EliminationProgress BuildEliminationProgress(const RemovedCounts& eliminatedCounts);
