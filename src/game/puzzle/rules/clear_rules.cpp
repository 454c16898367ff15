/*
 * Finds, counts and removes pieces at the tops of piles. For one batch, count before removing:
 * CountRemovedPieces reads the pieces still on the piles, and after RemoveGroups it would tally
 * those beneath. BuildEliminationProgress needs the counts alone.
 */
#include "game/puzzle/rules/clear_rules.h"

#include <algorithm>

std::vector<ClearGroup> FindClearableRuns(const PileMap& piles, int threshold) {
  std::vector<ClearGroup> groups;
  for (const auto& [key, pile] : piles) {
    const HeapColor top = TopColor(pile);
    if (top == HeapColor::None) continue;
    const int run = TopRunLength(pile, top);
    if (run >= threshold) groups.push_back({key, run});
  }
  return groups;
}

RemovedCounts CountRemovedPieces(const PileMap& piles, const std::vector<ClearGroup>& groups) {
  RemovedCounts counts;
  int longest = 0;
  for (const ClearGroup& g : groups) longest = std::max(longest, g.count);
  // Depth is the outer loop because the order of tags carries over into the progress. Groups
  // holding Red over Green and a single Blue give Red, Blue, Green; going group by group would
  // give Red, Green, Blue.
  for (int depth = 0; depth < longest; ++depth) {
    for (const ClearGroup& g : groups) {
      const PileState* pile = piles.Find(g.cell);
      if (!pile || depth >= g.count || depth >= int(pile->size())) continue;
      // The top piece is the last element, so depth 0 reads the end of the pile.
      const HeapColor tag = (*pile)[pile->size() - 1 - size_t(depth)].color;
      if (tag != HeapColor::None) ++counts[int(tag)];
    }
  }
  return counts;
}

void RemoveGroups(PileMap& piles, const std::vector<ClearGroup>& groups) {
  for (const ClearGroup& g : groups) {
    PileState* pile = piles.Find(g.cell);
    if (!pile) continue;
    const size_t n = std::min(pile->size(), size_t(std::max(g.count, 0)));
    pile->resize(pile->size() - n);
  }
}

EliminationProgress BuildEliminationProgress(const RemovedCounts& eliminatedCounts) {
  EliminationProgress progress;
  if (eliminatedCounts.Empty()) return progress;
  int sum = 0;
  for (const auto& [tag, n] : eliminatedCounts) {
    progress.goals.emplace_back(tag, n);
    if (auto score = ToBlockColor(static_cast<HeapColor>(tag))) progress.scores.emplace_back(*score, n);
    sum += n;
  }
  // Ten Red and one obstacle 101 give goals (2,10), (101,1), (0,11) and the score Red 10.
  progress.goals.emplace_back(0, sum);
  return progress;
}
