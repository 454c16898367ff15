// The win-streak screens in the whole game, at every window shape: a new
// season's first visit with its rules, the climb, a box waiting, its tip
// and its popup, and every step done. What can be pressed lies on the
// screen and is finger-sized, a drawn screen takes at most 40 draw calls,
// and no sprite is missing.
#include <gtest/gtest.h>

#include <string>

#include "../screen_tour.h"
#include "game/layers/ui_manager.h"
#include "game/progress/win_streak.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/winstreak/win_streak_layer.h"

namespace {

TEST(WinStreakShot, EveryScreenFitsWithinItsDrawCalls) {
  for (glm::ivec2 size : screen_tour::Shapes()) {
    SCOPED_TRACE(screen_tour::Tag(size));
    drive::DriveOptions options;
    // A player past the unlock on a Monday of the season; the rating prompt seen.
    options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", "8"}, {"ratingLayer", "1"}};
    options.wallClockMillis = 1798459200000;  // 2026-12-28 12:00 UTC
    options.size = size;
    options.draw = screen_tour::Drawn(size);
    screen_tour::Tour tour(std::move(options));
    ASSERT_TRUE(tour) << tour.Error();
    auto check = [&](const std::string& screen, const std::string& prefix) {
      tour.Check("winstreak_" + screen, prefix, {"contentRect/"});  // boxes are cut at the view's edges
    };
    tour.Wait(3);
    WinStreakRewardEntity& streak = WinStreakRewardEntity::Instance();
    auto open = [&] {
      if (!WinStreakLayer::Instance()) GetLiveFeatureHooks().OpenWinStreakLayer();
      tour.Wait(0.6);
    };
    auto close = [&] {
      EXPECT_TRUE(tour.Press("WinStreakLayer/closeBtn"));
      tour.Wait(0.5);
    };

    // A new season, first visit: the big prize on top, then the rules one line at a time.
    open();
    check("new_season", "WinStreakLayer/");
    tour.Wait(3);
    check("tutorial", "WinStreakTipLayer/");
    ASSERT_TRUE(tour.Press("WinStreakTipLayer/btn_ok"));
    tour.Wait(3);
    close();

    // One win: the first box waits to be opened.
    streak.AddWinCount(1);
    open();
    tour.Wait(1.5);
    check("box_pending", "WinStreakLayer/");
    ASSERT_TRUE(tour.Press("WinStreakLayer/WinStreakLayerBox_1/buttonBox"));
    tour.Wait(1);
    check("box_opening", "WinStreakBoxRewardLayer/");
    tour.Wait(1.6);
    check("box_items", "WinStreakBoxRewardLayer/");
    tour.Wait(5);

    // Half way up the second step; a box not reached shows its tip.
    streak.AddWinCount(1);
    close();
    open();
    tour.Wait(1.5);
    check("mid_climb", "WinStreakLayer/");
    ASSERT_TRUE(tour.Press("WinStreakLayer/WinStreakLayerBox_3/buttonBox"));
    tour.Wait(0.5);
    check("tip", "WinStreakLayer/");
    ASSERT_TRUE(tour.Press("WinStreakLayer/ButtonTip"));
    tour.Wait(1);
    check("rules", "WinStreakTipLayer/");
    tour.Press("WinStreakTipLayer/btn_ok");
    tour.Wait(0.5);
    close();

    // Every step reached, the big prize's popup over the ladder; then all opened
    // (the entry no longer offers the ladder then, but an open one shows it).
    streak.AddWinCount(20);
    open();
    tour.Wait(1.5);
    check("all_reached", "WinStreakBoxRewardLayer/");
    tour.Wait(6);
    check("all_done", "WinStreakLayer/");
    tour.ExpectNoMissingSprite();
  }
}

}  // namespace
