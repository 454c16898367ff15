/*
 * Keeps the counters of the level in play and turns a finished level into saved progress.
 * ResetRuntimeData comes first and fills what the other methods read; the move, goal and score
 * methods then change memory only. SettleLevelWin reads the level number, row and ScoreDict left
 * by play, so it must run before the next reset replaces them. It writes through GameData,
 * RecordDataManager and the live-feature hooks.
 */
#include "game/puzzle/data/game_data_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_system.h"
#include "game/foundation/record_data_manager.h"
#include "game/progress/game_data.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/puzzle/scene/puzzle_tables.h"

LiveFeatureHooks& GetLiveFeatureHooks() { return engine::Context::Current().Service<LiveFeatureHooks>(); }

namespace {

constexpr int kWinGold = 10;
constexpr int kDefaultRankScore = 300;

double Now() { return engine::Context::Current().Time().RealtimeSinceStartup(); }

}  // namespace

void GameDataManager::ResetRuntimeData(int level, const LevelData* levelData) {
  // A null row empties the copy, so CurrentLevelData() returns null instead of the previous
  // level's row.
  currentLevelData_ = levelData ? std::optional<LevelData>(*levelData) : std::nullopt;
  CurrentLevel = level;
  LevelStartRealtime = Now();
  ScoreDict.Clear();
  ResetGoalData(levelData);
}

void GameDataManager::ResetGoalData(const LevelData* levelData) {
  _goalTargets.Clear();
  _goalProgress.Clear();
  if (!levelData) {
    RemainingMoves = TotalMoves = 0;
    return;
  }
  RemainingMoves = TotalMoves = std::max(0, levelData->moves);
  for (const LevelGoal& goal : levelData->GetGoals()) {
    // Two goals of one type share an entry and the later target wins: 5 then 8 leaves 8. A
    // negative target becomes 0, which counts as reached from the start.
    _goalTargets[goal.type] = std::max(0, goal.value);
    _goalProgress[goal.type] = 0;
  }
}

int GameDataManager::GetLevelElapsedSeconds() const {
  if (LevelStartRealtime <= 0) return 0;
  return std::max(0, static_cast<int>(std::floor(Now() - LevelStartRealtime)));
}

void GameDataManager::AddScore(int addScore, BlockColor color) { ScoreDict[color] += addScore; }

void GameDataManager::ConsumeMove() {
  if (RemainingMoves > 0) --RemainingMoves;
}

void GameDataManager::AddMoves(int amount) {
  if (amount <= 0) return;
  RemainingMoves = std::max(0, RemainingMoves + amount);
  // The total grows only when the moves left exceed it. With a total of 20, adding 5 to 3 left
  // gives 8 and the total stays 20; adding 5 to 18 left gives 23 and raises the total to 23.
  TotalMoves = std::max(TotalMoves, RemainingMoves);
}

void GameDataManager::AddGoalProgress(int goalType, int amount) {
  // Types the level has no goal for are dropped here, so a caller may pass on each tag of a
  // cleared batch.
  const int* target = _goalTargets.Find(goalType);
  if (amount <= 0 || !target) return;
  int& progress = _goalProgress[goalType];
  // Surplus is lost, not stored: 28 of 30 plus 5 gives 30, and a later reduction by 5 gives 25.
  progress = std::min(*target, progress + amount);
}

void GameDataManager::ReduceGoalProgress(int goalType, int amount) {
  if (amount <= 0 || !_goalTargets.Contains(goalType)) return;
  int& progress = _goalProgress[goalType];
  progress = std::max(0, progress - amount);
}

int GameDataManager::GetGoalTarget(int goalType) const {
  const int* target = _goalTargets.Find(goalType);
  return target ? *target : 0;
}

int GameDataManager::GetGoalProgress(int goalType) const {
  const int* progress = _goalProgress.Find(goalType);
  return progress ? *progress : 0;
}

bool GameDataManager::IsGoalCompleted() const {
  // Without this the loop would find nothing unmet and a level without goals would count as won at
  // once.
  if (_goalTargets.Empty()) return false;
  for (const auto& [type, target] : _goalTargets)
    if (GetGoalProgress(type) < target) return false;
  return true;
}

int GameDataManager::CalcPassRankScore(const LevelData* levelData,
                                       const engine::OrderedMap<BlockColor, int>& scoreDict) {
  const LiveFeatureHooks& hooks = GetLiveFeatureHooks();
  // While this board runs, the score is the yellow count alone: no yellow gives 0, not the default
  // of 300.
  if (hooks.IsHalloweenRankActive && hooks.IsHalloweenRankActive()) {
    const int* yellow = scoreDict.Find(BlockColor::Yellow);
    return yellow ? *yellow : 0;
  }
  if (!levelData) return kDefaultRankScore;
  const int total = levelData->GetTotalGoalTarget();
  return total > 0 ? total : kDefaultRankScore;
}

GameDataManager::WinSettleResult GameDataManager::SettleLevelWin() {
  RecordDataManager* records = RecordDataManager::Instance();
  // A level number that was never set falls back to the saved one, and a missing row to the table.
  // The row may still be null afterwards, so the uses below allow for it.
  const int level = CurrentLevel > 0 ? CurrentLevel : records->CurPlayLevel();
  const LevelData* row = CurrentLevelData() ? CurrentLevelData() : PuzzleTables::LevelRow(level);

  // Each call books the pass, streak, score and gold again, so call this once per win.
  GameData::AddPassLevelCount();
  const LiveFeatureHooks& hooks = GetLiveFeatureHooks();
  if (hooks.AddWinCount) hooks.AddWinCount(1);
  const int score = CalcPassRankScore(row, ScoreDict);
  if (hooks.AddRankScore) hooks.AddRankScore(score);
  GameData::ChangeMyGold(kWinGold, "level_win", true);
  records->SetCurPlayLevel(level + 1);

  WinSettleResult result;
  result.BaseGold = kWinGold;
  result.AddedGold = kWinGold;
  result.RankScoreDelta = score;
  result.PlayLevel = level;
  result.NextPlayLevel = level + 1;
  // Read after ChangeMyGold so that the figure reflects the win's coins.
  result.CurGoldAfter = GameData::GetMyGold();
  // This can differ from RankScoreDelta: a row whose goals total 0 gives 0 here but a rank score
  // of 300 on an ordinary board.
  result.PassScore = row ? row->GetTotalGoalTarget() : 0;
  GameResult = result;
  return result;
}

void GameDataManager::ClearWinSettleResultLocal() {
  auto* folder = engine::Context::Current().FindService<engine::DataFolder>();
  // No folder or no file means there is nothing to delete. A failed removal is only logged, and
  // GameResult in memory stays as it was.
  if (!folder || folder->Path().empty()) return;
  const auto path = folder->Path() / WinSettleFileName;
  engine::FileSystem& files = engine::Files();
  if (!files.Exists(path)) return;
  if (engine::FileStatus status = files.Remove(path); !status)
    engine::LogError("[GameDataManager] ClearWinSettleResultLocal Error: " + status.text);
}
