// The calibration bot: plays a level through the real level controller
// without a window or a renderer, running frames back to back on the game
// clock, and tells how the play went. Two policies: "greedy" looks one move
// ahead towards the goals, "random" taps any cell that merges. Neither uses
// a booster.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/random.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/clear_rules.h"
#include "game/puzzle/rules/pile_state.h"

namespace levelbot {

enum class Policy { Greedy, Random };

std::string_view PolicyName(Policy policy);
// Empty for a name that is neither "greedy" nor "random".
std::optional<Policy> PolicyByName(std::string_view name);

// What each unmet goal still needs: goal type → units left (pieces, or hits
// for an obstacle that counts them).
using GoalNeeds = engine::OrderedMap<int, int>;

// A tap's worth one move ahead. Compared as a whole: progress first, then
// the merge.
struct TapValue {
  int progress = 0;  // goal units earned, each goal capped at what it still needs
  int merge = 0;     // the top run the merge leaves on the tapped pile
  friend auto operator<=>(const TapValue&, const TapValue&) = default;
};

// The merge of the tap and the clears it sets off, on the board as it
// stands: the piles a refill brings can't be foreseen, so none come. Uses
// the controller's own rules. Empty when the tap merges nothing.
std::optional<TapValue> EvaluateTap(const CellKey& tap, const BoardTopology& board, const PileMap& piles,
                                    ObstacleRows rows, const GoalNeeds& needs, int threshold = kEliminateThreshold);

// The cells whose tap merges, in map order.
std::vector<CellKey> LegalTaps(const BoardTopology& board, const PileMap& piles);

// The policy's tap: greedy takes the best value, ties drawn at random;
// random any legal tap. Empty when no tap merges.
std::optional<CellKey> ChooseTap(Policy policy, const BoardTopology& board, const PileMap& piles, ObstacleRows rows,
                                 const GoalNeeds& needs, engine::Random& rng, int threshold = kEliminateThreshold);

struct ObstacleGoal {
  int id = 0;
  int target = 0;
  int progress = 0;
  bool Reached() const { return progress >= target; }
};

struct PlayResult {
  int level = 0;
  uint64_t seed = 0;
  Policy policy = Policy::Greedy;
  bool won = false;
  int moves = 0;   // moves spent
  int budget = 0;  // the level's moves
  // The play met a board on which no tap merges; the game has no
  // reshuffle, so the play ends there, lost.
  bool noMergeLeft = false;
  bool hung = false;  // a move never ended, or taps kept missing
  bool missingLevel = false;
  std::vector<std::string> guards;  // warning and error lines logged while playing
  std::vector<ObstacleGoal> obstacleGoals;
  double gameSeconds = 0;  // game time the play took
};

struct PlayOptions {
  std::filesystem::path assets;  // the folder holding datas/ and BoardConfig/
  // The build's assets, for the art the scene asks for; files under
  // `assets` come first. Empty: none.
  std::filesystem::path builtAssets;
  double frameSeconds = 1.0 / 60.0;
  double moveLimitSeconds = 120;  // game time after which a move counts as hung
};

// One play of `level` in a world of its own: the same level, seed and
// policy always play the same game.
PlayResult PlayLevel(const PlayOptions& options, int level, uint64_t seed, Policy policy);

// The ids of the level table's rows, in table order; empty when it can't be
// read.
std::vector<int> LevelIds(const PlayOptions& options);

}  // namespace levelbot
