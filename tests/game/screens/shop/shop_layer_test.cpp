// The free-coins page as a player meets it: the chest's countdown and its
// coins, the advertisement gifts with their daily count, and a gift watched
// across UTC midnight, which pays what it showed and leaves the new day's
// ladder at its first gift.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "../../app/game_world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/launch_script.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/timer_util.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/screens/settings/set_layer.h"
#include "game/screens/shop/shop_layer.h"

namespace {

using game_test::GameWorld;
using Keys = RecordDataManager::Keys;

constexpr int64_t kNoon = 1767096000;  // 2025-12-30 12:00:00 UTC

class ShopPage : public ::testing::Test {
 protected:
  explicit ShopPage(int64_t now = kNoon) {
    game.ctx.Time().SetWallClock(now * 1000);
    game.Launch();
    game.Frame();
  }
  ShopLayer* Open() {
    UIManager::Instance()->Show(Consts::Layer::ShopLayer);
    game.Frame();
    return ShopLayer::Instance();
  }
  engine::Node& Page() { return ShopLayer::Instance()->GetNode(); }
  engine::Button& ButtonAt(std::string_view path) { return *Page().Find(path)->Get<engine::Button>(); }
  engine::Button& Chest() { return ButtonAt("bg/chest/btn_collect"); }
  engine::Button& Gift(int k) { return ButtonAt("bg/gifts/item" + std::to_string(k) + "/btn_ad"); }
  bool Taken(int k) { return Page().Find("bg/gifts/item" + std::to_string(k) + "/geted")->ActiveSelf(); }
  std::string ChestText() { return Page().Find("bg/chest/btn_collect/Text")->Get<engine::Text>()->GetText(); }
  std::string Count() { return Page().Find("bg/gifts/text_count")->Get<engine::Text>()->GetText(); }
  RecordDataManager& Records() { return *RecordDataManager::Instance(); }

  GameWorld game;
};

TEST_F(ShopPage, ChestPaysTenCoinsOnceThenCountsDownToClaimAgain) {
  Open();
  ASSERT_TRUE(Chest().IsInteractable());
  const int before = GameData::GetMyGold();
  Chest().Press();
  Chest().Press();  // the coins are still flying, and the chest is shut
  EXPECT_EQ(GameData::GetMyGold(), before + ShopLayer::kCollectGold);
  EXPECT_EQ(GameData::GetBeforeCollectGoldTime(), kNoon);
  EXPECT_FALSE(Chest().IsInteractable());
  EXPECT_EQ(ChestText(), "10m 0s");

  game.Seconds(599);
  EXPECT_EQ(ChestText(), "1s");
  EXPECT_FALSE(Chest().IsInteractable());
  game.Seconds(1);
  EXPECT_EQ(ChestText(), "Claim");
  EXPECT_TRUE(Chest().IsInteractable());
}

// The coins' sound and the end of their flight wait on the shared timers:
// one due after the page has closed does nothing, and the page opened
// again takes a press at once.
TEST_F(ShopPage, ClosedWhileTheCoinsFlyThePageLeavesNoTimerBehind) {
  Open();
  Chest().Press();
  EXPECT_EQ(TimerUtil::GetInstance().Count(), 2u);
  ShopLayer::Instance()->OnClickClose();
  game.Seconds(2);
  EXPECT_EQ(ShopLayer::Instance(), nullptr);
  EXPECT_EQ(TimerUtil::GetInstance().Count(), 0u);
  EXPECT_EQ(game.Logged(engine::LogLevel::Warning, "TimerUtil"), 0u);
  EXPECT_TRUE(Open()->GoldAniIsEnd());
}

// Its countdown's first tick comes as the page opens.
TEST_F(ShopPage, ChestOpenedExactlyTenMinutesAgoIsReadyAtOnce) {
  GameData::SetBeforeCollectGoldTime(kNoon - GameData::collectTime);
  Open();
  EXPECT_TRUE(Chest().IsInteractable());
  EXPECT_EQ(ChestText(), "Claim");
}

// The chest under a clock that has moved: never opened, opened a while ago,
// or opened "later" than a clock set back since, by up to more seconds than
// an int holds. It never waits longer than collectTime, and the menu's red
// dot follows the same wait.
struct ChestClock {
  const char* what;
  int64_t now;
  std::optional<int64_t> claimed;  // none: never opened
  const char* shown;               // the chest's text as the page opens
};
void PrintTo(const ChestClock& c, std::ostream* out) { *out << c.what; }

class ShopChestClock : public ShopPage, public ::testing::WithParamInterface<ChestClock> {
 protected:
  ShopChestClock() : ShopPage(GetParam().now) {}
};

TEST_P(ShopChestClock, TheChestWaitsAtMostTenMinutesAndTheRedDotFollowsIt) {
  const ChestClock& c = GetParam();
  if (c.claimed) GameData::SetBeforeCollectGoldTime(*c.claimed);
  GameData::SetCurShopGoldAdCount(3);  // the gifts taken: the dot follows the chest alone
  const bool ready = std::string_view(c.shown) == "Claim";
  EXPECT_EQ(GameData::IsHaveDailyRedPoint(), ready);
  Open();
  EXPECT_EQ(ChestText(), c.shown);
  EXPECT_EQ(Chest().IsInteractable(), ready);
  game.Seconds(601);
  EXPECT_EQ(ChestText(), "Claim");
  EXPECT_TRUE(Chest().IsInteractable());
  EXPECT_TRUE(GameData::IsHaveDailyRedPoint());
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ShopChestClock,
    ::testing::Values(ChestClock{"never opened", kNoon, std::nullopt, "Claim"},
                      ChestClock{"never opened, at a clock of 1970", 26, std::nullopt, "Claim"},
                      ChestClock{"opened 100 s ago", kNoon, kNoon - 100, "8m 20s"},
                      ChestClock{"the clock set back 16 s", kNoon, kNoon + 16, "10m 0s"},
                      ChestClock{"the clock set back a week", kNoon, kNoon + 7 * 86400, "10m 0s"},
                      ChestClock{"the clock set back 57 years", kNoon, kNoon + int64_t{499716} * 3600, "10m 0s"},
                      ChestClock{"the clock set back past an int", kNoon, kNoon + (int64_t{1} << 32) - 616, "10m 0s"}));

// The clock set back five minutes while the page counts: ten minutes from
// then, not fifteen.
TEST_F(ShopPage, ChestOpenedThenTheClockSetBackWaitsTenMinutesFromThen) {
  GameData::SetCurShopGoldAdCount(3);
  Open();
  Chest().Press();
  game.Seconds(2);
  game.ctx.Time().ShiftWallClock(-300 * 1000);
  game.Seconds(1);
  EXPECT_EQ(ChestText(), "10m 0s");
  EXPECT_FALSE(GameData::IsHaveDailyRedPoint());
  game.Seconds(601);
  EXPECT_EQ(ChestText(), "Claim");
  EXPECT_TRUE(GameData::IsHaveDailyRedPoint());
}

TEST_F(ShopPage, ThreeGiftsADayInOrderWithTheirCount) {
  Open();
  const int before = GameData::GetMyGold();
  EXPECT_EQ(Count(), "0/3");
  EXPECT_TRUE(Gift(1).IsInteractable());
  EXPECT_FALSE(Gift(2).IsInteractable());
  for (int k = 1; k <= 3; ++k) {
    Gift(k).Press();
    game.Seconds(3);  // the advertisement, then the coins' flight
  }
  EXPECT_EQ(GameData::GetMyGold(), before + 30 + 50 + 70);
  EXPECT_EQ(Records().GetInt(Keys::ShopGoldAdCount), 3);
  EXPECT_EQ(Count(), "3/3");
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Taken(k)) << k;
  EXPECT_FALSE(Page().Find("bg/gifts/progress/xiaoyuan")->ActiveSelf());
}

TEST_F(ShopPage, AGiftLeftBeforeItsRewardOrWithoutAnAdvertisementChangesNothing) {
  Open();
  const int before = GameData::GetMyGold();
  for (desktop::AdsMode mode : {desktop::AdsMode::Skip, desktop::AdsMode::None}) {
    game.host->SetAds(mode);
    Gift(1).Press();
    game.Seconds(4);
  }
  EXPECT_EQ(GameData::GetMyGold(), before);
  EXPECT_EQ(Records().GetInt(Keys::ShopGoldAdCount), 0);
  EXPECT_TRUE(Gift(1).IsInteractable());
}

TEST_F(ShopPage, ACountOverThreeIsReadAsAllTaken) {
  Records().SetInt(Keys::ShopGoldAdCount, 5);
  Open();
  EXPECT_EQ(Count(), "3/3");
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Page().Find("bg/gifts/item" + std::to_string(k) + "/btn_ad")->ActiveSelf());
}

TEST_F(ShopPage, TheGearOpensTheSettingsOverThePage) {
  Open();
  ButtonAt("top/btn_set").Press();
  game.Frame();
  EXPECT_TRUE(SetLayer::Exist());
  EXPECT_TRUE(ShopLayer::Exist());
}

// Gift 3 pressed near UTC midnight: it pays what its button shows, and the
// new day's ladder starts at its first gift, whether the day's reset comes
// before the reward lands or after. Only the launch script's tick runs the
// reset: a payment after midnight leaves the old day standing until then.
struct MidnightGift {
  const char* what;
  bool pressedAfterMidnight;
  bool tickDuringTheAdvertisement;
};
void PrintTo(const MidnightGift& c, std::ostream* out) { *out << c.what; }

class ShopGiftAtMidnight : public ShopPage, public ::testing::WithParamInterface<MidnightGift> {
 protected:
  ShopGiftAtMidnight() : ShopPage(kNoon + 12 * 3600 - 30) {}  // 23:59:30 UTC
  // The launch script's next whole second is its 61st: the daily check.
  void Tick() {
    LaunchScript& launch = *LaunchScript::Instance();
    launch.cur_min_time = 60;
    launch.cur_sec_time = 1;
    game.Frame();
  }
  std::string Shown(int k) {
    return Page().Find("bg/gifts/item" + std::to_string(k) + "/Amount")->Get<engine::Text>()->GetText();
  }
};

TEST_P(ShopGiftAtMidnight, PaysWhatItsButtonShowedAndTheNewDayStartsAtTheFirstGift) {
  const MidnightGift& c = GetParam();
  Records().SetInt(Keys::ShopGoldAdCount, 2);
  ShopLayer* old = Open();
  const int before = GameData::GetMyGold();
  if (c.pressedAfterMidnight) game.ctx.Time().ShiftWallClock(60 * 1000);
  ASSERT_TRUE(Gift(3).IsInteractable());
  ASSERT_EQ(Shown(3), "+70");
  Gift(3).Press();
  if (!c.pressedAfterMidnight) game.ctx.Time().ShiftWallClock(60 * 1000);
  if (c.tickDuringTheAdvertisement) {
    Tick();
    ASSERT_NE(ShopLayer::Instance(), nullptr);
    EXPECT_NE(ShopLayer::Instance(), old) << "the page rebuilt for the new day";
    EXPECT_EQ(Count(), "0/3");
  }
  game.Seconds(3);  // the advertisement, then the coins' flight
  EXPECT_EQ(GameData::GetMyGold(), before + 70);
  if (!c.tickDuringTheAdvertisement) {
    EXPECT_EQ(GameData::GetLastResetDate(), "2025-12-30") << "the payment ran no reset";
    EXPECT_EQ(Count(), "3/3");
    Tick();
  }
  EXPECT_EQ(GameData::GetLastResetDate(), "2025-12-31");
  EXPECT_EQ(Records().GetInt(Keys::ShopGoldAdCount), 0);
  EXPECT_EQ(Count(), "0/3");
  EXPECT_FALSE(Taken(1));
  EXPECT_TRUE(Gift(1).IsInteractable());
  EXPECT_FALSE(Gift(2).IsInteractable());
}

INSTANTIATE_TEST_SUITE_P(Moments, ShopGiftAtMidnight,
                         ::testing::Values(MidnightGift{"pressed before midnight, the tick during the advertisement",
                                                        false, true},
                                           MidnightGift{"pressed before midnight, paid before the tick", false, false},
                                           MidnightGift{"pressed after midnight, before the tick", true, false}));

}  // namespace
