// Start-up: what LaunchScript fixes when it is made and when it starts, and
// its daily-reset tick.
#include "game/app/launch_script.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/screen.h"
#include "game/app/register_game.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/screens/flow/level_manager.h"
#include "game/services/ad_android_util.h"
#include "game/services/receive_java_call.h"
#include "game_world.h"

namespace {

using game_test::GameWorld;

// Counts the daily-reset checks: each one checks the four event windows.
struct ResetChecks {
  int windows = 0;
  explicit ResetChecks() {
    GameData::GetHooks().CheckEventState = [this](GameEventEnum) { ++windows; };
  }
  int checks() const { return windows / 4; }
};

TEST(LaunchScript, ABrandNewPlayerIsCountedAndCheckedBeforeTheFirstFrame) {
  GameWorld game;
  ResetChecks resets;
  game.Launch();
  RecordDataManager& records = *RecordDataManager::Instance();
  EXPECT_EQ(records.OpenCount(), 1);
  EXPECT_FALSE(records.FirstOpenTime().empty());
  const engine::Screen& screen = engine::TheScreen();
  EXPECT_FALSE(screen.multiTouch);
  EXPECT_TRUE(screen.neverSleep);
  EXPECT_EQ(resets.checks(), 0);

  game.Frame();  // Start runs before the first update
  EXPECT_EQ(resets.checks(), 1);
  EXPECT_EQ(screen.targetFrameRate, 60);
  EXPECT_EQ(screen.vSyncCount, 0);
  EXPECT_EQ(screen.antiAliasing, 0);
  // The layers find their canvases through it.
  ASSERT_TRUE(LayerManager::Canvases());
  EXPECT_EQ(&LayerManager::Canvases()->canvas->GetNode(), &game.Canvas());
}

// A damaged count of launches at the largest int stays there: adding one to
// it would overflow.
TEST(LaunchScript, TheCountOfLaunchesStopsAtTheLargestInt) {
  GameWorld game;
  RecordDataManager::Instance()->SetOpenCount(std::numeric_limits<int>::max());
  game.Launch();
  EXPECT_EQ(RecordDataManager::Instance()->OpenCount(), std::numeric_limits<int>::max());
}

TEST(LaunchScript, TheStartSceneWakesEveryManagerItHolds) {
  GameWorld game;
  game.Launch();
  // Asked without making any: each is the start scene's own.
  EXPECT_TRUE(UIManager::Exists());
  EXPECT_TRUE(LevelManager::Exists());
  EXPECT_TRUE(ObjectPool::Exists());
  EXPECT_TRUE(AudioScript::Exists());
  EXPECT_TRUE(LaunchScript::Exists());
  EXPECT_NE(AdAndroidUtil::s_instance(), nullptr);
  EXPECT_NE(ReceiveJavaCall::s_instance(), nullptr);
  EXPECT_EQ(game.world.FindNode("Singleton_UIManager"), nullptr);
}

TEST(LaunchScript, TheDailyCheckRunsOnTheSixtyFirstWholeTickAndALongFrameIsOneTick) {
  GameWorld game;
  ResetChecks resets;
  game.Launch();
  game.Frame(0);
  LaunchScript& launch = *LaunchScript::Instance();

  game.Frame(2.5);  // one tick; the 1.5 s over it are dropped
  EXPECT_EQ(launch.cur_min_time, 1.0f);
  EXPECT_EQ(launch.cur_sec_time, 0.0f);
  for (int i = 0; i < 59; ++i) game.Frame(1.01);
  EXPECT_EQ(launch.cur_min_time, 60.0f);
  EXPECT_EQ(resets.checks(), 1);  // the start's only
  game.Frame(1.01);
  EXPECT_EQ(launch.cur_min_time, 0.0f);
  EXPECT_EQ(resets.checks(), 2);
}

TEST(LaunchScript, RecordsGivenByTheHostAreStoredInTheGamesOwnForm) {
  // The game registers itself over the shipped tables, which it reads first.
  GameWorld game(std::filesystem::path(TUMBLECOMB_SOURCE_DIR) / "assets");
  RecordWriter write;
  RecordReader read;
  RegisterGame(game.ctx, write, read);
  engine::PreferenceStore& store = game.ctx.Service<engine::PreferenceStore>();
  write(store, "gold", "250");
  EXPECT_NE(store.GetString("gold"), "250");  // obscured
  EXPECT_EQ(read(store, "gold"), "250");
  game.Launch();
  EXPECT_EQ(RecordDataManager::Instance()->Gold(), 250);
  EXPECT_EQ(read(store, "nothing"), std::nullopt);
}

}  // namespace
