// The main menu with every entry tile, and the success screen with its side
// panels, at every window shape: what can be pressed lies on the screen and
// is finger-sized, and a frame keeps within its draw calls.
#include <gtest/gtest.h>

#include "../../../engine/storage/temp_folder.h"
#include "../../../flows/tiny_levels.h"
#include "../screen_tour.h"

namespace {

// Whether a visible UI object's path holds `name` as one of its parts.
bool Shows(screen_tour::Tour& tour, const std::string& name) {
  const drive::Reply ui = tour.Do("ui");
  for (const auto& object : ui["objects"])
    if (("/" + object["path"].get<std::string>() + "/").find("/" + name + "/") != std::string::npos) return true;
  return false;
}

TEST(MenuShot, TheMenuAndTheSuccessScreenShowEveryEntryWithinTheirDrawCalls) {
  engine::test::TempFolder assets;
  flow_test::WriteTinyLevels(assets.Path(), true);
  for (glm::ivec2 size : screen_tour::Shapes()) {
    SCOPED_TRACE(screen_tour::Tag(size));
    drive::DriveOptions options;
    options.assets = assets.Path();
    // Level 12 in the Christmas window: the streak and the seasonal board run.
    options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", "12"}, {"ratingLayer", "1"}, {"PassLevelCount", "2"}};
    options.wallClockMillis = int64_t{1798545600} * 1000;  // 2026-12-29 12:00 UTC
    options.size = size;
    options.draw = screen_tour::Drawn(size);
    screen_tour::Tour tour(std::move(options));
    ASSERT_TRUE(tour) << tour.Error();

    // The streak's first showing: its ladder and rules, closed.
    tour.Wait(6);
    ASSERT_TRUE(tour.Press("WinStreakTipLayer/btn_ok"));
    tour.Wait(1);
    ASSERT_TRUE(tour.Press("WinStreakLayer/closeBtn"));
    tour.Wait(1.5);
    for (const char* tile : {"btn_spinWheel", "btn_freeGold", "btn_win_streak", "btn_rank"})
      EXPECT_TRUE(Shows(tour, tile)) << tile;
    tour.Check("menu", "MainLayer");

    tour.Do("host level_end 1");
    ASSERT_TRUE(tour.Press("MainLayer/btn_start"));
    tour.Wait(4);
    // The boosters' notices of a profile that never saw them.
    for (int i = 0; i < 3 && Shows(tour, "UnlockPropLayer"); ++i) {
      tour.Press("UnlockPropLayer/btn_ok");
      tour.Wait(1);
    }
    tour.Do("cell 0 0");
    tour.Do("settle");
    tour.Wait(4);
    tour.Check("success", "LevelSuccessLayer");
    for (const char* tile : {"btn_spinWheel", "btn_daily", "btn_win_streak", "btn_rank"})
      EXPECT_TRUE(Shows(tour, tile)) << tile;
    tour.ExpectNoMissingSprite();
  }
}

}  // namespace
