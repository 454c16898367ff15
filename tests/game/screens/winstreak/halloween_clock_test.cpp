// The clock to local midnight counts down once a second in either format
// and shows its object only while time is left.
#include <gtest/gtest.h>

#include "../../app/game_world.h"
#include "engine/ui/text.h"
#include "game/screens/winstreak/halloween_clock.h"

namespace {

constexpr int64_t kLateEvening = 1798498795000;  // 2026-12-28 22:59:55 UTC, 23:59:55 an hour east

TEST(HalloweenClock, CountsDownToLocalMidnightOnceASecond) {
  for (int type : {0, 1}) {
    game_test::GameWorld game;
    game.ctx.Time().SetWallClock(kLateEvening);
    game.ctx.Time().SetZone([](int64_t) { return int64_t{3600}; });
    game.Launch();
    engine::Node& node = engine::TheWorld().CreateNode("Clock");
    engine::Node& close = node.AddChild("close");
    close.SetActive(false);
    node.SetActive(false);
    engine::Text& text = node.Add<engine::Text>();
    HalloweenClock& clock = node.Add<HalloweenClock>();
    clock.type = type;
    clock.clockText = &text;
    clock.closeObj = &close;
    node.SetActive(true);
    EXPECT_EQ(text.GetText(), type ? "00:00:05" : "5s");
    EXPECT_TRUE(close.ActiveSelf());
    game.Seconds(0.5);
    EXPECT_EQ(text.GetText(), type ? "00:00:05" : "5s") << "refreshed before its second was up";
    game.Seconds(0.55);
    EXPECT_EQ(text.GetText(), type ? "00:00:04" : "4s");
    game.Seconds(6.5);  // past midnight: the new day starts with a full day left
    EXPECT_EQ(text.GetText().substr(0, 7), type ? "23:59:5" : "23h 59m");
    EXPECT_TRUE(close.ActiveSelf());
  }
}

}  // namespace
