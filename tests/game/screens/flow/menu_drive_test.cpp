// The menu played through the driver with real taps: a returning player
// starts the next level from it, the back key leaves its dialogs open, the
// settings reached over the success screen lead home, and past the last
// level its start button takes no press.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../../../engine/storage/temp_folder.h"
#include "../../../flows/tiny_levels.h"
#include "drive.h"

namespace {

std::vector<nlohmann::json> Drive(std::vector<std::string> args, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  args.push_back("--no-draw");  // plays only: no frame needs drawing
  drive::RunDriver(args, in, out, err);
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line, nullptr, false));
  return answers;
}

TEST(MenuDrive, AReturningPlayerStartsTheNextLevelFromTheMenu) {
  const auto answers = Drive({"--record", "IsFirstOpen=0", "--record", "CurPlayLevel=3"},
                             "wait 2.5\nstate\npress MainLayer/btn_start\nwait 3\nstate\nevents\n");
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_NE(answers[1]["layers"].dump().find("MainLayer"), std::string::npos) << answers[1].dump();
  EXPECT_TRUE(answers[2]["ok"]) << answers[2].dump();
  EXPECT_EQ(answers[4]["level"], 3) << answers[4].dump();
  EXPECT_EQ(answers[4]["layers"].dump().find("MainLayer"), std::string::npos);
  EXPECT_NE(answers[5]["host"].dump().find("Game_Enter"), std::string::npos);
}

TEST(MenuDrive, TheGearOpensTheSettingsAndTheChestTheFreeCoins) {
  const auto answers = Drive({"--record", "IsFirstOpen=0", "--record", "CurPlayLevel=4", "--record", "ratingLayer=1"},
                             "wait 2.5\npress MainLayer/btn_set\nwait 0.5\nstate\nback\nwait 0.5\n"
                             "press MainLayer/btn_freeGold\nwait 0.5\nstate\n");
  ASSERT_EQ(answers.size(), 9u);
  EXPECT_TRUE(answers[1]["ok"]) << answers[1].dump();
  EXPECT_NE(answers[3]["layers"].dump().find("SetLayer"), std::string::npos) << answers[3].dump();
  EXPECT_TRUE(answers[6]["ok"]) << answers[6].dump();
  EXPECT_NE(answers[8]["layers"].dump().find("ShopLayer"), std::string::npos) << answers[8].dump();
}

bool HasLayer(const nlohmann::json& state, std::string_view layer) {
  return state["layers"].dump().find(layer) != std::string::npos;
}

TEST(MenuDrive, TheEntryTilesOpenTheWinStreakTheLeaderboardAndTheWheel) {
  // Level 12 in the Christmas window: the streak and the seasonal board run.
  // Their first showing opens the ladder and its rules, closed first.
  const auto answers = Drive({"--record", "IsFirstOpen=0", "--record", "CurPlayLevel=12", "--record", "ratingLayer=1",
                              "--time", "2026-12-29T12:00:00Z"},
                             "wait 6\npress WinStreakTipLayer/btn_ok\nwait 1\npress WinStreakLayer/closeBtn\nwait 1\n"
                             "press btn_win_streak\nwait 1\nstate\npress WinStreakLayer/closeBtn\nwait 1\n"
                             "press btn_rank\nwait 1\nstate\npress RankEntranceLayer/closeBtn\nwait 1\n"
                             "press btn_spinWheel\nwait 1\nstate\n");
  ASSERT_EQ(answers.size(), 18u);
  for (size_t press : {1u, 3u, 5u, 8u, 10u, 15u}) EXPECT_TRUE(answers[press]["ok"]) << answers[press].dump();
  EXPECT_TRUE(HasLayer(answers[7], "WinStreakLayer")) << answers[7].dump();
  EXPECT_TRUE(HasLayer(answers[12], "RankEntranceLayer")) << answers[12].dump();
  EXPECT_TRUE(HasLayer(answers[17], "SpinWheelLayer")) << answers[17].dump();
}

TEST(MenuDrive, TheBackKeyLeavesTheLadderItsRulesAndTheFreeCoinsOpen) {
  // As above: the ladder's first showing opens its rules over it. Back is
  // pressed while they reveal their pages, then over each of the three.
  const auto answers = Drive({"--record", "IsFirstOpen=0", "--record", "CurPlayLevel=12", "--record", "ratingLayer=1",
                              "--time", "2026-12-29T12:00:00Z"},
                             "wait 5\nstate\nback\nwait 1\nstate\npress WinStreakTipLayer/btn_ok\nwait 1\n"
                             "back\nwait 1\nstate\npress WinStreakLayer/closeBtn\nwait 1\n"
                             "press MainLayer/btn_freeGold\nwait 0.5\nevents\nback\nwait 0.5\nstate\nevents\n");
  ASSERT_EQ(answers.size(), 19u);
  EXPECT_TRUE(HasLayer(answers[1], "WinStreakTipLayer")) << answers[1].dump();
  EXPECT_TRUE(HasLayer(answers[4], "WinStreakTipLayer")) << answers[4].dump();
  for (size_t press : {5u, 10u, 12u}) EXPECT_TRUE(answers[press]["ok"]) << answers[press].dump();
  EXPECT_FALSE(HasLayer(answers[9], "WinStreakTipLayer")) << answers[9].dump();
  EXPECT_TRUE(HasLayer(answers[9], "WinStreakLayer")) << answers[9].dump();
  EXPECT_EQ(answers[9]["input"], true) << answers[9].dump();
  EXPECT_TRUE(HasLayer(answers[17], "ShopLayer")) << answers[17].dump();
  EXPECT_EQ(answers[18]["sounds"], nlohmann::json::array()) << answers[18].dump();
}

TEST(MenuDrive, OverTheSuccessScreenTheFreeCoinsSettingsLeadOnlyHome) {
  // One tap wins; the success screen's side panels are on.
  engine::test::TempFolder assets;
  flow_test::WriteTinyLevels(assets.Path(), "3_10", 5);
  const auto answers = Drive({"--record", "IsFirstOpen=0", "--record", "CurPlayLevel=2", "--record", "ratingLayer=1",
                              "--assets", assets.Path().string()},
                             "host level_end 1\nwait 3\npress btn_start\nwait 4\ncell 0 0\nsettle\nwait 5\n"
                             "press LevelSuccessLayer/btn_daily\nwait 0.6\npress ShopLayer/btn_set\nwait 0.6\nui\n"
                             "press SetLayer/btn_main\nwait 0.6\npress RetryConfirmLayer/btn_main\nwait 2\nstate\n"
                             "get CurPlayLevel\n");
  ASSERT_EQ(answers.size(), 18u);
  for (size_t press : {2u, 7u, 9u, 12u, 14u}) EXPECT_TRUE(answers[press]["ok"]) << answers[press].dump();
  const std::string ui = answers[11].dump();
  EXPECT_NE(ui.find("SetLayer/bg/body/levelButtons/btn_main"), std::string::npos) << ui;
  EXPECT_EQ(ui.find("btn_retry"), std::string::npos) << ui;  // the level is won and settled
  EXPECT_EQ(answers[16]["scene"], "Start") << answers[16].dump();
  EXPECT_EQ(answers[16]["layers"], nlohmann::json::array({"MainLayer"})) << answers[16].dump();
  EXPECT_EQ(answers[17]["value"], "3");
}

TEST(MenuDrive, PastTheLastLevelTheStartButtonTakesNoPress) {
  // The rating prompt, due from level 5, was shown before, and no event
  // window runs, so nothing pops up over the menu.
  engine::test::TempFolder assets;
  std::filesystem::create_directories(assets.Path() / "datas");
  std::ofstream(assets.Path() / "datas/events.json") << "[]";
  const auto answers = Drive({"--record", "IsFirstOpen=0", "--record", "CurPlayLevel=1401", "--record", "ratingLayer=1",
                              "--assets", assets.Path().string()},
                             "wait 2.5\npress MainLayer/btn_start\nwait 1\nstate\n");
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_FALSE(answers[1]["ok"]);
  EXPECT_NE(answers[1].value("error", "").find("not interactable"), std::string::npos) << answers[1].dump();
  EXPECT_NE(answers[3]["layers"].dump().find("MainLayer"), std::string::npos) << answers[3].dump();
  EXPECT_FALSE(answers[3].contains("level")) << answers[3].dump();  // no level controller
}

}  // namespace
