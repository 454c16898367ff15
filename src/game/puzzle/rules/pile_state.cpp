/*
 * Converts piles between runs and single pieces and answers what the rules ask about them. The
 * functions keep no state; the back of the vector is the top of the pile, and the row table
 * decides how an obstacle behaves. They differ in how they treat an obstacle id that has no row,
 * so one test cannot stand in for another.
 */
#include "game/puzzle/rules/pile_state.h"

#include <algorithm>

PieceState MakePiece(HeapColor color, ObstacleRows rows) {
  PieceState piece{color, 0};
  if (IsObstacleId(int(color))) {
    const ObstacleConfigData* row = FindObstacleRow(rows, int(color));
    // A row with an elimCount of 0 still gives the piece one hit.
    piece.remainingHits = row ? std::max(1, row->elimCount) : 1;
  }
  return piece;
}

PileState PileFromStacks(std::span<const HeapStack> stacks, ObstacleRows rows) {
  PileState pile;
  for (const HeapStack& run : stacks) {
    if (run.IsEmpty()) continue;
    for (int i = 0; i < run.Count; ++i) pile.push_back(MakePiece(run.Color, rows));
  }
  return pile;
}

std::vector<HeapStack> StacksFromPile(const PileState& pile) {
  std::vector<HeapStack> runs;
  for (const PieceState& piece : pile) {
    // Pieces A, A, B, A become runs of 2, 1 and 1. Remaining hits are not kept, so going back
    // through PileFromStacks gives obstacles their full hits again.
    if (!runs.empty() && runs.back().Color == piece.color) ++runs.back().Count;
    else runs.emplace_back(piece.color, 1);
  }
  return runs;
}

HeapColor TopColor(const PileState& pile) { return pile.empty() ? HeapColor::None : pile.back().color; }

int TopRunLength(const PileState& pile, HeapColor color) {
  int n = 0;
  for (auto it = pile.rbegin(); it != pile.rend() && it->color == color; ++it) ++n;
  return n;
}

// Looks at the id alone, so an obstacle without a row counts here, unlike in IsObstaclePiece.
bool IsTopBlockObstacle(const PileState& pile) { return !pile.empty() && IsObstacleId(int(pile.back().color)); }

bool IsObstaclePiece(const PieceState& piece, ObstacleRows rows) {
  return IsObstacleId(int(piece.color)) && FindObstacleRow(rows, int(piece.color)) != nullptr;
}

bool IsCellStackMovable(const PileState& pile, ObstacleRows rows) {
  return std::all_of(pile.begin(), pile.end(), [&](const PieceState& piece) {
    if (!IsObstacleId(int(piece.color))) return true;
    const ObstacleConfigData* row = FindObstacleRow(rows, int(piece.color));
    // An obstacle id without a row pins the whole pile.
    return row && row->move_Type != 0;
  });
}

bool HasFrozenObstacleBlock(const PileState& pile, ObstacleRows rows) {
  return std::any_of(pile.begin(), pile.end(), [&](const PieceState& piece) {
    if (!IsObstacleId(int(piece.color))) return false;
    const ObstacleConfigData* row = FindObstacleRow(rows, int(piece.color));
    // Here a missing row does not freeze the cell.
    return row && row->elimCount != 0;
  });
}

int CountSpawnBlocks(std::span<const HeapStack> stacks) {
  int n = 0;
  for (const HeapStack& run : stacks)
    if (!run.IsEmpty()) n += run.Count;
  return n;
}
