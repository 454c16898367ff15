// The live features' models in a game without a window: small tables of
// their own in the in-memory assets, the clock set to a chosen UTC time and
// zone, and the hooks plugged as the game plugs them.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "../foundation/foundation_fixture.h"
#include "game/app/live_features.h"
#include "game/foundation/record_data_manager.h"
#include "game/progress/calendar.h"
#include "game/progress/event_entity.h"
#include "game/progress/rank_manager.h"
#include "game/progress/win_streak.h"

namespace live_test {

// Seconds of 00:00 UTC of a date, plus a time of day.
inline int64_t At(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0) {
  return *Calendar::SecondsOf(std::chrono::year(y) / m / d) + hour * 3600 + minute * 60 + second;
}

class LiveTest : public FoundationTest {
 protected:
  LiveTest() {
    PutTable("events", R"([
      {"id": 1, "type": 1, "unlock_level": 1, "start_weekday": 0, "end_weekday": 7},
      {"id": 2, "type": 1, "unlock_level": 1, "start_weekday": 0, "end_weekday": 7},
      {"id": 3, "type": 2, "unlock_level": 1, "start_weekday": 1020, "end_weekday": 1105},
      {"id": 4, "type": 2, "unlock_level": 1, "start_weekday": 1220, "end_weekday": 105}])");
    PutTable("win_streak_rewards", R"([
      {"id": 1, "group": 0, "rewards_id": "10", "level_num": 3},
      {"id": 2, "group": 0, "rewards_id": "0_1", "level_num": 5},
      {"id": 3, "group": 0, "rewards_id": "50_0_1_1", "level_num": 2},
      {"id": 11, "group": 1, "rewards_id": "20", "level_num": 2},
      {"id": 12, "group": 1, "rewards_id": "40", "level_num": 2}])");
    PutTable("leaderboard_progress_rewards", R"([
      {"id": 2, "order": 2, "group": 0, "need_Score": 500, "reward_type": 1, "reward_value": 1},
      {"id": 1, "order": 1, "group": 0, "need_Score": 300, "reward_type": 0, "reward_value": 30},
      {"id": 3, "order": 3, "group": 0, "need_Score": 700, "reward_type": 0, "reward_value": 90},
      {"id": 9, "order": 1, "group": 1000, "need_Score": 60, "reward_type": 3, "reward_value": 1}])");
    PutTable("player_name_1", R"([{"id": 1, "name": "Sunny"}, {"id": 2, "name": "Brave"}])");
    PutTable("player_name_2", R"([{"id": 1, "name": "Otter"}, {"id": 2, "name": "Comet"}, {"id": 3, "name": "Fox"}])");
    records.SetGold(0);
    PlugLiveFeatures();
    SetUtc(At(2026, 3, 4, 12));  // a Wednesday
  }

  // The clock at a UTC time, the local clock `offsetHours` ahead.
  void SetUtc(int64_t utcSeconds, int offsetHours = 0) {
    ctx.Time().SetWallClock((utcSeconds - static_cast<int64_t>(ctx.Time().RealtimeSinceStartup())) * 1000);
    ctx.Time().SetZone([offsetHours](int64_t) { return offsetHours * 3600; });
  }
  void Pass(int64_t seconds) { ctx.Time().ShiftWallClock(seconds * 1000); }

  // As after a relaunch: the models read their records again.
  void Relaunch() {
    WinStreakRewardEntity::Release();
    RankManager::Release();
  }

  int Hammers() { return records.PropHammerCount(); }

  RecordDataManager& records = *RecordDataManager::Instance();
};

}  // namespace live_test
