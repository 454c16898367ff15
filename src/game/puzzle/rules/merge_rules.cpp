/*
 * Finds which cells join a tapped pile, turns them into a plan of run lengths and carries that
 * plan out. FloodFillByTopColor does the search; CanMergeTopRun uses it to turn away taps that
 * merge nothing, and PlanMerge runs it again to list the sources. ApplyMerge alone changes the
 * piles, and it trusts the counts in the plan, so a plan belongs to the piles it was made from.
 */
#include "game/puzzle/rules/merge_rules.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace {

HeapColor TopColorAt(const PileMap& piles, const CellKey& key) {
  const PileState* pile = piles.Find(key);
  return pile ? TopColor(*pile) : HeapColor::None;
}

}  // namespace

std::vector<CellKey> FloodFillByTopColor(const CellKey& start, HeapColor color, const BoardTopology& board,
                                         const PileMap& piles) {
  std::vector<CellKey> result;
  // Cells are marked when they are queued, not when they are taken out, so a cell beside several
  // matching ones is queued once.
  std::unordered_set<CellKey> visited{start};
  std::deque<CellKey> queue{start};
  while (!queue.empty()) {
    const CellKey key = queue.front();
    queue.pop_front();
    // A cell that fails stops the flood there: its neighbours are not queued from it.
    if (!board.Contains(key) || TopColorAt(piles, key) != color) continue;
    result.push_back(key);
    const DirNbs* nbs = board.Neighbors(key);
    if (!nbs) continue;
    for (const auto& n : nbs->InOrder())
      if (n && visited.insert(*n).second) queue.push_back(*n);
  }
  return result;
}

bool CanMergeTopRun(const CellKey& clicked, const BoardTopology& board, const PileMap& piles) {
  const PileState* pile = piles.Find(clicked);
  if (!pile || IsTopBlockObstacle(*pile) || !board.Contains(clicked)) return false;
  const HeapColor color = TopColor(*pile);
  // An empty pile has the top colour None. Without this return the flood would join it with empty
  // cells and count them as a match.
  if (color == HeapColor::None) return false;
  // The clicked cell is in the result itself, so 2 means one other cell.
  return FloodFillByTopColor(clicked, color, board, piles).size() >= 2;
}

std::vector<CellKey> CollectMergeFlowFrozenKeys(const CellKey& clickedKey, const BoardTopology& board,
                                                const PileMap& piles, ObstacleRows rows) {
  std::vector<CellKey> keys{clickedKey};
  const DirNbs* nbs = board.Neighbors(clickedKey);
  if (!nbs) return keys;
  for (const auto& n : nbs->InOrder()) {
    if (!n || std::find(keys.begin(), keys.end(), *n) != keys.end()) continue;
    const PileState* pile = piles.Find(*n);
    if (pile && board.Contains(*n) && HasFrozenObstacleBlock(*pile, rows)) keys.push_back(*n);
  }
  return keys;
}

int MergePlan::Pieces() const {
  int n = 0;
  for (const MergeSource& s : sources) n += s.count;
  return n;
}

std::optional<MergePlan> PlanMerge(const CellKey& clicked, const BoardTopology& board, const PileMap& piles) {
  // Past this check the clicked cell has a non-empty pile, which is why the Find results below are
  // used without a null test.
  if (!CanMergeTopRun(clicked, board, piles)) return std::nullopt;
  MergePlan plan;
  plan.target = clicked;
  plan.color = TopColor(*piles.Find(clicked));
  plan.firstIndex = int(piles.Find(clicked)->size());
  const std::vector<CellKey> cells = FloodFillByTopColor(clicked, plan.color, board, piles);
  // Index 0 is the clicked cell, which the flood puts first. With 3 pieces on the target and runs
  // of 2 and 1 beside it, firstIndex is 3 and Pieces() is 3, so the target ends with 6.
  for (size_t i = 1; i < cells.size(); ++i) {
    const int run = TopRunLength(*piles.Find(cells[i]), plan.color);
    if (run > 0) plan.sources.push_back({cells[i], run});
  }
  if (plan.sources.empty()) return std::nullopt;
  return plan;
}

void ApplyMerge(PileMap& piles, const MergePlan& plan) {
  PileState& target = piles[plan.target];
  for (const MergeSource& source : plan.sources) {
    PileState& from = piles[source.cell];
    // The run arrives upside down: its former top piece lands lowest.
    for (int i = 0; i < source.count && !from.empty(); ++i) {
      target.push_back(from.back());
      from.pop_back();
    }
  }
}
