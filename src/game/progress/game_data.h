// The player's economy and state over the saved records: coins, boosters,
// the profile, the daily counters, the spin-wheel counters and the daily
// reset. GameData keeps nothing of its own: every call reads or writes the
// records at once. Its events live in the Context.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "game/progress/game_event_enum.h"

namespace GameData {

inline constexpr int collectTime = 600;  // seconds between two free-coin claims
inline constexpr std::string_view RankDataKey = "RankData";
inline constexpr std::string_view CreateRobotCountKey = "CreateRobotCountKey";
inline constexpr std::string_view LAST_RESET_DATE_KEY = "LAST_RESET_DATE_KEY";

// Coins and boosters. Amounts never fall below 0 and stop at the largest
// int instead of wrapping.
int GetMyGold();
// Adds `value` (negative to spend). A change of 0 does nothing at all;
// otherwise OnGoldChanged follows when pullAciton is set. `reason` is unused.
void ChangeMyGold(int value, std::string_view reason, bool pullAciton);
int GetPropHammerCount();
int GetPropBombCount();
int GetPropLightBallCount();
// A negative change also counts one booster use, whatever its size.
void ChangePropHammerCount(int value);
void ChangePropBombCount(int value);
void ChangePropLightBallCount(int value);
int itemUseCount();
void SetItemUseCount(int value);

// Profile. A first read of a name or avatar never chosen draws one and keeps it.
std::string GetUserName();
void SetUserName(std::string_view name);
int GetHead();  // 1 to 10
void SetHead(int head);
// Stores today's local date ("2025/3/7") unless a date is stored.
void SetFirstOpenTime();

// Daily counters.
int64_t GetBeforeCollectGoldTime();  // Unix seconds of the last free-coin claim
void SetBeforeCollectGoldTime(int64_t time);
// The seconds the free chest has waited since it was last opened, never
// below 0: a chest never opened has waited past any wait, and a claim later
// than the clock (the clock was set back since) counts as made now and is
// stored so, so that no wait is ever longer than collectTime.
int64_t GetCollectGoldWaited();
int GetCurShopGoldAdCount();
void SetCurShopGoldAdCount(int count);
// The chest has waited over collectTime, or fewer than 3 advertisement
// rewards were taken today.
bool IsHaveDailyRedPoint();
std::string GetLastResetDate();
// Stores today's UTC date ("2025-03-07") and flushes the records.
void SetLastResetDate();
// On a new UTC day: the advertisement-coin count back to 0, the date
// stored, the event windows checked, then OnDailyReset. Otherwise only the
// event windows are checked.
void CheckDailyReset();
// Checks the event windows 1 to 4 in order.
void CheckEventsState();

// Spin wheel.
int GetPassLevelCount();
void AddPassLevelCount();
int GetUseSpinWheelCount();
// One spin used; the levels passed towards the next start again from 0.
void AddUseSpinWheelCount();

// Leaderboard and developer.
void SaveRankData(std::string_view json);
std::string GetRankData();
int GetCreateRobotCount();
void AddCreateRobotCount();
bool IsShowRankGuide();
void SetShowRankGuide(bool value);
void SetIsHideBlockNumber(int value);

// Events.
engine::Signal<>& OnGoldChanged();
engine::Signal<>& OnDailyValueChanged();
engine::Signal<>& OnDailyReset();
engine::Signal<>& OnNameChanged();
engine::Signal<>& OnHeadChanged();
engine::Signal<int>& OnChangeHideBlockNumber();

// Calls into the live features, which are built on the player data and so
// plug in from above. A hook not plugged in is not called: no event window
// is checked, the leaderboard row is not updated, and a player without a
// name reads "" (nothing is stored, so a later read still draws one).
struct Hooks {
  std::function<void(GameEventEnum)> CheckEventState;  // start, keep or clear one event window
  std::function<void()> UpdateUserNameHead;            // the player's leaderboard row takes name and avatar
  std::function<std::string()> GetRandomName;          // one entry of each name table, joined
};
Hooks& GetHooks();

}  // namespace GameData
