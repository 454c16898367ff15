/*
 * Loads the tables from the source tree's assets folder, in place of small tables made up for a
 * test, and checks that a level 15 player gets the win streak and a leaderboard to join on each
 * weekday.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../foundation/foundation_fixture.h"
#include "engine/storage/file_system.h"
#include "game/app/live_features.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/table_preload.h"
#include "game/progress/event_entity.h"
#include "game/progress/game_data.h"
#include "game/progress/rank_manager.h"
#include "game/progress/spin_wheel_entity.h"
#include "live_fixture.h"

namespace {

// The live features' tables as the game ships them.
class ShippedLiveTables : public FoundationTest {
 protected:
  ShippedLiveTables() {
    ctx.SetService(std::make_unique<engine::Resources>(posix, std::string(TUMBLECOMB_SOURCE_DIR) + "/assets"));
    PlugLiveFeatures();
  }
  engine::PosixFileSystem posix;
};

TEST_F(ShippedLiveTables, LoadAndMeetANewPlayerByLevelFifteenOnAnyDay) {
  PreloadTables();
  EXPECT_FALSE(SpinWheelEntity::Instance().list.empty());
  RecordDataManager::Instance()->SetCurPlayLevel(15);
  for (int day = 0; day < 7; ++day) {
    // 1 March 2026 is a Sunday, so the seven days cover each weekday once, at 23:30 UTC, close to
    // the day's end.
    const int64_t at = live_test::At(2026, 3, 1 + day, 23, 30);
    ctx.Time().SetWallClock(at * 1000);
    GameData::CheckEventsState();
    EXPECT_TRUE(EventEntity::Instance().IsNeedShowEventEnter(GameEventEnum::winStreak)) << day;
    EXPECT_TRUE(RankManager::Instance().IsRankCanActive()) << day;
  }
}

}  // namespace
