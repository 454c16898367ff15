/*
 * Checks the player's stored values through GameData: coins, boosters, counters, the daily reset,
 * the free-coin marker, the avatar, the name and the first-open date. The fixture pins the wall
 * clock thirty seconds before a UTC midnight, so a test reaches the next day with a small shift.
 * Tests change a value through GameData, read it back there or through the records singleton, and
 * tally signals with the fixture's counters. Some write the records directly to put a counter at
 * its limit, since both sides see the same stored values.
 */
#include "game/progress/game_data.h"

#include <gtest/gtest.h>

#include <climits>

#include "../foundation/foundation_fixture.h"
#include "game/foundation/record_data_manager.h"

namespace {

// 2025-03-06 23:59:30 UTC, in milliseconds.
constexpr int64_t kBeforeUtcMidnight = 1'741'305'570'000;

class GameDataTest : public FoundationTest {
 protected:
  GameDataTest() { ctx.Time().SetWallClock(kBeforeUtcMidnight); }
  RecordDataManager& records = *RecordDataManager::Instance();
  // Returns an index for Fired, not the tally itself. The tally is a shared_ptr held by both the
  // subscriber and the vector, so it stays valid when the vector grows.
  int Count(engine::Signal<>& signal) {
    auto n = std::make_shared<int>(0);
    signal.Subscribe([n] { ++*n; });
    counters.push_back(n);
    return static_cast<int>(counters.size() - 1);
  }
  int Fired(int counter) const { return *counters[counter]; }
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(GameDataTest, CoinsNeverFallBelowZeroNorWrapPastTheLargestInt) {
  const int changed = Count(GameData::OnGoldChanged());
  // The last argument asks for the announcement: the calls with false further down change the
  // total and leave the tally at 2.
  GameData::ChangeMyGold(-500, "Revive", true);
  EXPECT_EQ(GameData::GetMyGold(), 0);
  EXPECT_EQ(Fired(changed), 1);
  GameData::ChangeMyGold(-5, "Revive", true);  // already 0 and stays 0: still announced
  EXPECT_EQ(Fired(changed), 2);
  GameData::ChangeMyGold(0, "none", true);
  EXPECT_EQ(Fired(changed), 2);

  GameData::ChangeMyGold(INT_MAX - 10, "spinWheel", false);
  // INT_MAX - 10 plus 1000 does not fit an int, so the sum has to be held at the limit before it
  // can wrap to a negative total.
  GameData::ChangeMyGold(1000, "spinWheel", false);
  EXPECT_EQ(GameData::GetMyGold(), INT_MAX);
  EXPECT_EQ(Fired(changed), 2);
}

TEST_F(GameDataTest, ABoosterSpentAtZeroStaysZeroAndStillCountsOneUse) {
  GameData::ChangePropBombCount(-2);
  GameData::ChangePropBombCount(-1);
  EXPECT_EQ(GameData::GetPropBombCount(), 0);
  EXPECT_EQ(GameData::itemUseCount(), 2);
  GameData::ChangePropHammerCount(-5);  // one use, whatever the amount
  EXPECT_EQ(GameData::itemUseCount(), 3);
  GameData::ChangePropLightBallCount(INT_MAX);
  EXPECT_EQ(GameData::GetPropLightBallCount(), INT_MAX);
  EXPECT_EQ(GameData::GetPropHammerCount(), 0);

  GameData::SetItemUseCount(INT_MAX);
  // The use count is already full and stays there, yet the booster is still spent.
  GameData::ChangePropLightBallCount(-1);
  EXPECT_EQ(GameData::itemUseCount(), INT_MAX);
  EXPECT_EQ(GameData::GetPropLightBallCount(), INT_MAX - 1);
}

TEST_F(GameDataTest, ASpinStartsTheLevelCountAgainAndCountersStopAtTheLargestInt) {
  GameData::AddPassLevelCount();
  GameData::AddPassLevelCount();
  GameData::AddUseSpinWheelCount();
  EXPECT_EQ(GameData::GetPassLevelCount(), 0);
  EXPECT_EQ(GameData::GetUseSpinWheelCount(), 1);

  // These go straight to the records, as no test could reach INT_MAX by single steps. The level
  // count must be checked before the spin below, which sets it back to 0.
  records.SetPassLevelCount(INT_MAX);
  records.SetUseSpinWheelCount(INT_MAX);
  records.SetInt(GameData::CreateRobotCountKey, INT_MAX);
  GameData::AddPassLevelCount();
  GameData::AddCreateRobotCount();
  EXPECT_EQ(GameData::GetPassLevelCount(), INT_MAX);
  EXPECT_EQ(GameData::GetCreateRobotCount(), INT_MAX);
  GameData::AddUseSpinWheelCount();
  EXPECT_EQ(GameData::GetUseSpinWheelCount(), INT_MAX);
}

// The reset follows the UTC calendar even where the local day turned hours ago.
TEST_F(GameDataTest, TheDailyResetComesOnceAtUtcMidnightAndKeepsTheFreeCoinWait) {
  // At eight hours ahead the local date is already 7 March, so a reset that went by local time
  // would store the wrong day here.
  ctx.Time().SetZone([](int64_t) { return 8 * 3600; });
  std::vector<std::string> order;
  // Both callbacks write to one list, so the order is checked too: the four events come before the
  // reset signal.
  GameData::GetHooks().CheckEventState = [&](GameEventEnum id) { order.push_back(std::to_string(int(id))); };
  GameData::OnDailyReset().Subscribe([&] { order.push_back("reset"); });
  const int valueChanged = Count(GameData::OnDailyValueChanged());

  GameData::CheckDailyReset();  // a brand-new install has no date stored
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4", "reset"}));
  EXPECT_EQ(GameData::GetLastResetDate(), "2025-03-06");
  EXPECT_EQ(Fired(valueChanged), 1);

  GameData::SetCurShopGoldAdCount(3);
  const int64_t claimed = ctx.Time().UtcSeconds();
  GameData::SetBeforeCollectGoldTime(claimed);
  order.clear();
  GameData::CheckDailyReset();  // the same UTC day: only the event windows
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(GameData::GetCurShopGoldAdCount(), 3);

  ctx.Time().ShiftWallClock(61'000);  // 2025-03-07 00:00:31 UTC
  order.clear();
  GameData::CheckDailyReset();
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4", "reset"}));
  EXPECT_EQ(GameData::GetCurShopGoldAdCount(), 0);
  EXPECT_EQ(GameData::GetBeforeCollectGoldTime(), claimed);
  EXPECT_EQ(GameData::GetLastResetDate(), "2025-03-07");
  // Three checks leave two lines, because the check on the same UTC day logs nothing.
  EXPECT_EQ(Logged(engine::LogLevel::Info), (std::vector<std::string>{"跨天检测触发", "跨天检测触发"}));
}

TEST_F(GameDataTest, TheFreeCoinsMarkerShowsWhenAClaimOrAnAdvertisementRewardIsOpen) {
  // The marker shows once more than 600 s have passed since the claim, or while fewer than 3
  // advertisement rewards were taken today. The last row puts the claim 30 s in the future, as
  // after a clock turned back, and that counts as still waiting.
  const struct {
    int64_t secondsSinceClaim;
    int adRewardsToday;
    bool marker;
  } cases[] = {{600, 3, false}, {601, 3, true}, {600, 2, true}, {0, 5, false}, {-30, 3, false}};
  for (auto c : cases) {
    GameData::SetBeforeCollectGoldTime(ctx.Time().UtcSeconds() - c.secondsSinceClaim);
    GameData::SetCurShopGoldAdCount(c.adRewardsToday);
    EXPECT_EQ(GameData::IsHaveDailyRedPoint(), c.marker) << c.secondsSinceClaim << " s, " << c.adRewardsToday;
  }
}

TEST_F(GameDataTest, AnAvatarDrawnOnceIsKeptAndEveryChangeReachesTheLeaderboard) {
  int leaderboardUpdates = 0;
  GameData::GetHooks().UpdateUserNameHead = [&] { ++leaderboardUpdates; };
  const int headChanged = Count(GameData::OnHeadChanged());
  // The first read draws and stores an avatar, which counts as a change and tells both listeners;
  // the second read finds it stored and tells nobody.
  const int head = GameData::GetHead();
  EXPECT_GE(head, 1);
  EXPECT_LE(head, 10);
  EXPECT_EQ(GameData::GetHead(), head);
  EXPECT_EQ(Fired(headChanged), 1);
  EXPECT_EQ(leaderboardUpdates, 1);
  GameData::SetHead(7);
  EXPECT_EQ(GameData::GetHead(), 7);
  EXPECT_EQ(leaderboardUpdates, 2);
}

TEST_F(GameDataTest, ANameIsDrawnOnlyOnceTheNameTablesArePluggedIn) {
  // Without the hook the read gives an empty name and stores nothing, so a real name can still be
  // drawn later.
  EXPECT_EQ(GameData::GetUserName(), "");
  EXPECT_FALSE(records.HasKey(RecordDataManager::Keys::UserName));

  int draws = 0;
  GameData::GetHooks().GetRandomName = [&] { return ++draws, std::string("AmberFox"); };
  const int nameChanged = Count(GameData::OnNameChanged());
  EXPECT_EQ(GameData::GetUserName(), "AmberFox");
  EXPECT_EQ(GameData::GetUserName(), "AmberFox");
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(Fired(nameChanged), 1);
}

TEST_F(GameDataTest, TheFirstOpenDateIsTheLocalDateOfTheFirstLaunch) {
  ctx.Time().SetZone([](int64_t) { return 3600; });  // already 7 March locally
  GameData::SetFirstOpenTime();
  // The LL keeps the product in 64 bits: 3,456,000,000 ms is too large for a 32-bit int.
  ctx.Time().ShiftWallClock(40LL * 86400 * 1000);
  GameData::SetFirstOpenTime();
  EXPECT_EQ(records.FirstOpenTime(), "2025/3/7");
}

}  // namespace
