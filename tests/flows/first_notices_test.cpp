// The notices a player meets once ignore the back key and close by their
// buttons: a booster's unlock notice then counts as seen, and the win-streak
// rules that follow the first visit to the ladder open over it and lead back
// to the menu. Tiny levels won in one tap.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "../engine/storage/temp_folder.h"
#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kMonday = 1798459200000;  // 2026-12-28 12:00 UTC

class Player : public flow_test::PlayedGame {
 public:
  Player(const fs::path& assets, int level, bool developer = false) : PlayedGame(Options(assets, level, developer)) {}

  std::string Top() {
    const auto layers = Layers();
    return layers.empty() ? "" : layers.back();
  }
  bool HasLayer(const std::string& layer) {
    const auto layers = Layers();
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
  }
  // The first visible object whose path ends with `name`, or null.
  Reply Find(const std::string& name) {
    const Reply ui = Do("ui");
    for (const Reply& object : ui["objects"])
      if (object["path"].get<std::string>().ends_with("/" + name)) return object;
    return nullptr;
  }

 private:
  static DriveOptions Options(const fs::path& assets, int level, bool developer) {
    DriveOptions options;
    options.assets = assets;
    options.records = {{"IsFirstOpen", "0"}, {"ratingLayer", "1"}, {"CurPlayLevel", std::to_string(level)}};
    options.seed = 3;
    options.wallClockMillis = kMonday;
    options.developer = developer;
    return options;
  }
};

TEST(FirstNotices, ABoosterNoticeIgnoresTheBackKeyAndOnceClosedIsNeverShownAgain) {
  engine::test::TempFolder assets;
  // No live events: nothing else opens over the level.
  flow_test::WriteEconomyAssets(assets.Path(), 20, 100);
  Player player(assets.Path(), 12);
  ASSERT_TRUE(player.Open());
  player.Do("wait 3");
  player.Do("press MainLayer/btn_start");

  // Level 12 has every booster: one notice a start, each a different one,
  // each closed with its button after a back press that leaves it open; the
  // level is started again from its menu.
  std::set<std::string> seen;
  for (int start = 0; start < 3; ++start) {
    player.Do("wait 4");
    ASSERT_EQ(player.Top(), "UnlockPropLayer") << "start " << start;
    const Reply name = player.Find("text_name");
    ASSERT_FALSE(name.is_null());
    EXPECT_TRUE(seen.insert(name["text"].get<std::string>()).second) << name["text"] << " shown twice";
    player.Do("back");
    player.Do("wait 1");
    EXPECT_EQ(player.Top(), "UnlockPropLayer");
    player.Do("press UnlockPropLayer/btn_ok");
    player.Do("wait 1");
    EXPECT_FALSE(player.HasLayer("UnlockPropLayer"));
    player.Do("press GameUILayer/btn_set");
    player.Do("wait 0.5");
    player.Do("press GameUILayer/btn_replay");
  }
  player.Do("wait 4");
  EXPECT_EQ(player.Top(), "GameUILayer");
  EXPECT_TRUE(player.State()["input"]);
}

// Level 5 won, back to the menu: the ladder's first visit, then its rules
// reveal themselves. Back presses all the way through change nothing: the
// rules open over the ladder, and their button and the ladder's lead back
// to the bare menu.
TEST(FirstNotices, TheWinStreakRulesOpenOverTheLadderWhateverTheBackPressesAndCloseByTheirButtons) {
  engine::test::TempFolder assets;
  flow_test::WriteTinyLevels(assets.Path(), true);
  Player player(assets.Path(), 5, /*developer=*/true);
  ASSERT_TRUE(player.Open());
  player.Do("wait 3");
  player.Do("press MainLayer/btn_start");
  player.Do("wait 4");
  player.Do("press UnlockPropLayer/btn_ok");  // the hammer's notice
  player.Do("wait 1");
  player.Do("cell 0 0");
  player.Do("settle");
  player.Do("wait 5");
  ASSERT_TRUE(player.HasLayer("LevelSuccessLayer"));
  player.Do("back");  // the success screen answers it: to the menu
  for (int i = 0; i < 24; ++i) {
    player.Do("wait 0.25");
    player.Do("back");
  }
  // (The developer panel's frame counter, "text_fps", stays over them all.)
  const auto screens = [&] {
    auto layers = player.Layers();
    std::erase(layers, "text_fps");
    return layers;
  };
  player.Do("wait 5");
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainLayer", "WinStreakLayer", "WinStreakTipLayer"}));
  player.Do("press WinStreakTipLayer/btn_ok");
  player.Do("wait 1.5");
  player.Do("press WinStreakLayer/closeBtn");
  player.Do("wait 1.5");
  EXPECT_EQ(screens(), std::vector<std::string>{"MainLayer"});
  EXPECT_TRUE(player.State()["input"]);
  const Reply start = player.Find("btn_start");
  ASSERT_FALSE(start.is_null());
  EXPECT_TRUE(start["pressable"]);
}

}  // namespace
}  // namespace drive
