// The leaderboard: the board the player joined (saved as "RankData"), its
// progress tiers over the table "leaderboard_progress_rewards", and the
// final ranking with its prize. A board runs until a local end time; then
// its result waits until it is settled, and a settled board is deleted when
// its screen closes or at the next load. Times are local.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "game/foundation/singleton.h"
#include "game/progress/event_window.h"
#include "game/progress/rank_data.h"

class TableRow;

// One tier of "leaderboard_progress_rewards".
struct RankRewardConfigData {
  int id = 0;
  int order = 0;        // from 1 within its group
  int group = 0;        // 1000: Halloween boards; 0: the others
  int need_Score = 0;   // points from the tier before
  int total_Score = 0;  // computed at load: points to reach this tier
  int reward_type = 0;  // 0 gold, 1 hammer, 2 bomb, 3 light ball
  int reward_value = 0;
};
void ReadRow(const TableRow& row, RankRewardConfigData& out);

// The tiers, sorted by group then order.
class RankRewardEntity : public Singleton<RankRewardEntity> {
 public:
  std::vector<RankRewardConfigData> list;

  // The tiers of a board of that kind.
  std::vector<RankRewardConfigData> GetAll(RankType type) const;
  std::vector<RankRewardConfigData> GetAll() const;  // of the held board
  int GetTotalOrderCount() const;
  std::optional<RankRewardConfigData> GetRankRewardConfigData(int order) const;
  // The first tier whose total is above the score, else the last (0
  // without tiers).
  int GetOrderByScore(int score) const;

 protected:
  void Initialize() override;
};

struct RankUserNameConfig {
  int id = 0;
  std::string name;
};
void ReadRow(const TableRow& row, RankUserNameConfig& out);

// "player_name_1" and "player_name_2".
class RankUserNameEntity : public Singleton<RankUserNameEntity> {
 public:
  std::vector<RankUserNameConfig> first, second;
  // One name of each table, joined with nothing between.
  std::string GetRandomName() const;

 protected:
  void Initialize() override;
};

struct RankRewardInfo {
  int oldOrder = 0, nowOrder = 0, oldProcess = 0, newProcess = 0;
};

// The outcome of settling a board.
struct RankFinalResult {
  int place = 0;                             // from 1; 0 without a player entry
  std::vector<std::pair<int, int>> rewards;  // (item type, count), empty below third
};

// The board that joining now would make, or empty when none can be
// joined: no row for its event, or an end that is already past.
struct BoardPlan {
  RankType type = RankType::Normal;
  int64_t end = 0;  // local seconds
};
// A weekly row ends at local midnight before the first end weekday after
// today; a yearly row at 23:59:59 local of the end day of the window that
// runs now (UTC), so the year is that window's.
std::optional<int64_t> BoardEndTime(const EventConfigData& row, int64_t utcNow, int64_t localNow);

class RankManager : public Singleton<RankManager> {
 public:
  std::optional<RankData> rankData;
  int lastRankProcess = -1;  // the points when the board screen last took them
  bool isFirstInRank = false;

  // Reads the record: none, rubbish (logged, left as it is) or a settled
  // board (deleted) give no board.
  void LoadData();
  void SaveData();
  void ClearData();
  // Deletes a settled board and re-runs the event checks; a board still
  // waiting for its result, or running, stays.
  void ResetData();

  // The kind and end of the board that joining now would make.
  std::optional<BoardPlan> PlanBoard() const;
  // Joins a new board with the player and 19 robots; false (nothing made)
  // while one is held or when no board can be joined now.
  bool CreateRankData();
  // No board is held and one can be joined now.
  bool IsRankCanActive() const;
  // A board is held, has not ended and its event runs.
  bool IsInActiveRank() const;
  bool IsHalloweenRankActive() const;
  // A board is held and has ended: its result waits.
  bool IsOutTimeWaitResult() const;
  bool IsUnsettled() const { return IsOutTimeWaitResult(); }

  // A won level's points, while the board is active.
  void AddRankScore(int score);
  int IsNewOrderUnlock(int addScore) const;  // the new working tier, or -1
  RankRewardInfo GetRankProcessInfo(bool updateInfo);
  float GetNowOrderProcess(int currentScore) const;
  std::pair<int, int> GetOrderProgressValues(int currentScore) const;
  bool IsRewardCanGet(int order) const;
  bool HasRewardNotGet() const;
  // Grants every reached tier up to nowOrder not granted before.
  void GetRankReward(int oldOrder, int nowOrder, int oldProcess, int newProcess);
  // Ranks an ended board, pays a prize to places 1 to 3, and marks it
  // settled; the board stays until ResetData. Empty (nothing paid) unless
  // the board has ended and is not settled yet.
  std::optional<RankFinalResult> GetRankFinalResult();
  void UpdateUserNameHead();

  // The robots catch up (isCreate false) or start from now (true); saves.
  void UpdateData(bool isCreate);

  engine::Signal<> OnRankDataUpdate;

 protected:
  void Initialize() override { LoadData(); }

 private:
  RankSaveItemData CreateUserData(int64_t now) const;
  void CreateRototData(RankRobotCreateType type, int64_t now);
};
