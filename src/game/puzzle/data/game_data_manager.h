// The runtime state of the level being played: its number and row, the
// move budget and the moves left, the goals and their progress, the pieces
// cleared per score colour and when the level started. The level
// controller resets it at each start and replay and updates it as moves
// are spent and pieces cleared; the HUD, the result screens and the
// developer panel read it. SettleLevelWin books a win in the saved
// progress and keeps the outcome for the success screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "game/foundation/singleton.h"
#include "game/puzzle/rules/heap_types.h"
#include "game/puzzle/tables/level_entity.h"

class GameDataManager : public Singleton<GameDataManager> {
 public:
  static constexpr std::string_view WinSettleFileName = "win_settle_result.json";

  struct WinSettleResult {
    int BaseGold = 10;
    int AddedGold = 10;
    int RankScoreDelta = 0;
    int PlayLevel = 0;
    int NextPlayLevel = 0;
    int64_t CurGoldAfter = 0;
    int PassScore = 0;
  };

  int CurrentLevel = 0;
  // The level's row; null when the table has none (a copy, so a reloaded
  // table leaves it valid).
  const LevelData* CurrentLevelData() const { return currentLevelData_ ? &*currentLevelData_ : nullptr; }
  int RemainingMoves = 0;  // never below 0
  int TotalMoves = 0;
  engine::OrderedMap<BlockColor, int> ScoreDict;
  double LevelStartRealtime = 0;  // seconds since the app started
  // The last settled win; none before the first.
  std::optional<WinSettleResult> GameResult;

  // A level start or replay: moves, goals, score and the clock afresh.
  void ResetRuntimeData(int level, const LevelData* levelData);
  void ResetGoalData(const LevelData* levelData);
  // Whole seconds since the level started (real time); 0 before any start.
  int GetLevelElapsedSeconds() const;
  void AddScore(int addScore, BlockColor color);
  void ConsumeMove();
  void AddMoves(int amount);
  void AddGoalProgress(int goalType, int amount);
  void ReduceGoalProgress(int goalType, int amount);
  int GetGoalTarget(int goalType) const;
  int GetGoalProgress(int goalType) const;
  // Every goal reached; false for a level without goals.
  bool IsGoalCompleted() const;
  // Goal types in the level's order.
  const engine::OrderedMap<int, int>& GoalTargets() const { return _goalTargets; }

  // The leaderboard score of a win.
  static int CalcPassRankScore(const LevelData* levelData, const engine::OrderedMap<BlockColor, int>& scoreDict);
  // Counts the pass, advances the win streak and the leaderboard, adds 10
  // coins and advances "CurPlayLevel".
  WinSettleResult SettleLevelWin();
  // Deletes "win_settle_result.json" of the data folder when it exists.
  void ClearWinSettleResultLocal();

 private:
  std::optional<LevelData> currentLevelData_;
  engine::OrderedMap<int, int> _goalTargets;
  engine::OrderedMap<int, int> _goalProgress;
};
