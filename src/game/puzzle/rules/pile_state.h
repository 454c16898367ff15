// Piles as plain data: what the rules see of the pieces on each cell. The
// level controller reads them off its cell views; tests and tools build
// them directly.
#pragma once

#include <span>
#include <vector>

#include "engine/core/ordered_map.h"
#include "game/puzzle/rules/cell_key.h"
#include "game/puzzle/rules/heap_types.h"
#include "game/puzzle/tables/obstacle_config_entity.h"

// One piece: its colour tag (an obstacle id for an obstacle) and, for an
// obstacle, the hits it still takes.
struct PieceState {
  HeapColor color = HeapColor::None;
  int remainingHits = 0;
  friend bool operator==(const PieceState&, const PieceState&) = default;
};

using PileState = std::vector<PieceState>;  // bottom piece first
using PileMap = engine::OrderedMap<CellKey, PileState>;

// A piece as it is tagged: an obstacle takes max(1, elimCount) hits of its
// row, or 1 without a row.
PieceState MakePiece(HeapColor color, ObstacleRows rows);
// One piece per count of each non-empty run, bottom first.
PileState PileFromStacks(std::span<const HeapStack> stacks, ObstacleRows rows);
// The pile as runs: neighbouring pieces of one tag joined.
std::vector<HeapStack> StacksFromPile(const PileState& pile);

// None for an empty pile.
HeapColor TopColor(const PileState& pile);
// The consecutive pieces of `color` from the top down; 0 when the top
// piece has another tag.
int TopRunLength(const PileState& pile, HeapColor color);
// The top piece is an obstacle piece.
bool IsTopBlockObstacle(const PileState& pile);
// A piece that takes hits: an obstacle id that names a row of the table.
bool IsObstaclePiece(const PieceState& piece, ObstacleRows rows);
// Gravity may move the pile: every obstacle piece in it names a row whose
// move_Type is not 0. A pile of plain colours always moves.
bool IsCellStackMovable(const PileState& pile, ObstacleRows rows);
// Some piece, at any height, is an obstacle whose row has an elimCount
// other than 0: a merge next to it freezes the cell.
bool HasFrozenObstacleBlock(const PileState& pile, ObstacleRows rows);

// The pieces of a list of runs: the counts of its non-empty runs.
int CountSpawnBlocks(std::span<const HeapStack> stacks);
