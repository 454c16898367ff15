// A won level keeps its win streak whichever way the player leaves it,
// through real presses: the success screen's collect and back key, and its
// free-coins page's settings back to the main menu. A tiny level won in one
// tap, in a later season whose first step takes two wins, so one win shows
// as a count of 1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

constexpr int64_t kWednesday = 1792584000000;  // 2026-10-21 12:00 UTC, the streak's week running

DriveOptions Options(const std::filesystem::path& assets) {
  return {.assets = assets,
          .records = flow_test::PastTheNotices(11, {{"WinStreakFirst", "1"}, {"WinStreakGroup", "1"}}),
          .seed = 9,
          .wallClockMillis = kWednesday};
}

TEST(WonLevelStreak, AWonLevelKeepsItsStreakWhicheverWayThePlayerLeavesIt) {
  engine::test::TempFolder assets;
  flow_test::WriteTinyLevels(assets.Path(), true);
  struct Case {
    const char* way;
    std::vector<std::string> presses;
  };
  const Case cases[] = {
      {"collect", {"press LevelSuccessLayer/btn_next"}},
      {"back key", {"back"}},
      // No streak is at stake over a won level: one press of Leave confirms.
      {"free coins, settings, main menu, leave",
       {"press LevelSuccessLayer/btn_daily", "wait 1", "press ShopLayer/btn_set", "wait 1", "press SetLayer/btn_main",
        "wait 1", "press RetryConfirmLayer/btn_main"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    flow_test::PlayedGame game(Options(assets.Path()));
    ASSERT_TRUE(game.Open());
    game.Do("host level_end 1");  // the success screen's side panels, with the free-coins entry
    game.Do("wait 3");
    game.Do("press WinStreakLayer/closeBtn");  // the ladder opens by itself in a new season
    game.Do("wait 1");
    game.Do("press MainLayer/btn_start");
    game.Do("wait 2.5");
    game.Do("cell 0 0");
    game.Do("settle");
    game.Do("wait 4");  // the win's animation, then the success screen
    ASSERT_EQ(game.Layers().back(), "LevelSuccessLayer");
    for (const std::string& press : c.presses) game.Do(press);
    game.Do("wait 3");
    EXPECT_EQ(game.State()["scene"], "Start");
    const nlohmann::json streak = nlohmann::json::parse(game.Do("get WinStreakRewardInfo")["value"].get<std::string>());
    EXPECT_EQ(streak["cur_win_count"], 1) << streak;
    EXPECT_EQ(streak["last_pass_level_state"], true) << streak;
  }
}

}  // namespace
}  // namespace drive
