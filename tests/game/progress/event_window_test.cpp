/*
 * Checks when timed events run, first through the pure functions that turn a table row and a UTC
 * time into a window, an end and a countdown, then through EventEntity, which keeps that state in
 * the saved records. The entity tests set the clock, the level and the table, let a check run and
 * compare the reported changes and the seconds left. An event that has started runs on its stored
 * countdown, and a waiting reward can hold it open past its end. A new table has to be in place
 * before the entity is created, or the entity has to be released first.
 */
#include "game/progress/event_window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/progress/game_data.h"
#include "game/progress/rank_manager.h"
#include "live_fixture.h"

namespace {

using live_test::At;

// Type 1 repeats each week. The end day itself is outside: 5 to 1 runs from Friday 0:00 to Monday
// 0:00. Sunday is written as 0 when it starts a window and 7 when it ends one.
EventConfigData Weekly(int start, int end) { return {.id = 1, .type = 1, .start_weekday = start, .end_weekday = end}; }
// Type 2 repeats each year and packs month * 100 + day into the weekday fields: 1020 is 20
// October. Here the last day belongs to the window up to 23:59:59, unlike the weekly kind.
EventConfigData Yearly(int start, int end) { return {.id = 3, .type = 2, .start_weekday = start, .end_weekday = end}; }

TEST(EventWindow, WeeklyAndYearlyWindowsFollowTheUtcCalendar) {
  struct Case {
    EventConfigData row;
    int64_t now;
    bool in;
  } cases[] = {
      {Weekly(5, 1), At(2026, 3, 6), true},              // Friday
      {Weekly(5, 1), At(2026, 3, 8, 23, 59, 59), true},  // Sunday
      {Weekly(5, 1), At(2026, 3, 9), false},             // Monday
      {Weekly(5, 1), At(2026, 3, 12, 23), false},        // Thursday
      {Weekly(1, 7), At(2026, 3, 7, 12), true},          // Saturday
      {Weekly(1, 7), At(2026, 3, 8, 12), false},         // Sunday
      {Weekly(3, 3), At(2026, 3, 4, 12), false},         // an empty window
      {Yearly(1020, 1105), At(2026, 11, 5, 23, 59, 59), true},
      {Yearly(1020, 1105), At(2026, 11, 6), false},
      {Yearly(1020, 1105), At(2026, 10, 19, 23, 59, 59), false},
      {Yearly(1220, 105), At(2026, 12, 31, 23), true},
      {Yearly(1220, 105), At(2027, 1, 2), false},  // this year's window lies ahead
      {Yearly(229, 301), At(2027, 3, 1), false},   // no 29 February this year
      {{.type = 3}, At(2026, 3, 4), false},
  };
  // A yearly window is laid out from the year of the time asked about. For 1220 to 105 on 2
  // January 2027 that gives 20 December 2027 to 5 January 2028, so the answer is no, although the
  // date lies between the two days.
  for (const Case& c : cases)
    EXPECT_EQ(IsInEventTime(c.row, c.now), c.in) << Calendar::FormatDateTime(c.now) << " " << c.row.start_weekday;
}

TEST(EventWindow, ACountdownRunsToTheWindowsEnd) {
  // A weekly end is midnight at the start of the end day, so any moment from Friday to Sunday
  // gives the same Monday, 9 March.
  EXPECT_EQ(CountdownEnd(Weekly(5, 1), At(2026, 3, 6, 0, 0, 1)), At(2026, 3, 9));
  EXPECT_EQ(CountdownEnd(Weekly(5, 1), At(2026, 3, 8, 23)), At(2026, 3, 9));
  EXPECT_EQ(CountdownEnd(Weekly(1, 7), At(2026, 3, 7, 18)), At(2026, 3, 8));
  // From 20 October to 5 November are 16 days, and the last day counts in full, which adds 86399
  // seconds.
  EXPECT_EQ(*CountdownEnd(Yearly(1020, 1105), At(2026, 10, 20)) - At(2026, 10, 20), 16 * 86400 + 86399);
  // Started in December, a window across New Year runs into the next year.
  EXPECT_EQ(CountdownEnd(Yearly(1220, 105), At(2026, 12, 20, 8)), At(2027, 1, 5, 23, 59, 59));
  // An unknown type has no end, and that is told apart from an end already reached by an empty
  // optional.
  EXPECT_EQ(CountdownEnd({.type = 0}, At(2026, 3, 4)), std::nullopt);
}

TEST(EventWindow, ACountdownNeverGrowsNorFallsBelowZero) {
  // The pair holds the seconds left and the time they were last counted at. 30 seconds later it
  // reads 70 at 1030.
  const Countdown running{100, 1000};
  EXPECT_EQ(Advance(running, 1030), (Countdown{70, 1030}));
  EXPECT_EQ(Advance(running, 1000), running);  // the same second
  // With the clock at 400 the stamp stays at 1000, so setting the clock back gains no time;
  // counting goes on only once the clock has passed 1000 again.
  EXPECT_EQ(Advance(running, 400), running);   // the clock set back: paused
  EXPECT_EQ(Advance(running, 5000), (Countdown{0, 5000}));
  EXPECT_EQ(Advance({}, 5000), (Countdown{0, 5000}));  // no countdown: stamped, still 0
}

class EventEntityTest : public live_test::LiveTest {
 protected:
  // The changes of one event.
  std::vector<bool> changes;
  // Keeps just the changes of the one event, since a single check may report several. The
  // subscription also has to last through Relaunch(), as the later counts rely on it.
  void Listen(GameEventEnum event) {
    EventEntity::OnEventStateChanged().Subscribe([this, event](int id, bool started) {
      if (id == static_cast<int>(event)) changes.push_back(started);
    });
  }
};

TEST_F(EventEntityTest, AnEventStartsOnceRunsAcrossARelaunchAndRestartsWhenItsRewardIsTaken) {
  Listen(GameEventEnum::winStreak);
  EventEntity& events = EventEntity::Instance();
  events.CheckEventState(GameEventEnum::winStreak);  // Wednesday noon UTC
  events.CheckEventState(GameEventEnum::winStreak);
  // A start is reported as an end followed by a start, and the second check adds nothing because
  // the event is already running.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  // From Wednesday noon to Sunday 0:00 UTC are three and a half days.
  EXPECT_EQ(events.GetTimeUntilEventEnd(GameEventEnum::winStreak), 3 * 86400 + 12 * 3600);

  WinStreakRewardEntity::Instance().AddWinCount(3);  // a step waits
  Relaunch();
  SetUtc(At(2026, 3, 8, 0, 0, 30));  // past the end, Sunday
  EXPECT_EQ(events.GetTimeUntilEventEnd(GameEventEnum::winStreak), 0);
  // The countdown is at 0, but the unclaimed step keeps the event active, so this check reports no
  // change. Ending it here would cost the player the reward.
  GameData::CheckEventsState();
  EXPECT_TRUE(events.IsEventActived(GameEventEnum::winStreak));  // kept for its reward
  EXPECT_TRUE(events.IsNeedShowEventEnter(GameEventEnum::winStreak));
  EXPECT_EQ(changes.size(), 2u);

  WinStreakRewardEntity::Instance().ClaimReward(1);
  GameData::CheckEventsState();
  // With the reward taken, one check both ends the old run and starts the next, which adds another
  // false and true to the first two.
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_TRUE(changes.back());
  // The clock stands 30 seconds into Sunday and the new run lasts until the next Sunday at 0:00,
  // hence a week less 30 seconds.
  EXPECT_EQ(events.GetTimeUntilEventEnd(GameEventEnum::winStreak), 7 * 86400 - 30);
  EXPECT_EQ(WinStreakRewardEntity::Instance().steps.front().group, 1);
}

TEST_F(EventEntityTest, WindowsAreUtcWhateverTheZone) {
  PutTable("events", R"([{"id": 2, "type": 1, "unlock_level": 1, "start_weekday": 1, "end_weekday": 7}])");
  EventEntity& events = EventEntity::Instance();
  // The second argument shifts the local zone in hours: 21:00 UTC on Saturday is 7:00 on Sunday
  // there. By local time the window would be over, while in UTC three hours remain.
  SetUtc(At(2026, 3, 7, 21), 10);  // Saturday in UTC, Sunday morning locally
  EXPECT_TRUE(events.IsInEventTime(GameEventEnum::rank));
  events.CheckEventState(GameEventEnum::rank);
  EXPECT_EQ(events.GetTimeUntilEventEnd(GameEventEnum::rank), 3 * 3600);
  // 2:00 UTC on Monday less ten hours is 16:00 on Sunday locally, so a local reading would wrongly
  // keep the window shut.
  SetUtc(At(2026, 3, 9, 2), -10);  // Monday in UTC, Sunday afternoon locally
  EXPECT_TRUE(events.IsInEventTime(GameEventEnum::rank));
  SetUtc(At(2026, 3, 8, 22), 10);  // Sunday in UTC, Monday locally
  EXPECT_FALSE(events.IsInEventTime(GameEventEnum::rank));
}

TEST_F(EventEntityTest, ALockedOrUnknownEventNeitherStartsNorWrites) {
  records.SetCurPlayLevel(1);
  // Only event 1 has a row, which makes the rank event the unknown one. The window covers the
  // whole week, so the level alone decides about event 1.
  PutTable("events", R"([{"id": 1, "type": 1, "unlock_level": 6, "start_weekday": 0, "end_weekday": 7}])");
  Listen(GameEventEnum::winStreak);
  EventEntity& events = EventEntity::Instance();
  GameData::CheckEventsState();
  EXPECT_FALSE(events.IsEventActived(GameEventEnum::winStreak));
  EXPECT_FALSE(events.IsNeedShowEventEnter(GameEventEnum::rank));
  // A locked event must leave no stamp behind, nor may one without a row.
  EXPECT_FALSE(records.HasKey("LastCheckTime_1"));
  EXPECT_FALSE(records.HasKey("LastCheckTime_2"));
  EXPECT_TRUE(changes.empty());

  // Reaching the unlock level exactly is enough: 6 opens an event with unlock_level 6.
  records.SetCurPlayLevel(6);
  GameData::CheckEventsState();
  EXPECT_TRUE(events.IsEventActived(GameEventEnum::winStreak));
}

// Whether a reward waits is the model's answer, row or none; without its
// row an event is still locked.
TEST_F(EventEntityTest, AWaitingRewardIsAnsweredAlsoForAnEventWithoutARow) {
  // Run while the table still has its rows, so the win streak is under way and can collect wins
  // before the rows are taken away.
  GameData::CheckEventsState();
  WinStreakRewardEntity::Instance().AddWinCount(3);  // a step waits
  RankData ended;
  ended.ActivityEndTime = At(2026, 3, 1);
  RankManager::Instance().rankData = ended;  // its result waits
  PutTable("events", "[]");
  // The entity has to go, so that the next Instance() is built from the empty table.
  EventEntity::Release();
  EventEntity& events = EventEntity::Instance();
  for (int id = 1; id <= 4; ++id) {
    // One waiting step and one ended board are enough for all four ids to answer yes, while none
    // of them counts as active.
    EXPECT_TRUE(events.IsHaveEventRewardToClaim(static_cast<GameEventEnum>(id))) << id;
    EXPECT_FALSE(events.IsEventActived(static_cast<GameEventEnum>(id))) << id;
  }
}

TEST_F(EventEntityTest, TheChristmasBoardWaitsWhileAnotherBoardIsHeld) {
  SetUtc(At(2026, 12, 22, 12));
  EventEntity& events = EventEntity::Instance();
  EXPECT_TRUE(events.IsCanActiveRankChristmas());
  // On 22 December the new board comes out as a Christmas one, without being asked for by type.
  ASSERT_TRUE(RankManager::Instance().CreateRankData());
  // A reference into the manager's own data, so changing rankType below changes what the entity
  // sees.
  auto& board = *RankManager::Instance().rankData;
  EXPECT_EQ(board.rankType, RankType::Christmas);
  for (RankType held : {RankType::Normal, RankType::Halloween}) {
    board.rankType = held;
    EXPECT_FALSE(events.IsCanActiveRankChristmas());
  }
}

TEST_F(EventEntityTest, ARubbishCountdownReadsAsNone) {
  // One value is no number and the other is negative. Each is warned about and read as no
  // countdown, so the next check can start the event afresh instead of failing on it.
  records.SetString("EventRemainingTime_1", "lots");
  records.SetString("LastCheckTime_1", "-5");
  EventEntity& events = EventEntity::Instance();
  EXPECT_FALSE(events.IsHaveRemainingTime(GameEventEnum::winStreak));
  EXPECT_EQ(Logged(engine::LogLevel::Warning).size(), 2u);
  GameData::CheckEventsState();
  EXPECT_TRUE(events.IsHaveRemainingTime(GameEventEnum::winStreak));
}

// A window that can't be built is logged once and keeps its event out: no
// start, no countdown, and the game still launches.
TEST_F(EventEntityTest, AWindowThatCantBeBuiltKeepsItsEventOut) {
  // Four ways to fail: a weekday beyond 7, a type that doesn't exist, 30 February, which no year
  // has, and 29 February, which depends on the year.
  PutTable("events", R"([
      {"id": 1, "type": 1, "unlock_level": 1, "start_weekday": 0, "end_weekday": 9},
      {"id": 2, "type": 5, "unlock_level": 1, "start_weekday": 0, "end_weekday": 7},
      {"id": 3, "type": 2, "unlock_level": 1, "start_weekday": 230, "end_weekday": 305},
      {"id": 4, "type": 2, "unlock_level": 1, "start_weekday": 229, "end_weekday": 301}])");
  // Set before the entity is created, because the year decides whether the fourth window can be
  // built.
  SetUtc(At(2027, 2, 28, 12));  // no 29 February this year
  std::vector<int> started;
  EventEntity::OnEventStateChanged().Subscribe([&](int id, bool start) {
    if (start) started.push_back(id);
  });
  EventEntity& events = EventEntity::Instance();
  EXPECT_EQ(Logged(engine::LogLevel::Error).size(), 3u);  // all but the unknown type, which is silent
  // The check must neither log further errors into a crash nor start anything; a row that can't be
  // built acts like an event that is never due.
  GameData::CheckEventsState();
  EXPECT_TRUE(started.empty());
  for (int id = 1; id <= 4; ++id) {
    EXPECT_FALSE(events.IsInEventTime(static_cast<GameEventEnum>(id))) << id;
    EXPECT_FALSE(events.IsHaveRemainingTime(static_cast<GameEventEnum>(id))) << id;
  }
  // The end of a board goes through the same row, so it too has to answer with nothing instead of
  // a made-up date.
  EXPECT_EQ(BoardEndTime(*events.GetData(GameEventEnum::winStreak), At(2027, 3, 3), At(2027, 3, 3)), std::nullopt);
  // 2028 is a leap year, so the same fourth row now gives a window and starts without a new
  // entity. A window is therefore judged at each check and not once at loading; the other three
  // stay out.
  SetUtc(At(2028, 2, 29, 12));
  GameData::CheckEventsState();
  EXPECT_EQ(started, std::vector<int>{4});
}

}  // namespace
