/*
 * Plans how piles fall into empty cells and how new piles come in at the top row, one wave at a
 * time. PlanRefillWave gives the piles numbers and SimGravityAndRecordPaths moves those numbers
 * about, noting each path; the real piles stay as they are until ApplyMovePlans. SimulateRefill
 * repeats planning, applying and taking out bottles until nothing moves or no cell is empty. One
 * RefillRun lasts through all the waves, because it holds the wave count and the sideways steps
 * already taken.
 */
#include "game/puzzle/rules/refill_planner.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/log.h"
#include "game/puzzle/rules/obstacle_rules.h"

namespace {

// Bounds the sideways walk, whatever the neighbour links hold.
constexpr int kGapWalkLimit = 64;

bool IsFrozen(const RefillBoard& cells, const CellKey& key) {
  const RefillCellState* s = cells.Find(key);
  return s && s->frozen;
}

int OccOf(const std::unordered_map<CellKey, int>& occ, const CellKey& key) {
  auto it = occ.find(key);
  return it == occ.end() ? 0 : it->second;
}

// Every cell met going one way from `from` lacks upper neighbours (and so
// does the lack of any cell that way).
bool IsGapSide(const BoardTopology& board, const DirNbs& from, bool left) {
  std::optional<CellKey> next = left ? from.L : from.R;
  for (int i = 0; next && i < kGapWalkLimit; ++i) {
    const DirNbs* nbs = board.Neighbors(*next);
    if (!nbs) break;
    if (nbs->HasUpper()) return false;
    next = left ? nbs->L : nbs->R;
  }
  return true;
}

}  // namespace

RefillBoard BuildRefillBoard(const BoardTopology& board, const PileMap& piles,
                             const std::unordered_set<CellKey>& frozen, ObstacleRows rows) {
  RefillBoard cells;
  // Goes by the board's positions, not by the piles, so a cell without a pile gets an entry too
  // and reads as empty.
  for (const auto& [key, point] : board.positions) {
    RefillCellState& s = cells[key];
    if (const PileState* pile = piles.Find(key)) {
      s.blockCount = int(pile->size());
      s.movable = IsCellStackMovable(*pile, rows);
    }
    s.frozen = frozen.count(key) != 0;
  }
  return cells;
}

bool HasAnyEmptyCellsOnBoard(const RefillBoard& cells) {
  return std::any_of(cells.begin(), cells.end(), [](const auto& entry) { return entry.second.blockCount == 0; });
}

bool HasTopRowEmptyCellsOnBoard(const BoardTopology& board, const RefillBoard& cells) {
  return std::any_of(cells.begin(), cells.end(),
                     [&](const auto& entry) { return entry.second.blockCount == 0 && board.RowId(entry.first) == 0; });
}

bool RefillRun::BeginWave() {
  // Counts before it compares, so exactly kMaxRefillWaves waves may begin.
  if (++waves_ > kMaxRefillWaves) {
    engine::LogError("[RefillPlanned] guard break.");
    return false;
  }
  return true;
}

bool RefillRun::SidewaysStepTaken(const CellKey& from, const CellKey& to) const {
  return sideways_.count({from, to}) != 0;
}

// The pair has a direction. After a step from A to B, TryFindSourceForEmpty asks for (A, B) when A
// is empty and B could fill it, and so refuses the way back. It holds for whichever pile stands on
// B, not just the one that moved.
void RefillRun::RecordSidewaysStep(const CellKey& from, const CellKey& to) { sideways_.insert({from, to}); }

std::vector<CellKey> BuildBottomUpLeftToRightOrder(const BoardTopology& board) {
  std::map<int, std::vector<CellKey>> rows;
  for (const auto& [key, id] : board.rowIdFromTop) rows[id].push_back(key);
  std::vector<CellKey> order;
  // Row ids grow downwards, so the reversed walk starts with the lowest row.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    std::vector<CellKey>& row = it->second;
    // Odd rows run right to left and even rows left to right, in step with the upper neighbour
    // that TryFindSourceForEmpty tries first.
    const bool rightToLeft = it->first % 2 != 0;
    std::stable_sort(row.begin(), row.end(), [&](const CellKey& a, const CellKey& b) {
      return rightToLeft ? board.X(a) > board.X(b) : board.X(a) < board.X(b);
    });
    order.insert(order.end(), row.begin(), row.end());
  }
  return order;
}

std::optional<CellKey> TryFindSourceForEmpty(const CellKey& dst, const BoardTopology& board, const RefillBoard& cells,
                                             const GravityTables& tables, const std::unordered_map<CellKey, int>& occ,
                                             const RefillRun& run) {
  const DirNbs* nbs = board.Neighbors(dst);
  const int rowId = board.RowId(dst);
  if (!nbs || rowId == 0) return std::nullopt;  // the top row takes only new piles

  // A source must be unfrozen, hold pieces and carry a pile number other than 0. A pile without an
  // entry in stackMovable counts as movable.
  auto qualifies = [&](const std::optional<CellKey>& n) {
    if (!n || IsFrozen(cells, *n) || OccOf(occ, *n) <= 0) return false;
    const int* id = tables.occId.Find(*n);
    if (!id || *id == 0) return false;
    auto movable = tables.stackMovable.find(*id);
    return movable == tables.stackMovable.end() || movable->second;
  };

  // The preferred side changes from row to row: row 3 tries UR and then UL, row 2 the other way
  // round.
  const bool odd = rowId % 2 != 0;
  const std::optional<CellKey> first = odd ? nbs->UR : nbs->UL;
  const std::optional<CellKey> second = odd ? nbs->UL : nbs->UR;
  if (qualifies(first)) return first;
  if (qualifies(second)) return second;
  // A cell that has an upper neighbour never pulls from the side, even when the pile above is
  // frozen or cannot move.
  if (nbs->HasUpper()) return std::nullopt;  // wait for the cells above

  // Under a gap of the board shape: from the side, never straight back.
  auto sideQualifies = [&](const std::optional<CellKey>& n) { return qualifies(n) && !run.SidewaysStepTaken(dst, *n); };
  const bool leftGap = IsGapSide(board, *nbs, true);
  const bool rightGap = IsGapSide(board, *nbs, false);
  // With a gap on one side, only the other side may give a pile. With gaps on both sides or on
  // neither, L is tried before R.
  if (leftGap && !rightGap) return sideQualifies(nbs->R) ? nbs->R : std::nullopt;
  if (rightGap && !leftGap) return sideQualifies(nbs->L) ? nbs->L : std::nullopt;
  if (sideQualifies(nbs->L)) return nbs->L;
  if (sideQualifies(nbs->R)) return nbs->R;
  return std::nullopt;
}

void SimGravityAndRecordPaths(const BoardTopology& board, const RefillBoard& cells, GravityTables& tables,
                              RefillRun& run) {
  std::unordered_map<CellKey, int> occ;
  // Piece counts by cell, kept beside occId. Each move below has to update both, or a cell would
  // look empty in one and taken in the other.
  for (const auto& [key, id] : tables.occId) occ[key] = id != 0 ? tables.stackCount[id] : 0;

  std::deque<CellKey> queue;
  std::unordered_set<CellKey> queued;
  for (const CellKey& key : BuildBottomUpLeftToRightOrder(board)) {
    if (!IsFrozen(cells, key) && OccOf(occ, key) == 0 && queued.insert(key).second) queue.push_back(key);
  }

  // Each cell taken from the queue costs one unit, whether or not it gets filled. When the budget
  // runs out, the moves made so far stay in the tables.
  int budget = kGravityBudgetPerCell * int(board.Size());
  std::unordered_map<CellKey, int> failures;
  while (!queue.empty()) {
    if (budget <= 0) {
      engine::LogError("[SimGravity] hit global iteration limit, break to avoid infinite loop.");
      return;
    }
    const CellKey dst = queue.front();
    queue.pop_front();
    --budget;
    // Has to be cleared before the retry below, whose insert would otherwise fail and drop the
    // cell.
    queued.erase(dst);
    if (IsFrozen(cells, dst) || OccOf(occ, dst) > 0) continue;

    if (auto src = TryFindSourceForEmpty(dst, board, cells, tables, occ, run)) {
      const int p = tables.occId[*src];
      std::vector<CellKey>* path = tables.paths.Find(p);
      // The first move opens the path with the start cell, so a pile that goes from A over B to C
      // has the path A, B, C. A new pile already has a path with its entry cell.
      if (!path) {
        path = &tables.paths[p];
        path->push_back(tables.stackStart[p]);
      }
      path->push_back(dst);
      tables.occId[*src] = 0;
      occ[*src] = 0;
      tables.occId[dst] = p;
      occ[dst] = tables.stackCount[p];
      // A move changes what both cells can reach, so their tries start again from 0.
      failures[dst] = 0;
      failures[*src] = 0;
      const DirNbs* nbs = board.Neighbors(dst);
      if (nbs && (nbs->L == *src || nbs->R == *src)) run.RecordSidewaysStep(*src, dst);
      // The source is now the hole and waits for a pile in its turn. In this way a hole climbs
      // until it reaches the top row, where gravity finds no source and a new pile has to fill it.
      if (queued.insert(*src).second) queue.push_back(*src);
    } else if (++failures[dst] < kGravityTriesPerCell && queued.insert(dst).second) {
      // Goes to the back of the queue, so other cells can move first and perhaps bring a source
      // within reach. The cell is given up at failure number kGravityTriesPerCell.
      queue.push_back(dst);
    }
  }
}

std::vector<MovePlan> PlanRefillWave(const BoardTopology& board, const RefillBoard& cells, RefillRun& run,
                                     const NewPileFn& newPile, float spawnExtraRows) {
  GravityTables tables;
  // Numbering starts at 1 because 0 in occId means an empty cell.
  int nextId = 1;
  for (const auto& [key, state] : cells) {
    if (state.blockCount > 0) {
      const int p = nextId++;
      tables.occId[key] = p;
      tables.stackCount[p] = state.blockCount;
      tables.stackStart[p] = key;
      tables.stackMovable[p] = state.movable;
    } else {
      // Empty cells need an entry as well: the search for top-row holes below goes through occId.
      tables.occId[key] = 0;
    }
  }
  // The piles on the board settle first, so new ones fill just the holes that remain.
  SimGravityAndRecordPaths(board, cells, tables, run);

  const float spawnBaseZ = board.TopZ() + board.dz * spawnExtraRows;
  std::unordered_map<int, NewPile> spawned;
  // New piles fall away from the top row and open it for the next pass. If nothing blocks the way,
  // a chain of three empty cells takes three passes, and a fourth finds no hole and ends the loop.
  for (int pass = 1; pass <= kMaxPlanningPasses; ++pass) {
    std::vector<CellKey> empties;
    for (const auto& [key, id] : tables.occId)
      if (id == 0 && board.RowId(key) == 0) empties.push_back(key);
    if (empties.empty()) break;
    // newPile is called from left to right. A source that draws at random would hand the cells
    // different piles in another order.
    std::stable_sort(empties.begin(), empties.end(),
                     [&](const CellKey& a, const CellKey& b) { return board.X(a) < board.X(b); });
    for (const CellKey& cell : empties) {
      NewPile pile = newPile();
      const int pieces = CountSpawnBlocks(pile.stacks);
      const int p = nextId++;
      // The cell stays empty and is asked for again in the next pass; the number is used up, which
      // does no harm as numbers need only differ.
      if (pieces <= 0) continue;
      tables.occId[cell] = p;
      tables.stackCount[p] = pieces;
      tables.stackStart[p] = cell;
      tables.stackMovable[p] = true;
      tables.paths[p] = {cell};
      spawned[p] = std::move(pile);
    }
    SimGravityAndRecordPaths(board, cells, tables, run);
    if (pass == kMaxPlanningPasses) engine::LogError("[RefillPlanned] planGuard break (too many planning loops).");
  }

  std::vector<MovePlan> plans;
  int spawnIndex = 0;
  for (auto& [p, path] : tables.paths) {
    auto isSpawn = spawned.find(p);
    // A pile that stayed in place needs no plan. A new pile gets one even with a path of a single
    // cell, since it still has to enter the board.
    if (path.empty() || (isSpawn == spawned.end() && path.size() <= 1)) continue;
    MovePlan plan;
    plan.id = p;
    plan.isSpawn = isSpawn != spawned.end();
    plan.startKey = tables.stackStart[p];
    plan.pathKeys = path;
    if (plan.isSpawn) {
      plan.spawnStacks = isSpawn->second.stacks;
      plan.deferredTopObstacleId = isSpawn->second.deferredTopObstacleId;
      // The new piles of a wave start at rising heights: the third, with index 2, begins 0.04
      // above spawnBaseZ.
      plan.spawnZ = spawnBaseZ + 0.02f * float(spawnIndex++);
    } else {
      plan.spawnZ = spawnBaseZ;
    }
    plans.push_back(std::move(plan));
  }
  return plans;
}

void ApplyMovePlans(PileMap& piles, const std::vector<MovePlan>& plans, ObstacleRows rows) {
  // All moving piles are lifted before one is set down, because the end of one path may be the
  // start of another. With A going to B and B to C, setting A down first would mix it into the
  // pile still waiting on B.
  std::vector<PileState> lifted(plans.size());
  for (size_t i = 0; i < plans.size(); ++i) {
    // A new pile brings its own pieces. Its start cell may still hold an old pile, which that
    // pile's own plan lifts.
    if (plans[i].isSpawn) continue;
    if (PileState* start = piles.Find(plans[i].startKey)) {
      lifted[i] = std::move(*start);
      // A moved-from vector is valid but its content is unspecified, and the cell must be empty
      // before other pieces land on it.
      start->clear();
    }
  }
  for (size_t i = 0; i < plans.size(); ++i) {
    const MovePlan& plan = plans[i];
    if (plan.pathKeys.empty()) continue;
    PileState& dest = piles[plan.pathKeys.back()];
    if (plan.isSpawn) {
      PileState pile = PileFromStacks(plan.spawnStacks, rows);
      // Added after the runs so that it ends up on top.
      if (plan.deferredTopObstacleId > 0) pile.push_back(MakePiece(HeapColor(plan.deferredTopObstacleId), rows));
      dest.insert(dest.end(), pile.begin(), pile.end());
    } else {
      dest.insert(dest.end(), lifted[i].begin(), lifted[i].end());
    }
  }
}

RefillOutcome SimulateRefill(const BoardTopology& board, PileMap& piles, const std::unordered_set<CellKey>& frozen,
                             ObstacleRows rows, const NewPileFn& newPile) {
  RefillOutcome outcome;
  RefillRun run;
  while (true) {
    if (!run.BeginWave()) {
      outcome.guardBreak = true;
      break;
    }
    // The board is rebuilt from the changed piles for each wave, while `run` and the frozen set
    // carry on.
    std::vector<MovePlan> plans = PlanRefillWave(board, BuildRefillBoard(board, piles, frozen, rows), run, newPile);
    // Nothing moved and nothing came in, so another wave would find the same board.
    if (plans.empty()) break;
    ApplyMovePlans(piles, plans, rows);
    outcome.waves.push_back(std::move(plans));
    // Listed top down, so each removal leaves the indexes of the rest valid.
    for (const BottleAt& bottle : FindBottomBottles(board, piles)) {
      PileState& pile = piles[bottle.cell];
      pile.erase(pile.begin() + bottle.pieceIndex);
      ++outcome.bottlesCollected;
    }
    // Checked after the bottles are gone: a bottle that was the whole pile leaves a hole, which
    // calls for another wave.
    if (!HasAnyEmptyCellsOnBoard(BuildRefillBoard(board, piles, frozen, rows))) break;
  }
  return outcome;
}
