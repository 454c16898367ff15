// What the game tells the analytics service when a level ends, as the host
// receives it: a win and then a fail in one install, tiny levels won or lost
// in one tap.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

// The bundle events sent since the last look, as [name, parameters].
std::vector<Reply> BundleEvents(flow_test::PlayedGame& game) {
  std::vector<Reply> sent;
  const Reply events = game.Do("events");
  for (const Reply& call : events["host"])
    if (call["class"] == "FirebaseAnalyticsLibrary" && call["method"] == "trackBundleEvent")
      sent.push_back(call["args"]);
  return sent;
}

// Into the level from the main menu; `seconds` of play, then the one tap.
std::vector<Reply> PlayTheTap(flow_test::PlayedGame& game, double seconds) {
  game.Do("press MainLayer/btn_start");
  game.Do("wait 4");
  BundleEvents(game);  // the start's own
  game.Do("wait " + std::to_string(seconds));
  game.Do("cell 0 0");
  game.Do("settle");
  game.Do("wait 1");
  return BundleEvents(game);
}

TEST(LevelEndEvents, AWinAndAFailReportTheLevelAndItsSecondsAndOnlyTheFirstEndCountsAsTheNewPlayers) {
  engine::test::TempFolder assets;
  flow_test::WriteEconomyAssets(assets.Path(), 20, 100);
  // Level 8 asks for more than its one move can clear.
  nlohmann::json rows = nlohmann::json::parse(std::ifstream(assets.Path() / "datas/level.json"));
  rows[7]["goal"] = "3_50";
  rows[7]["moves"] = 1;
  std::ofstream(assets.Path() / "datas/level.json") << rows.dump();

  DriveOptions options;
  options.assets = assets.Path();
  options.records = flow_test::ReturningPlayer(7, 300);
  flow_test::PlayedGame game(options);
  ASSERT_TRUE(game.Open());
  game.Do("wait 3");

  const std::vector<Reply> win = PlayTheTap(game, 20.5);
  ASSERT_EQ(win.size(), 2u) << Reply(win).dump();
  EXPECT_EQ(win[0][0], "Game_Success");
  EXPECT_EQ(win[0][1]["id"], "7");
  // Whole seconds since the level started: the wait, and at most the
  // level's opening and the tap's flight besides.
  ASSERT_TRUE(win[0][1]["time_sec"].is_number_integer()) << win[0].dump();
  EXPECT_GE(win[0][1]["time_sec"].get<int>(), 20);
  EXPECT_LE(win[0][1]["time_sec"].get<int>(), 27);
  EXPECT_EQ(win[1], Reply::parse(R"(["NewUser_Level_End", {"method": "success"}])"));

  game.Do("wait 3");
  game.Do("press LevelSuccessLayer/btn_next");
  game.Do("wait 3");
  const std::vector<Reply> fail = PlayTheTap(game, 1);
  ASSERT_EQ(fail.size(), 1u) << Reply(fail).dump();
  EXPECT_EQ(fail[0][0], "Game_Fail");
  EXPECT_EQ(fail[0][1]["id"], "8");
  EXPECT_TRUE(game.State()["layers"].dump().find("LevelFailLayer") != std::string::npos);
}

}  // namespace
}  // namespace drive
