/*
 * Runs the life of the live events on top of the window rules. CheckEventState decides whether an
 * event keeps running, starts or is cleared, and the questions about time left go through
 * CalculateRemainingTime, which first brings the saved countdown up to now. Rows come from the
 * table read in Initialize, countdowns from the player's records, and waiting rewards from the win
 * streak and rank models. Asking for the time left can therefore write to the records, while
 * ClearEvent is the step that saves them.
 */
#include "game/progress/event_entity.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/foundation/json_utils.h"
#include "game/foundation/number_text.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/table_preload.h"
#include "game/progress/calendar.h"
#include "game/progress/rank_manager.h"
#include "game/progress/win_streak.h"

PRELOAD_TABLE(EventEntity);

namespace {

RecordDataManager& Records() { return *RecordDataManager::Instance(); }
int IdOf(GameEventEnum id) { return static_cast<int>(id); }
std::string RemainingKey(GameEventEnum id) { return fmt::format("EventRemainingTime_{}", IdOf(id)); }
std::string LastCheckKey(GameEventEnum id) { return fmt::format("LastCheckTime_{}", IdOf(id)); }

// A saved number; rubbish reads as 0 with a warning and is left in place.
int64_t ReadSeconds(const std::string& key) {
  const std::string text = Records().GetString(key, "0");
  // A negative number counts as rubbish too, so neither field of a countdown read here is below 0.
  if (auto value = TryParseInteger<int64_t>(text); value && *value >= 0) return *value;
  engine::LogWarning(fmt::format("[EventEntity] {} holds \"{}\": read as 0", key, text));
  return 0;
}

// A board of that kind is held (its end read as a date).
bool HoldsBoard(RankType type) {
  const auto& board = RankManager::Instance().rankData;
  // A board whose end date could not be read does not count as held, so it does not hold up the
  // Halloween and Christmas boards.
  return board && board->rankType == type && board->ActivityEndTime != Calendar::kMinimumDate;
}

}  // namespace

// A window that can't be built keeps its event out of it (no start, no
// countdown) rather than ending the launch; it is logged once, here.
void EventEntity::Initialize() {
  list = JsonUtils::loadJsonToList<EventConfigData>("events");
  const int year = Calendar::Year(Calendar::UtcNow());
  for (const EventConfigData& row : list) {
    if (row.type == 1 && !IsWeeklyInRange(row))
      engine::LogError(
          fmt::format("[EventEntity] event {}: weekdays {} to {} are out of range; it stays out of its window", row.id,
                      row.start_weekday, row.end_weekday));
    // Tried against the current UTC year only: a row using 29 February (229) is logged in a common
    // year and passes in a leap year.
    if (row.type == 2 && !YearlyWindowOf(row.start_weekday, row.end_weekday, year))
      engine::LogError(
          fmt::format("[EventEntity] event {}: the days {} to {} do not exist in {}; it stays out of its window",
                      row.id, row.start_weekday, row.end_weekday, year));
  }
}

namespace {

// Kept apart from the entity, so that a listener coming or going (a screen
// closing as the game quits) never makes the entity load its table.
struct EventSignals {
  engine::Signal<int, bool> stateChanged;
};

}  // namespace

engine::Signal<int, bool>& EventEntity::OnEventStateChanged() {
  return engine::Context::Current().Service<EventSignals>().stateChanged;
}

const EventConfigData* EventEntity::GetData(GameEventEnum id) const {
  for (const EventConfigData& row : list)
    if (row.id == IdOf(id)) return &row;
  return nullptr;
}

Countdown EventEntity::ReadCountdown(GameEventEnum id) {
  return {ReadSeconds(RemainingKey(id)), ReadSeconds(LastCheckKey(id))};
}

void EventEntity::WriteCountdown(GameEventEnum id, Countdown countdown) {
  Records().SetString(RemainingKey(id), std::to_string(countdown.remaining));
  Records().SetString(LastCheckKey(id), std::to_string(countdown.lastCheck));
}

int64_t EventEntity::CalculateRemainingTime(GameEventEnum id) {
  if (!GetData(id)) return 0;
  const Countdown stored = ReadCountdown(id);
  const Countdown now = Advance(stored, Calendar::UtcNow());
  // Calls within the same second, or with the clock set back, leave the countdown unchanged and
  // write nothing.
  if (now != stored) WriteCountdown(id, now);
  return now.remaining;
}

bool EventEntity::IsEventUnlocked(GameEventEnum id) {
  const EventConfigData* row = GetData(id);
  return row && Records().CurPlayLevel() >= row->unlock_level;
}

bool EventEntity::IsInEventTime(GameEventEnum id) {
  const EventConfigData* row = GetData(id);
  // The leading :: picks the free function that takes a row; without it the name would find this
  // member instead.
  return row && ::IsInEventTime(*row, Calendar::UtcNow());
}

bool EventEntity::IsHaveRemainingTime(GameEventEnum id) { return CalculateRemainingTime(id) > 0; }

int EventEntity::GetTimeUntilEventEnd(GameEventEnum id) {
  // Limited before the cast, so a saved countdown too large for an int reads as INT32_MAX instead
  // of wrapping.
  return static_cast<int>(std::clamp<int64_t>(CalculateRemainingTime(id), 0, INT32_MAX));
}

// Asks the models alone: a reward still waits when the event's row is gone.
bool EventEntity::IsHaveEventRewardToClaim(GameEventEnum id) {
  switch (id) {
    case GameEventEnum::winStreak: return WinStreakRewardEntity::Instance().IsHaveRewardToClaim();
    // The three rank events share one answer, so while an ended board waits for its result
    // CheckEventState starts none of them.
    case GameEventEnum::rank:
    case GameEventEnum::rank_halloween:
    case GameEventEnum::rank_Christmas: return RankManager::Instance().IsOutTimeWaitResult();
  }
  return false;
}

bool EventEntity::IsAllEventRewardUnlcok(GameEventEnum id) {
  // False for the rank events, so their entry button stays for the whole countdown.
  return id == GameEventEnum::winStreak && WinStreakRewardEntity::Instance().IsAllRewardUnlcok();
}

bool EventEntity::IsNeedShowEventEnter(GameEventEnum id) {
  if (!IsEventUnlocked(id)) return false;
  // While time is left, the entry goes away only once every win streak reward is unlocked and none
  // waits to be claimed. After that time, a waiting reward alone keeps it.
  if (IsHaveRemainingTime(id)) return !IsAllEventRewardUnlcok(id) || IsHaveEventRewardToClaim(id);
  return IsHaveEventRewardToClaim(id);
}

bool EventEntity::IsEventActived(GameEventEnum id) {
  if (!IsEventUnlocked(id)) return false;
  return IsHaveRemainingTime(id) || IsHaveEventRewardToClaim(id);
}

bool EventEntity::IsNormalRankNotSettled() { return HoldsBoard(RankType::Normal); }
bool EventEntity::IsHalloweenRankNotSettled() { return HoldsBoard(RankType::Halloween); }

bool EventEntity::IsCanActiveWinStreak() {
  // The reward test counts for callers that ask directly; CheckEventState has already stopped at a
  // waiting reward.
  return IsEventUnlocked(GameEventEnum::winStreak) && IsInEventTime(GameEventEnum::winStreak) &&
         !WinStreakRewardEntity::Instance().IsHaveRewardToClaim();
}
bool EventEntity::IsCanActiveRank() {
  return IsEventUnlocked(GameEventEnum::rank) && IsInEventTime(GameEventEnum::rank);
}
// An open window is not enough: while the board held is a weekly one this stays false, and a later
// CheckEventState asks again.
bool EventEntity::IsCanActiveRankHalloween() {
  return IsEventUnlocked(GameEventEnum::rank_halloween) && IsInEventTime(GameEventEnum::rank_halloween) &&
         !IsNormalRankNotSettled();
}
bool EventEntity::IsCanActiveRankChristmas() {
  return IsEventUnlocked(GameEventEnum::rank_Christmas) && IsInEventTime(GameEventEnum::rank_Christmas) &&
         !IsNormalRankNotSettled() && !IsHalloweenRankNotSettled();
}

bool EventEntity::IsCanActiveEvent(GameEventEnum id) {
  switch (id) {
    case GameEventEnum::winStreak: return IsCanActiveWinStreak();
    case GameEventEnum::rank: return IsCanActiveRank();
    case GameEventEnum::rank_halloween: return IsCanActiveRankHalloween();
    case GameEventEnum::rank_Christmas: return IsCanActiveRankChristmas();
  }
  return false;
}

// The order of the tests is the rule. IsEventActived comes first, so for an unlocked event neither
// a running countdown nor a waiting reward is wiped. That call also runs the countdown down to
// now, which is how an expired event gets past it and can be started again or cleared.
void EventEntity::CheckEventState(GameEventEnum id) {
  if (IsEventActived(id)) return;
  if (IsCanActiveEvent(id)) {
    // A start passes through the clearing first, so listeners hear false and then true for the
    // same id.
    ClearEvent(id);
    InitEventTime(id);
  } else if (ReadCountdown(id).lastCheck != 0) {
    ClearEvent(id);
  }
}

void EventEntity::ClearEvent(GameEventEnum id) {
  // Writes 0 to both keys; a last check of 0 is what marks that no countdown exists.
  WriteCountdown(id, {});
  if (id == GameEventEnum::winStreak) WinStreakRewardEntity::Instance().FinishWinStreak();
  // Emitted after the countdown and the streak are reset, so a listener that asks about the event
  // finds it cleared.
  OnEventStateChanged().Emit(IdOf(id), false);
  Records().Save();
}

void EventEntity::InitEventTime(GameEventEnum id) {
  const EventConfigData* row = GetData(id);
  if (!row) return;
  const int64_t now = Calendar::UtcNow();
  const std::optional<int64_t> end = CountdownEnd(*row, now);
  // A row without a usable window stores nothing and emits nothing, so the event stays without a
  // countdown.
  if (!end) return;
  // On the end weekday itself the end is today's 00:00, already past, and the remaining time would
  // be negative without the max. Stamping `now` as the last check makes later calls count from
  // this moment.
  WriteCountdown(id, {std::max<int64_t>(*end - now, 0), now});
  if (id == GameEventEnum::winStreak) WinStreakRewardEntity::Instance().StartWinStreak();
  OnEventStateChanged().Emit(IdOf(id), true);
}
