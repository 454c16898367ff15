// The win streak: a season-long ladder of reward steps, each asking for a
// number of levels won in a row. A loss sets the count within the current
// step back to 0; a step once reached stays reached and holds a reward box.
// The season is event window 1; the saved progress is the JSON record
// "WinStreakRewardInfo", the season group the int record "WinStreakGroup"
// (absent: 0, the first season; 1 for every later one).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "game/foundation/singleton.h"

class TableRow;

// The season groups: the first season a player ever plays, and every
// later one.
inline constexpr int first_group = 0;
inline constexpr int loop_group = 1;

// One step of the table "win_streak_rewards".
struct WinStreakRewardData {
  int id = 0;              // unique in the table
  int group = 0;           // first_group or loop_group
  std::string rewards_id;  // "gold_hammer_bomb_lightball", missing positions 0
  int level_num = 0;       // wins in a row needed within this step

  int GetGoldReward() const { return RewardAt(0); }
  int GetHammerReward() const { return RewardAt(1); }
  int GetBombReward() const { return RewardAt(2); }
  int GetLightBallReward() const { return RewardAt(3); }
  // (item type, count) for the counts above 0, in the order gold (0),
  // hammer (1), bomb (2), light ball (3).
  std::vector<std::pair<int, int>> GetAllRewards() const;
  int RewardAt(int position) const;
};
void ReadRow(const TableRow& row, WinStreakRewardData& out);

// The steps of both groups, loaded once. Every reward text is whole numbers
// (else TableError at load). A group without steps is a season without a
// ladder: nothing counts and nothing is paid.
class WinStreakRewardTable : public Singleton<WinStreakRewardTable> {
 public:
  std::vector<WinStreakRewardData> list;
  std::vector<WinStreakRewardData> Group(int group) const;

 protected:
  void Initialize() override;
};

// The saved progress of the season in play.
struct WinStreakRewardInfo {
  int cur_group = 0;  // the group of the season this record holds
  bool is_inited = false;
  std::vector<int> lst_claimed;
  int cur_step_idx = 0;  // the step count once the last step is reached
  int cur_win_count = 0;
  bool last_pass_level_state = false;
  bool last_pass_level_state_2 = false;
  bool isPupuped = false;

  bool IsClaimed(int id) const;
  // Adds the id unless it is there.
  void ClaimReward(int id);
};

class WinStreakRewardEntity : public Singleton<WinStreakRewardEntity> {
 public:
  WinStreakRewardInfo rewardInfo;
  std::vector<WinStreakRewardData> steps;  // the season's ladder, in table order

  void Init();
  // A record that is not JSON, of the wrong shape or out of range for its
  // group's ladder is logged and replaced by a fresh one (saved at once).
  void LoadRewardInfo();
  void UpdateGroupKey();
  void InitGroupData();
  void SaveRewardInfo();

  // A new season: progress, claims and flags start again, in the group
  // that "WinStreakGroup" now names.
  void StartWinStreak();
  // The season is over: the next one plays group 1. Its ladder and pending
  // rewards stay readable and claimable until the next start.
  void FinishWinStreak();

  // Counts won levels while window 1 has time left and the ladder is not
  // complete. Each step entered takes its own wins off the count: with steps
  // of 5 then 3 wins, five wins leave 2 on the second step.
  void AddWinCount(int count);
  void InteruptWin();

  bool HasRecord() const { return hasRecord_; }
  // Reached: below the step being climbed, or that step with its wins
  // counted; nothing without a record. An id not on the ladder counts as
  // reached.
  bool IsCanClaim(int id) const;
  bool IsPending(int id) const { return IsCanClaim(id) && !rewardInfo.IsClaimed(id); }
  bool IsHaveRewardToClaim() const;
  bool IsAllRewardUnlcok() const;

  const WinStreakRewardData* GetData(int id) const;
  int ToStepIndex(int id) const;  // -1 when absent
  // The last step once all are reached; an empty row without steps.
  const WinStreakRewardData& GetCurrData() const;
  const WinStreakRewardData* GetLastData() const;  // null while no step is reached
  const WinStreakRewardData& GetFinalData() const;
  // The last step's id, and whether it is pending.
  std::pair<int, bool> IsCanCliamFinalPrize() const;
  // (fill 0..1, step index): where the ladder stands now, or with
  // `get_start` where the climb animation starts (below a step just reached
  // and not yet claimed).
  std::pair<float, int> GetProgress(bool get_start) const;

  // The pending steps' rewards summed per item type, types in the order met.
  std::vector<std::pair<int, int>> GetAllUnClaimedRewards() const;
  void GiveUnClaimedReward();
  // Grants and claims one step; false, with nothing granted, unless the
  // step is pending.
  bool ClaimReward(int id);
  static void GiveReward(const WinStreakRewardData* row);

  bool IsFirstShow() const;
  void SetFirstShow(int value);
  bool IsPupupded() const { return hasRecord_ && rewardInfo.isPupuped; }

  void GM_AddWinCount(int count);
  void GM_ResetRewardInfo();

  static engine::Signal<>& OnWinCountChanged();
  static engine::Signal<int>& OnClaimRewards();  // the step id, -1 after a batch

 protected:
  void Initialize() override { Init(); }

 private:
  bool hasRecord_ = false;
  WinStreakRewardData noStep_;
};
