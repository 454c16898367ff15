/*
 * Plays one level in an engine context of its own and picks each tap from the board as it stands.
 * PlayLevel builds a BotWorld, enters the level, then repeats: read the piles, let ChooseTap pick
 * a cell, queue a pointer press there, run frames until the controller is idle. Greedy scoring
 * goes through EvaluateTap, which merges and clears on a copy of the piles, so looking ahead
 * doesn't touch the controller's board. The GameManager singleton is used after Enter has
 * succeeded, and the world is torn down before the result is returned.
 */
#include "level_bot.h"

#include <algorithm>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/storage/file_system.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/resources.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/record_data_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/rules/merge_rules.h"
#include "game/puzzle/rules/obstacle_rules.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/board_raycast.h"
#include "game/puzzle/scene/hex_board_generator.h"
#include "game/puzzle/scene/puzzle_tables.h"
#include "game/puzzle/templates/puzzle_templates.h"

namespace levelbot {

std::string_view PolicyName(Policy policy) { return policy == Policy::Greedy ? "greedy" : "random"; }

std::optional<Policy> PolicyByName(std::string_view name) {
  if (name == "greedy") return Policy::Greedy;
  if (name == "random") return Policy::Random;
  return std::nullopt;
}

namespace {

// Amounts of zero or less are skipped because indexing the map would create an entry for them.
// Batches of one cascade add up under the same goal type.
void Earn(engine::OrderedMap<int, int>& gained, int goalType, int amount) {
  if (amount > 0) gained[goalType] += amount;
}

}  // namespace

std::optional<TapValue> EvaluateTap(const CellKey& tap, const BoardTopology& board, const PileMap& piles,
                                    ObstacleRows rows, const GoalNeeds& needs, int threshold) {
  if (!CanMergeTopRun(tap, board, piles)) return std::nullopt;
  const std::optional<MergePlan> plan = PlanMerge(tap, board, piles);
  if (!plan) return std::nullopt;
  PileMap after = piles;
  ApplyMerge(after, *plan);
  TapValue value;
  // Measured before the cascade, so a merge that builds a run of 12 scores 12 even when the loop
  // below then clears that run.
  if (const PileState* target = after.Find(tap)) value.merge = TopRunLength(*target, plan->color);

  // The cascade as the controller runs it without a refill: each batch's
  // pieces, then the hits on the obstacles beside its cells.
  engine::OrderedMap<int, int> gained;
  // Searched again after every batch, since removing pieces changes the piles and can leave
  // another run long enough to clear. The loop ends when no group reaches the threshold.
  for (auto groups = FindClearableRuns(after, threshold); !groups.empty();
       groups = FindClearableRuns(after, threshold)) {
    // Counting has to come before RemoveGroups: it reads the pieces from `after`, where they are
    // still present.
    for (const auto& [type, amount] : BuildEliminationProgress(CountRemovedPieces(after, groups)).goals)
      Earn(gained, type, amount);
    const HitMap hits = CollectObstacleHits(groups);
    RemoveGroups(after, groups);
    const ObstacleHitResult result = ApplyObstacleHits(hits, board, after, rows);
    for (const auto& [id, amount] : result.hitGoalCounts) Earn(gained, id, amount);
    // Destroyed obstacles go through the same conversion to goal units as cleared pieces, so their
    // counts are first gathered in the map type it takes.
    RemovedCounts destroyed;
    for (const auto& [id, amount] : result.eliminatedCounts) destroyed[id] += amount;
    for (const auto& [type, amount] : BuildEliminationProgress(destroyed).goals) Earn(gained, type, amount);
  }
  // With needs of 5 and 10 and gains of 8 and 3, progress is 5 + 3 = 8. Gains for a goal that
  // isn't in `needs` add nothing.
  for (const auto& [type, need] : needs)
    if (const int* got = gained.Find(type)) value.progress += std::min(*got, need);
  return value;
}

std::vector<CellKey> LegalTaps(const BoardTopology& board, const PileMap& piles) {
  std::vector<CellKey> taps;
  for (const auto& [key, pile] : piles)
    if (CanMergeTopRun(key, board, piles)) taps.push_back(key);
  return taps;
}

std::optional<CellKey> ChooseTap(Policy policy, const BoardTopology& board, const PileMap& piles, ObstacleRows rows,
                                 const GoalNeeds& needs, engine::Random& rng, int threshold) {
  // Holds the candidates of equal worth: for the random policy every legal tap, for the greedy one
  // the taps that share the top value.
  std::vector<CellKey> best;
  if (policy == Policy::Random) {
    best = LegalTaps(board, piles);
  } else {
    TapValue top;
    for (const auto& [key, pile] : piles) {
      const std::optional<TapValue> value = EvaluateTap(key, board, piles, rows, needs, threshold);
      if (!value) continue;
      // The empty test lets the first legal tap in even if its value doesn't beat the default one.
      // Values (0,4), (2,3), (2,3) as progress and merge: the first is kept, the second clears it
      // and takes over, the third joins as a tie.
      if (best.empty() || *value > top) {
        best.clear();
        top = *value;
      }
      if (*value == top) best.push_back(key);
    }
  }
  if (best.empty()) return std::nullopt;
  // Relies on Range leaving out its upper bound, since best.size() is one past the last index.
  return best[size_t(rng.Range(0, int(best.size())))];
}

namespace {

std::unique_ptr<engine::Resources> MakeResources(const PlayOptions& options) {
  // Both callers construct their Context before they call this, so engine::Files() is reached with
  // one in place.
  if (options.builtAssets.empty()) return std::make_unique<engine::Resources>(engine::Files(), options.assets);
  return std::make_unique<engine::Resources>(engine::Files(), options.builtAssets, options.assets);
}

// A level in a Context of its own: records in memory, the tables and board
// presets read from the assets folder, the start scene with the record
// manager and the object pool, and the game scene built as the game builds
// it. Every warning and error logged goes to `guards`, which outlives the
// world: the Context logs while it goes too.
class BotWorld {
 public:
  BotWorld(const PlayOptions& options, uint64_t seed, std::vector<std::string>& guards) : frame_(options.frameSeconds) {
    // The sink keeps a reference to `guards` but copies each line into a string of its own,
    // because the view needn't outlast the call.
    ctx_.Logger().AddSink([&guards](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Info) guards.emplace_back(text);
    });
    // Seeded before any scene loads, so that draws made while loading follow the seed too.
    ctx_.Rng().Seed(seed);
    ctx_.SetService(MakeResources(options));
    ctx_.SetService(std::make_unique<engine::PreferenceStore>());
    engine::World& world = engine::TheWorld();
    RegisterPuzzleOnlyScenes(world);
    world.LoadScene(0);
  }

  // The level is set before the game scene loads, so the scene finds it on start. One frame then
  // runs before the check that a GameManager has come up; false means the level can't be played.
  bool Enter(int level) {
    RecordDataManager::Instance()->SetCurPlayLevel(level);
    if (!engine::TheWorld().LoadSceneAdditiveAsync(1, {})) return false;
    Frame();
    return GameManager::Exists();
  }

  // Every phase but drawing.
  void Frame() {
    // The step is fixed and not taken from the wall clock, so a slow machine plays the same frames
    // as a fast one.
    ctx_.Time().BeginFrame(frame_);
    for (int p = 0; p < static_cast<int>(engine::Phase::Count); ++p)
      if (static_cast<engine::Phase>(p) != engine::Phase::Render) ctx_.RunPhase(static_cast<engine::Phase>(p));
  }

  // A finger's tap at a visible point of the cell's pile; false when none
  // of it can be seen.
  bool Tap(const CellKey& key) {
    GameManager& game = *GameManager::Instance();
    BlockBaseScript* cell = game.TryGetCell(key.Row, key.Col);
    HexShapeBoardGenerator* generator = game.generator.Get();
    if (!cell || !generator || !generator->targetCamera) return false;
    const std::optional<glm::vec2> point = VisiblePointOfCell(*cell, *generator->targetCamera);
    if (!point) return false;
    // Press and release go into separate frames. The press is consumed by the Frame call here; the
    // release stays queued for the next frame the caller runs.
    engine::TheInput().QueuePointerDown(*point);
    Frame();
    engine::TheInput().QueuePointerUp(*point);
    return true;
  }

  double Seconds() { return ctx_.Time().Time(); }

 private:
  double frame_;
  engine::Context ctx_;
};

// Met goals get no entry: target 30 with progress 12 gives 18, target 10 with progress 10 is left
// out. EvaluateTap therefore gives no credit for overshooting.
GoalNeeds NeedsOf(const GameDataManager& data) {
  GoalNeeds needs;
  for (const auto& [type, target] : data.GoalTargets())
    if (const int left = target - data.GetGoalProgress(type); left > 0) needs[type] = left;
  return needs;
}

}  // namespace

PlayResult PlayLevel(const PlayOptions& options, int level, uint64_t seed, Policy policy) {
  PlayResult result{.level = level, .seed = seed, .policy = policy};
  auto world = std::make_unique<BotWorld>(options, seed, result.guards);
  if (!world->Enter(level) || !PuzzleTables::LevelRow(level)) {
    result.missingLevel = true;
    // Destroyed here, while `result` is still the object the log sink points into. Left to the end
    // of the function, lines logged during teardown could come after the result had been moved
    // out.
    world.reset();
    return result;
  }
  // The bot's own draws, apart from the game's, so that both policies meet
  // the same first board on a seed.
  engine::Random rng(seed * 0x9E3779B97F4A7C15ull + uint64_t(level));
  GameManager& game = *GameManager::Instance();
  GameDataManager& data = game.Data();
  result.budget = data.TotalMoves;
  // Taken after Enter, so the frame spent loading isn't counted as play.
  const double start = world->Seconds();
  // Taps that start no move; a few in a row mean the board can't be played.
  int misses = 0;
  while (!game.IsGameOver() && data.RemainingMoves > 0) {
    const PileMap piles = game.ReadPiles();
    const std::optional<CellKey> tap =
        ChooseTap(policy, game.Board(), piles, PuzzleTables::Obstacles(), NeedsOf(data), rng, game.eliminateThreshold);
    if (!tap) {
      result.noMergeLeft = true;
      break;
    }
    const int before = data.RemainingMoves;
    if (world->Tap(*tap)) {
      const double limit = world->Seconds() + options.moveLimitSeconds;
      // Runs at least one frame before asking IsBusy, because the queued release hasn't been
      // handled yet. With the default options the limit of 120 s is about 7200 frames.
      do world->Frame();
      while (game.IsBusy() && !game.IsGameOver() && world->Seconds() < limit);
      // Still busy with the game not over means the loop stopped at the time limit.
      if (game.IsBusy() && !game.IsGameOver()) {
        result.hung = true;
        break;
      }
    }
    // A tap counts as a miss when no move was spent, whether Tap found no visible point or the
    // controller didn't take it. Any spent move resets the count; three misses in a row end the
    // play.
    misses = data.RemainingMoves < before ? 0 : misses + 1;
    if (misses >= 3) {
      result.hung = true;
      break;
    }
  }
  // Both are needed: a play cut short by a hang or a board without merges leaves the game not
  // over, and so isn't won.
  result.won = game.IsGameOver() && data.IsGoalCompleted();
  result.moves = data.TotalMoves - data.RemainingMoves;
  result.gameSeconds = world->Seconds() - start;
  for (const auto& [type, target] : data.GoalTargets())
    if (IsObstacleId(type)) result.obstacleGoals.push_back({type, target, data.GetGoalProgress(type)});
  world.reset();
  return result;
}

// The local Context is gone on return, which leaves room for the one a later BotWorld creates.
std::vector<int> LevelIds(const PlayOptions& options) {
  engine::Context ctx;
  ctx.SetService(MakeResources(options));
  std::vector<int> ids;
  for (const LevelData& row : LevelEntity::Instance().LevelList()) ids.push_back(row.id);
  return ids;
}

}  // namespace levelbot
