// Gravity and refill as plain rules. A refill run is a series of waves;
// each wave plans on integer tables which pile slides where, one cell step
// at a time, and which empty top-row cells get new piles, then hands the
// plans to the animations. The level controller runs the waves; this plans
// one, and SimulateRefill runs a whole refill on plain piles.
//
// Fixed bounds keep every refill finite: 50 waves a run, 200 planning
// passes a wave, 32 × cells queue steps a simulation and 8 tries a cell.
// Under a notch (cells without upper neighbours) piles step sideways; within
// one run a step back along a sideways step already taken never qualifies,
// so two such cells cannot hand a pile to each other for ever.
#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ordered_map.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/pile_state.h"

inline constexpr int kMaxRefillWaves = 50;
inline constexpr int kMaxPlanningPasses = 200;
inline constexpr int kGravityBudgetPerCell = 32;
inline constexpr int kGravityTriesPerCell = 8;

// What a wave reads of a cell at its start.
struct RefillCellState {
  int blockCount = 0;
  bool movable = true;  // gravity may move its pile
  bool frozen = false;  // no pile slides into or out of it
};
// Every cell of the board, in map order.
using RefillBoard = engine::OrderedMap<CellKey, RefillCellState>;

RefillBoard BuildRefillBoard(const BoardTopology& board, const PileMap& piles,
                             const std::unordered_set<CellKey>& frozen, ObstacleRows rows);
bool HasAnyEmptyCellsOnBoard(const RefillBoard& cells);
bool HasTopRowEmptyCellsOnBoard(const BoardTopology& board, const RefillBoard& cells);

// A new pile for an empty top-row cell. One without pieces uses up its id
// and the cell waits for the next pass.
struct NewPile {
  std::vector<HeapStack> stacks;  // bottom run first
  int deferredTopObstacleId = 0;  // added on top when it lands
};
using NewPileFn = std::function<NewPile()>;

// One pile that a wave animates.
struct MovePlan {
  int id = 0;
  bool isSpawn = false;
  CellKey startKey;
  std::vector<CellKey> pathKeys;  // the start cell, then every cell it moves into
  std::vector<HeapStack> spawnStacks;
  int deferredTopObstacleId = 0;
  float spawnZ = 0;  // world z a new pile starts from
};

// The state one refill run keeps across its waves.
class RefillRun {
 public:
  // Counts a wave; past the 50th logs "[RefillPlanned] guard break." and
  // returns false: the run ends without planning it.
  bool BeginWave();
  int Waves() const { return waves_; }

  bool SidewaysStepTaken(const CellKey& from, const CellKey& to) const;
  void RecordSidewaysStep(const CellKey& from, const CellKey& to);

 private:
  struct StepHash {
    size_t operator()(const std::pair<CellKey, CellKey>& s) const noexcept {
      return std::hash<CellKey>()(s.first) * 31u + std::hash<CellKey>()(s.second);
    }
  };
  int waves_ = 0;
  std::unordered_set<std::pair<CellKey, CellKey>, StepHash> sideways_;
};

// The tables of one wave. Pile ids count from 1: the board's piles in map
// order, then the new ones.
struct GravityTables {
  engine::OrderedMap<CellKey, int> occId;  // 0: empty
  std::unordered_map<int, int> stackCount;
  std::unordered_map<int, CellKey> stackStart;
  std::unordered_map<int, bool> stackMovable;
  engine::OrderedMap<int, std::vector<CellKey>> paths;  // in the order piles got them
};

// The serpentine the simulation visits empty cells in: the bottom row
// first, odd rows right to left, even rows (the top one too) left to right.
std::vector<CellKey> BuildBottomUpLeftToRightOrder(const BoardTopology& board);

// The neighbour whose pile drops into the empty cell `dst`; empty when none
// qualifies. `occ` holds the piece count of every cell.
std::optional<CellKey> TryFindSourceForEmpty(const CellKey& dst, const BoardTopology& board, const RefillBoard& cells,
                                             const GravityTables& tables, const std::unordered_map<CellKey, int>& occ,
                                             const RefillRun& run);

// Slides piles into empty cells until nothing moves, recording paths. Logs
// "[SimGravity] hit global iteration limit, break to avoid infinite loop."
// when its budget runs out; the moves found so far stand.
void SimGravityAndRecordPaths(const BoardTopology& board, const RefillBoard& cells, GravityTables& tables,
                              RefillRun& run);

// Plans one wave: gravity, then passes that put new piles into the empty
// top-row cells (left to right) and let them slide. New piles start
// spawnExtraRows row steps above the top row, 0.02 apart in plan order.
// Errors of newPile pass through.
std::vector<MovePlan> PlanRefillWave(const BoardTopology& board, const RefillBoard& cells, RefillRun& run,
                                     const NewPileFn& newPile, float spawnExtraRows = 1);

// Carries out a wave's plans on plain piles: every moved pile leaves its
// start before any lands; a landing pile goes on whatever its cell holds.
void ApplyMovePlans(PileMap& piles, const std::vector<MovePlan>& plans, ObstacleRows rows);

// A whole refill on plain piles, as the level controller runs it, with the
// bottles collected after every wave.
struct RefillOutcome {
  std::vector<std::vector<MovePlan>> waves;
  int bottlesCollected = 0;
  bool guardBreak = false;
};
RefillOutcome SimulateRefill(const BoardTopology& board, PileMap& piles, const std::unordered_set<CellKey>& frozen,
                             ObstacleRows rows, const NewPileFn& newPile);
