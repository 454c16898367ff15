/*
 * Turns a tap into a list of groups and leaves the piles untouched; the groups have the form that
 * CountRemovedPieces and RemoveGroups take. BoosterRefusesTap is a separate check that
 * BuildBoosterGroups does not repeat, so ask it first.
 */
#include "game/puzzle/rules/booster_rules.h"

#include <algorithm>

namespace {

void AddFullStackGroup(const CellKey& cell, const PileMap& piles, std::vector<ClearGroup>& groups) {
  const PileState* pile = piles.Find(cell);
  // The count is the whole pile, so mixed colours and obstacles go too. Empty piles add no group,
  // yet a bomb tapped on an empty cell still clears its neighbours.
  if (pile && !pile->empty()) groups.push_back({cell, int(pile->size())});
}

// Adds the key unless the set holds it already.
void AddNeighborKey(std::vector<CellKey>& keys, const CellKey& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void AddBombGroups(const CellKey& clicked, const BoardTopology& board, const PileMap& piles,
                   std::vector<ClearGroup>& groups) {
  const DirNbs* nbs = board.Neighbors(clicked);
  if (!nbs) {
    AddFullStackGroup(clicked, piles, groups);
    return;
  }
  std::vector<CellKey> keys;
  AddNeighborKey(keys, clicked);
  for (const auto& n : nbs->InOrder())
    if (n) AddNeighborKey(keys, *n);
  for (const CellKey& key : keys) AddFullStackGroup(key, piles, groups);
}

void AddLightBallGroups(const CellKey& clicked, const PileMap& piles, std::vector<ClearGroup>& groups) {
  const PileState* tapped = piles.Find(clicked);
  const HeapColor color = tapped ? TopColor(*tapped) : HeapColor::None;
  if (color == HeapColor::None) return;
  // The tapped pile is met in this loop too, so it needs no group of its own and its group is not
  // necessarily first. There is no minimum length as in FindClearableRuns: a run of 1 also goes.
  for (const auto& [key, pile] : piles) {
    if (TopColor(pile) != color) continue;
    if (const int run = TopRunLength(pile, color); run > 0) groups.push_back({key, run});
  }
}

}  // namespace

bool BoosterRefusesTap(BoosterType booster, const CellKey& clicked, const PileMap& piles) {
  const PileState* pile = piles.Find(clicked);
  // A cell whose pile is empty is not refused here; only a missing entry is.
  if (!pile) return true;
  return booster == BoosterType::LightBall && IsTopBlockObstacle(*pile);
}

std::vector<ClearGroup> BuildBoosterGroups(BoosterType booster, const CellKey& clicked, const BoardTopology& board,
                                           const PileMap& piles) {
  std::vector<ClearGroup> groups;
  switch (booster) {
    case BoosterType::Hammer: AddFullStackGroup(clicked, piles, groups); break;
    case BoosterType::Bomb: AddBombGroups(clicked, board, piles, groups); break;
    case BoosterType::LightBall: AddLightBallGroups(clicked, piles, groups); break;
    case BoosterType::None: break;
  }
  return groups;
}
