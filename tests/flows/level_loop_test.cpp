// The level loop as a new player plays it, through real input: the loading
// bar, level 1 with its guide, the win and its coins, the main menu, the
// next levels, a booster bought and used, a fail and a revive by
// advertisement, a quit, and the next launch finding it all as it was. The
// shipped boards, with easier goals so that a few taps win.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "../engine/storage/temp_folder.h"
#include "played_game.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

// A seed of 5: the same piles for the same taps.
class Player : public flow_test::PlayedGame {
 public:
  Player(const fs::path& data, const fs::path& assets, std::vector<std::pair<std::string, std::string>> records = {})
      : PlayedGame(Options(data, assets, std::move(records))) {}

  std::string Get(const std::string& key) {
    const Reply value = Do("get " + key)["value"];
    return value.is_string() ? value.get<std::string>() : "(none)";
  }
  bool HasLayer(const std::string& layer) {
    const auto layers = Layers();
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
  }
  // Taps piles (the same ones for the same game) until the level ends.
  void PlayToTheEnd(int taps) {
    for (int i = 0; i < taps; ++i) {
      const Reply state = State();
      if (state["over"]) return;
      std::vector<Reply> piles;
      for (const Reply& cell : state["cells"])
        if (!cell["pile"].empty()) piles.push_back(cell);
      ASSERT_FALSE(piles.empty());
      const Reply& cell = piles[rng_() % piles.size()];
      Do("cell " + std::to_string(cell["col"].get<int>()) + " " + std::to_string(cell["row"].get<int>()));
      Do("settle");
    }
  }

 private:
  static DriveOptions Options(const fs::path& data, const fs::path& assets,
                              std::vector<std::pair<std::string, std::string>> records) {
    DriveOptions options;
    options.dataFolder = data;
    options.assets = assets;
    options.records = std::move(records);
    options.seed = 5;
    return options;
  }

  std::mt19937 rng_{11};
};

// Levels 1 and 2 ask for 20 pieces of any colour; level 3 asks for more
// than two moves can give.
void WriteEasyLevels(const fs::path& assets) {
  fs::create_directories(assets / "datas");
  std::ifstream shipped(fs::path(TUMBLECOMB_SOURCE_DIR) / "assets/datas/level.json");
  nlohmann::json rows = nlohmann::json::parse(shipped);
  rows.erase(rows.begin() + 3, rows.end());
  for (auto& row : rows) row["goal"] = "0_20";
  rows[2]["goal"] = "0_400";
  rows[2]["moves"] = 2;
  std::ofstream(assets / "datas/level.json") << rows.dump();
}

TEST(LevelLoop, ANewPlayerWinsCollectsPlaysOnBuysABoosterFailsRevivesAndFindsItAllAtTheNextLaunch) {
  engine::test::TempFolder data, assets;
  WriteEasyLevels(assets.Path());
  {
    Player player(data.Path(), assets.Path(), {{"PropHammerCount", "0"}});
    ASSERT_TRUE(player.Open());
    // The loading bar fills, then level 1 opens with its guide.
    player.Do("wait 0.5");
    EXPECT_TRUE(player.HasLayer("GameLoadLayer"));
    player.Do("wait 3");
    Reply state = player.State();
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["level"], 1);
    EXPECT_TRUE(player.HasLayer("GameUILayer"));
    player.Do("cell 2 2");  // the pile the guide points at
    player.Do("settle");
    EXPECT_GE(player.State()["goals"][0]["progress"].get<int>(), 10);
    ASSERT_NO_FATAL_FAILURE(player.PlayToTheEnd(15));
    player.Do("wait 4");
    EXPECT_TRUE(player.HasLayer("LevelSuccessLayer"));
    player.Do("press LevelSuccessLayer/btn_next");
    player.Do("wait 3");
    EXPECT_EQ(player.State()["scene"], "Start");
    EXPECT_TRUE(player.HasLayer("MainLayer"));
    EXPECT_EQ(player.Get("gold"), "310");
    EXPECT_EQ(player.Get("CurPlayLevel"), "2");

    // Level 2 from the start button.
    player.Do("press MainLayer/btn_start");
    player.Do("wait 4");
    EXPECT_EQ(player.State()["level"], 2);
    ASSERT_NO_FATAL_FAILURE(player.PlayToTheEnd(15));
    player.Do("wait 4");
    player.Do("press LevelSuccessLayer/btn_next");
    player.Do("wait 3");
    EXPECT_EQ(player.Get("gold"), "320");

    // Level 3: the hammer's notice, then a hammer bought and used.
    player.Do("press MainLayer/btn_start");
    player.Do("wait 4");
    EXPECT_TRUE(player.HasLayer("UnlockPropLayer"));
    player.Do("press UnlockPropLayer/btn_ok");
    player.Do("wait 1");
    player.Do("press GameUILayer/btn_chuizi");
    player.Do("wait 0.5");
    EXPECT_EQ(player.State()["armed"], "Hammer");
    EXPECT_EQ(player.Get("gold"), "220");
    // The hammer smashes a pile of plain pieces in the middle of the board,
    // clear of the booster panel.
    std::vector<Reply> plain;
    const Reply board = player.State();
    for (const Reply& cell : board["cells"])
      if (!cell["pile"].empty() && cell["pile"].back().get<int>() < 100) plain.push_back(cell);
    ASSERT_FALSE(plain.empty());
    const Reply& middle = plain[plain.size() / 2];
    player.Do("cell " + std::to_string(middle["col"].get<int>()) + " " + std::to_string(middle["row"].get<int>()));
    player.Do("settle");
    player.Do("wait 0.5");
    EXPECT_EQ(player.State()["armed"], "None");
    EXPECT_EQ(player.Get("PropHammerCount"), "0");

    // The moves run out; an advertisement gives five more.
    ASSERT_NO_FATAL_FAILURE(player.PlayToTheEnd(3));
    player.Do("wait 2");
    EXPECT_TRUE(player.HasLayer("LevelFailLayer"));
    player.Do("press LevelFailLayer/btn_ad");
    player.Do("wait 2");
    state = player.State();
    EXPECT_FALSE(player.HasLayer("LevelFailLayer"));
    EXPECT_EQ(state["moves"], 5);
    EXPECT_EQ(state["over"], false);
    EXPECT_EQ(state["input"], true);
    player.Quit();
  }
  // The next launch: a returning player on the main menu, with the coins,
  // the level and the boosters of the last one.
  Player again(data.Path(), assets.Path());
  ASSERT_TRUE(again.Open());
  again.Do("wait 3");
  EXPECT_TRUE(again.HasLayer("MainLayer"));
  EXPECT_EQ(again.Get("CurPlayLevel"), "3");
  EXPECT_EQ(again.Get("gold"), "220");
  EXPECT_EQ(again.Get("PropHammerCount"), "0");
  EXPECT_EQ(again.Get("IsFirstOpen"), "0");
  const Reply log = again.Do("events")["log"];
  for (const Reply& entry : log) EXPECT_NE(entry["level"], "error") << entry.dump();
}

}  // namespace
}  // namespace drive
