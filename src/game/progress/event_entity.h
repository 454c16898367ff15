// The live events' windows and countdowns over the table "events": whether
// an event is unlocked, in its window, running, or still holding a reward;
// one saved countdown per event ("EventRemainingTime_<id>" and
// "LastCheckTime_<id>", UTC seconds as decimal text). Every time here is UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "game/foundation/singleton.h"
#include "game/progress/event_window.h"
#include "game/progress/game_event_enum.h"

class EventEntity : public Singleton<EventEntity> {
 public:
  std::vector<EventConfigData> list;

  // The first row of that id; null when there is none.
  const EventConfigData* GetData(GameEventEnum eventId) const;

  // Starts, keeps or clears one event: a running one, or one with a reward
  // waiting, stays; else one that may start is cleared and started again;
  // else a leftover countdown is cleared.
  void CheckEventState(GameEventEnum eventId);

  // Every query below answers false or 0 for an id without a row, and
  // writes nothing then.
  // Unlocked, and time left or a reward waiting.
  bool IsEventActived(GameEventEnum eventId);
  bool IsHaveRemainingTime(GameEventEnum eventId);
  // Win streak: a step reached and not claimed; the boards: a board of any
  // kind has ended and waits for its result.
  bool IsHaveEventRewardToClaim(GameEventEnum eventId);
  // Whether the event's entry button shows.
  bool IsNeedShowEventEnter(GameEventEnum eventId);
  bool IsAllEventRewardUnlcok(GameEventEnum eventId);
  // Seconds left, 0 when none.
  int GetTimeUntilEventEnd(GameEventEnum eventId);
  // Brings the countdown up to date (stored, not flushed) and returns the
  // seconds left.
  int64_t CalculateRemainingTime(GameEventEnum eventId);
  bool IsEventUnlocked(GameEventEnum eventId);
  bool IsInEventTime(GameEventEnum eventId);

  // The start rules.
  bool IsCanActiveEvent(GameEventEnum eventId);
  bool IsCanActiveWinStreak();
  bool IsCanActiveRank();
  bool IsCanActiveRankHalloween();  // not while a weekly board is held
  bool IsCanActiveRankChristmas();  // not while a weekly or Halloween board is held
  bool IsNormalRankNotSettled();
  bool IsHalloweenRankNotSettled();

  // (event id, started): true when a countdown starts, false when one is
  // cleared.
  static engine::Signal<int, bool>& OnEventStateChanged();

 protected:
  void Initialize() override;

 private:
  Countdown ReadCountdown(GameEventEnum id);
  void WriteCountdown(GameEventEnum id, Countdown countdown);
  void ClearEvent(GameEventEnum id);
  void InitEventTime(GameEventEnum id);
};
