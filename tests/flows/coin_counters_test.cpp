// The coin counters of the success screen and the spin wheel, read off the
// screen frame by frame while coins come in through real presses. A counter
// never shows coins that aren't held, never counts down, and ends on the
// coins held; the success screen's shows coins taken elsewhere at once and
// holds back only the win's until its coins land.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

constexpr int64_t kNoon = 1767096000000;  // 2025-12-30 12:00 UTC
constexpr int kGold = 1000;               // the player's coins at launch
constexpr int kChest = 10;                // the free-coins page's chest
constexpr int kWheelPrize = 50;           // every segment of the test's wheel
constexpr int kWheelCoins = 6;            // the coin images flying on the wheel
constexpr const char* kSuccessCounter = "LevelSuccessLayer/top/GoldItemView/Text";
constexpr const char* kWheelCounter = "SpinWheelLayer/top/goldItem/Text";

class Player : public flow_test::PlayedGame {
 public:
  using PlayedGame::PlayedGame;

  int Gold() {
    const Reply value = Do("get gold")["value"];
    return value.is_string() ? std::stoi(value.get<std::string>()) : 0;
  }
  // The number the counter at `path` shows; -1 when it isn't on the screen.
  int Shown(const std::string& path) {
    const Reply ui = Do("ui");
    for (const Reply& object : ui["objects"])
      if (object["path"] == path && object["text"].is_string()) return std::stoi(object["text"].get<std::string>());
    return -1;
  }
};

// What a counter showed, sampled a few times a coin's landing.
struct Reading {
  int held, shown;
};

// Samples the counter every 0.05 s for `seconds`, or until it goes.
std::vector<Reading> Watch(Player& player, const std::string& counter, double seconds) {
  std::vector<Reading> readings;
  for (double t = 0; t < seconds; t += 0.05) {
    player.Do("wait 0.05");
    const int shown = player.Shown(counter);
    if (shown < 0) break;
    readings.push_back({player.Gold(), shown});
  }
  return readings;
}

// Never above the coins held, never down, ending on them. Returns how many
// times the number went up.
int ExpectHonest(const std::vector<Reading>& readings) {
  EXPECT_FALSE(readings.empty());
  int rises = 0;
  for (size_t i = 0; i < readings.size(); ++i) {
    EXPECT_LE(readings[i].shown, readings[i].held) << "reading " << i;
    if (i > 0) {
      EXPECT_GE(readings[i].shown, readings[i - 1].shown) << "reading " << i;
      rises += readings[i].shown > readings[i - 1].shown;
    }
  }
  if (!readings.empty()) {
    EXPECT_EQ(readings.back().shown, readings.back().held);
  }
  return rises;
}

DriveOptions Launch(const engine::test::TempFolder& data, const engine::test::TempFolder& assets, int passed) {
  flow_test::WriteEconomyAssets(assets.Path(), 10, 100);
  flow_test::WriteWheelOfCoins(assets.Path(), kWheelPrize);
  DriveOptions options;
  options.dataFolder = data.Path();
  options.assets = assets.Path();
  options.records = flow_test::ReturningPlayer(5, kGold);
  for (auto& [key, value] : options.records)
    if (key == "PassLevelCount") value = std::to_string(passed);
  options.wallClockMillis = kNoon;
  options.seed = 3;
  return options;
}

TEST(CoinCounters, TheSuccessScreensCounterHoldsBackOnlyTheWinUntilItsCoinsLand) {
  struct Case {
    const char* name;
    std::function<void(Player&)> meanwhile;  // over the open screen, before the press
    int takenMeanwhile;
    const char* press;
    int paidByThePress;  // in units of the win's coins
  };
  const auto chest = [](Player& player) {
    player.Do("press LevelSuccessLayer/bg/pivotLeft/btn_daily");
    player.Do("wait 1");
    player.Do("press ShopLayer/bg/chest/btn_collect");
    player.Do("wait 3");
    player.Do("press ShopLayer/top/btn_close");
    player.Do("wait 1");
  };
  const Case cases[] = {
      {"collect", [](Player&) {}, 0, "LevelSuccessLayer/bg/actions/btn_next", 0},
      {"the free chest, then collect", chest, kChest, "LevelSuccessLayer/bg/actions/btn_next", 0},
      {"the free chest, then the tripled reward", chest, kChest, "LevelSuccessLayer/bg/actions/btn_ad", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TempFolder data, assets;
    Player player(Launch(data, assets, 0));
    ASSERT_TRUE(player.Open());
    player.Do("host level_end 1");  // the side panels with the free coins
    player.Do("wait 3");
    player.Do("press MainLayer/btn_start");
    player.Do("wait 2.5");
    player.Do("cell 0 0");
    player.Do("settle");
    player.Do("wait 4");
    const int won = player.Gold() - kGold;
    ASSERT_GT(won, 0);
    EXPECT_EQ(player.Shown(kSuccessCounter), kGold);

    c.meanwhile(player);
    EXPECT_EQ(player.Gold(), kGold + won + c.takenMeanwhile);
    EXPECT_EQ(player.Shown(kSuccessCounter), kGold + c.takenMeanwhile) << "coins taken meanwhile show at once";

    player.Do(std::string("press ") + c.press);
    const std::vector<Reading> readings = Watch(player, kSuccessCounter, 6);
    ExpectHonest(readings);
    ASSERT_FALSE(readings.empty());
    EXPECT_EQ(readings.back().held, kGold + won * (1 + c.paidByThePress) + c.takenMeanwhile);
  }
}

// The advertisement's spin starts while the free spin's coins are still to
// fly: both prizes are paid at their picks, and the counter takes in each
// coin as it lands, never ahead of the coins held.
TEST(CoinCounters, TheWheelsCounterAddsEachCoinAsItLandsAndNeverShowsMoreThanHeld) {
  engine::test::TempFolder data, assets;
  Player player(Launch(data, assets, 3));  // the wheel pops up with a free spin due
  ASSERT_TRUE(player.Open());
  player.Do("wait 3");
  ASSERT_EQ(player.Shown(kWheelCounter), kGold);
  player.Do("press SpinWheelLayer/bg/buttons/btn_rotate");
  std::vector<Reading> readings = Watch(player, kWheelCounter, 6.3);  // the disc stops
  player.Do("press SpinWheelLayer/bg/buttons/btn_rotateAd");
  const std::vector<Reading> after = Watch(player, kWheelCounter, 14);
  readings.insert(readings.end(), after.begin(), after.end());
  const int rises = ExpectHonest(readings);
  EXPECT_EQ(readings.back().held, kGold + 2 * kWheelPrize);
  EXPECT_GE(rises, 2 * kWheelCoins) << "each coin adds its share as it lands";
}

}  // namespace
}  // namespace drive
