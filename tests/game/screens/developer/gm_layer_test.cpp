// The developer panel played through the driver with real input: the
// opening swipe only where the host allows it, its buttons and commands,
// and the bad inputs a tester types.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../../app/game_world.h"
#include "drive.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/developer/gm_layer.h"

namespace {

struct DriveRun {
  int code = -1;
  std::vector<nlohmann::json> answers;
  std::string err;
  // The answer of the n-th `ui` command holds an object whose path or text
  // contains `fragment`.
  bool UiShows(size_t answer, std::string_view fragment) const {
    for (const auto& object : answers.at(answer)["objects"]) {
      const std::string path = object.value("path", "");
      const std::string text = object["text"].is_string() ? object["text"].get<std::string>() : "";
      if (path.find(fragment) != std::string::npos || text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  std::string Record(size_t answer) const {
    const auto& value = answers.at(answer)["value"];
    return value.is_string() ? value.get<std::string>() : "null";
  }
};

DriveRun Drive(std::vector<std::string> args, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  DriveRun run;
  args.push_back("--no-draw");  // plays only: no frame needs drawing
  run.code = drive::RunDriver(args, in, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

const std::vector<std::string> kDeveloper = {"--developer", "--record", "IsFirstOpen=0"};
// At 720 × 1280 the main canvas's y is 640 less the pixel row: row 40 is y 600.
constexpr const char* kOpen = "wait 3\ndrag 0 40 150 40\n";  // once the main menu has opened

TEST(DeveloperPanel, OnlyARightwardSwipeAlongTheTopOpensItAndOnlyWithDeveloperFeatures) {
  struct Case {
    std::vector<std::string> args;
    const char* drag;
    bool opens;
  };
  const Case cases[] = {
      {{"--record", "IsFirstOpen=0"}, "drag 0 40 150 40", false},  // no developer features
      {kDeveloper, "drag 0 40 100 40", false},                     // 100 across is not enough
      {kDeveloper, "drag 0 40 150 70", false},                     // ends below the top band
      {kDeveloper, "drag 150 40 0 40", false},                     // leftward
      {kDeveloper, "drag 0 40 150 40", true},
  };
  for (const Case& c : cases) {
    const DriveRun run = Drive(c.args, std::string("wait 1\n") + c.drag + "\nui\n");
    ASSERT_EQ(run.answers.size(), 3u) << run.err;
    EXPECT_EQ(run.UiShows(2, "btn_add_gold"), c.opens) << c.drag;
    EXPECT_EQ(run.UiShows(2, "FPS:"), c.args.size() == kDeveloper.size()) << c.drag;
  }
}

// The panel asks the host once, when it starts, and nothing else asks:
// on a launch, into a level and back.
TEST(DeveloperPanel, TheHostIsAskedForDeveloperFeaturesOnceALaunch) {
  for (const auto& args : {kDeveloper, std::vector<std::string>{"--record", "IsFirstOpen=0"}}) {
    const DriveRun run = Drive(args, "wait 3\npress MainLayer/btn_start\nwait 4\nstate\nevents\n");
    ASSERT_EQ(run.answers.size(), 5u) << run.err;
    EXPECT_EQ(run.answers[3]["scene"], "Game");
    size_t asked = 0;
    for (const auto& call : run.answers[4]["host"]) asked += call["method"] == "IsCanUseGM";
    EXPECT_EQ(asked, 1u) << args.size();
  }
}

TEST(DeveloperPanel, CoinsStayOpenWhileTheOtherButtonsClose) {
  const DriveRun run = Drive(kDeveloper, std::string(kOpen) +
                                             "press btn_add_gold\nget gold\nui\n"
                                             "press btn_unlock_all\nui\n");
  ASSERT_EQ(run.answers.size(), 7u) << run.err;
  EXPECT_EQ(run.Record(3), "1300");
  EXPECT_TRUE(run.UiShows(4, "btn_add_gold"));
  EXPECT_TRUE(run.UiShows(4, "+1000"));
  EXPECT_FALSE(run.UiShows(6, "btn_add_gold"));
  EXPECT_TRUE(run.UiShows(6, "解锁成功"));
}

// Every other button in one run of the game, the panel swiped open again after
// each (a win-streak pop-up locks the menu a moment): whether it stays
// open, and what it shows.
TEST(DeveloperPanel, EachButtonActsAndClosesThePanelUnlessItIsACheatToRepeat) {
  struct Case {
    const char* button;
    bool staysOpen;
    const char* shows;  // a text on screen afterwards; "" for none
  };
  const Case cases[] = {
      {"btn_aa_on", true, ""},           {"btn_aa_off", true, ""},          {"btn_delete_res", true, ""},
      {"btn_ad_test", true, ""},         {"btn_refresh", true, ""},         {"btn_add_score", true, ""},
      {"toggle_show_hide_bn", true, ""}, {"btn_auto", false, "已开启自动"}, {"btn_close_ad", false, "广告已关闭"},
      {"btn_show_pop", false, ""},       {"btn_fps", false, "FPS:"},        {"btn_clear_data", false, "数据清除完毕"},
      {"btn_close", false, ""},
  };
  std::string script = std::string(kOpen) + "press btn_add_gold\n";
  for (const Case& c : cases)
    script += std::string("press ") + c.button + "\nui\nwait 3\nget IsHideBlockNumber\ndrag 0 40 150 40\n";
  script += "get gold\n";
  const DriveRun run = Drive(kDeveloper, script);
  ASSERT_EQ(run.answers.size(), 3 + 5 * std::size(cases) + 1) << run.err;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const size_t at = 3 + 5 * i;
    EXPECT_TRUE(run.answers[at]["ok"]) << cases[i].button << run.answers[at];
    EXPECT_EQ(run.UiShows(at + 1, "btn_refresh"), cases[i].staysOpen) << cases[i].button;
    if (*cases[i].shows) {
      EXPECT_TRUE(run.UiShows(at + 1, cases[i].shows)) << cases[i].button;
    }
  }
  EXPECT_EQ(run.Record(3 + 5 * 6 + 3), "1");              // the toggle hid the pile numbers
  EXPECT_EQ(run.Record(run.answers.size() - 1), "null");  // the data cleared took the 1000 coins too
}

// A level jump runs the main menu's start button: a number past the
// largest int does nothing and keeps the panel open, the largest int is
// taken as it is, and without a main menu (a new player is in level 1)
// nothing changes at all.
TEST(DeveloperPanel, JumpToALevelRefusesNumbersPastAnIntAndNeedsTheMainMenu) {
  struct Case {
    std::vector<std::string> args;
    const char* typed;
    const char* level;
    bool staysOpen;
  };
  const Case cases[] = {
      {kDeveloper, "2147483648", "null", true},
      {kDeveloper, "2147483647", "2147483647", false},
      {{"--developer"}, "5", "null", false},
  };
  for (const Case& c : cases) {
    const DriveRun run = Drive(c.args, std::string(kOpen) + "press inputField_level\ntype " + c.typed +
                                           "\npress btn_to_game\nwait 2\nget CurPlayLevel\nui\nstate\n");
    ASSERT_EQ(run.answers.size(), 9u) << run.err;
    EXPECT_TRUE(run.answers[4]["ok"]) << c.typed << run.answers[4];
    EXPECT_EQ(run.Record(6), c.level) << c.typed;
    EXPECT_EQ(run.UiShows(7, "btn_to_game"), c.staysOpen) << c.typed;
    EXPECT_TRUE(run.answers[8]["ok"]) << c.typed;
  }
}

TEST(DeveloperPanel, NextLevelPastTheTableOrTheLargestIntCrashesNothing) {
  for (const char* level : {"12", "2147483647"}) {
    const DriveRun run =
        Drive({"--developer", "--record", "IsFirstOpen=0", "--record", std::string("CurPlayLevel=") + level},
              std::string(kOpen) + "press btn_next_level\nwait 3\nget CurPlayLevel\nstate\n");
    ASSERT_EQ(run.answers.size(), 6u) << run.err;
    EXPECT_EQ(run.Record(4), std::string(level) == "12" ? "13" : "2147483647");
    EXPECT_TRUE(run.answers[5]["ok"]) << level;
  }
}

TEST(DeveloperPanel, CommandsAnswerWithTheirToasts) {
  struct Case {
    const char* command;
    const char* toast;
    bool staysOpen;
  };
  const Case cases[] = {
      {"AWS 5", "连胜数据已经增加", false}, {"aws", "无效输入", false},          {"aws five", "无效输入", false},
      {"cws", "连胜数据已经重置", false},   {"foo", "无效输入", false},          {"  ", "输入指令是空的", true},
      {"rank x", "无效输入", true},         {"swb", "展示连胜奖励ID: 1", false}, {"swb 4", "展示连胜奖励ID: 4", false},
      {"swb x", "命令执行失败", false},     {"lanc", "多语言禁用-False", false},
  };
  auto run = [](std::vector<std::string> args, const char* command) {
    return Drive(std::move(args),
                 std::string(kOpen) + "press GMInputField\ntype " + command + "\npress btn_submit\nui\n");
  };
  for (const Case& c : cases) {
    const DriveRun ran = run(kDeveloper, c.command);
    ASSERT_EQ(ran.answers.size(), 6u) << ran.err;
    EXPECT_TRUE(ran.UiShows(5, c.toast)) << c.command;
    EXPECT_EQ(ran.UiShows(5, "btn_submit"), c.staysOpen) << c.command;
  }

  // Without a win-streak step there is no first box to show.
  const std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("gm_no_steps_" + std::to_string(getpid()));
  std::filesystem::create_directories(assets / "datas");
  std::ofstream(assets / "datas" / "win_streak_rewards.json") << "[]";
  std::vector<std::string> args = kDeveloper;
  args.insert(args.end(), {"--assets", assets.string()});
  const DriveRun ran = run(args, "swb");
  std::filesystem::remove_all(assets);
  ASSERT_EQ(ran.answers.size(), 6u) << ran.err;
  EXPECT_TRUE(ran.UiShows(5, "没有可用的奖励数据"));
  EXPECT_FALSE(ran.UiShows(5, "btn_submit"));
}

// What the commands hand the win streak and the leaderboard.
TEST(DeveloperPanel, CommandsPassTheirNumbersOn) {
  game_test::GameWorld game;
  std::vector<int> wins, scores;
  GetGMHooks().GM_AddWinCount = [&](int n) { wins.push_back(n); };
  GetLiveFeatureHooks().AddRankScore = [&](int n) { scores.push_back(n); };
  game.Launch();
  game.Frame();
  GMLayer& gm = *GMLayer::Instance();
  for (const char* line : {"AWS 5", "aWs 7", "aws", "aws five", "rank", "rank 50", "rank 1 2", "RANK x"})
    gm.ParseClientCmd(line);
  EXPECT_EQ(wins, (std::vector<int>{5, 7}));
  EXPECT_EQ(scores, (std::vector<int>{200, 50, 200}));
  EXPECT_FALSE(gm.ParseClientCmd("foo"));
  EXPECT_FALSE(gm.ParseClientCmd(""));
}

// In a level: a win at once, or the fail screen over the level as it
// stands, over a won level too, which stays won: its revive takes no coins
// and adds no moves.
TEST(DeveloperPanel, WinsOrFailsTheLevelBeingPlayed) {
  const DriveRun win = Drive({"--developer", "--record", "gold=1000"},
                             std::string(kOpen) + "press btn_pass\nwait 1\nstate\nget CurPlayLevel\n" +
                                 "wait 4\ndrag 0 40 150 40\npress btn_fail\nwait 1\nstate\n" +
                                 "press LevelFailLayer/btn_gold\nwait 2\nstate\nget gold\n");
  ASSERT_EQ(win.answers.size(), 15u) << win.err;
  EXPECT_EQ(win.answers[4]["over"], true) << win.answers[4];
  EXPECT_EQ(win.Record(5), "2");
  const auto& won = win.answers[10]["layers"];
  EXPECT_NE(std::find(won.begin(), won.end(), "LevelSuccessLayer"), won.end()) << won;
  EXPECT_NE(std::find(won.begin(), won.end(), "LevelFailLayer"), won.end()) << won;
  EXPECT_EQ(win.answers[10]["over"], true);
  EXPECT_EQ(win.answers[13]["over"], true) << win.answers[13];
  EXPECT_EQ(win.Record(14), "1010");
  const DriveRun fail = Drive({"--developer"}, std::string(kOpen) + "state\npress btn_fail\nwait 1\nstate\n");
  ASSERT_EQ(fail.answers.size(), 6u) << fail.err;
  const auto& layers = fail.answers[5]["layers"];
  EXPECT_NE(std::find(layers.begin(), layers.end(), "LevelFailLayer"), layers.end()) << layers;
  EXPECT_EQ(fail.answers[5]["over"], false);
  EXPECT_EQ(fail.answers[5]["moves"], fail.answers[2]["moves"]);
}

TEST(DeveloperPanel, WholeNumbersFitAnInt) {
  EXPECT_EQ(ParseWholeNumber("2147483647"), 2147483647);
  EXPECT_EQ(ParseWholeNumber("-3"), -3);
  EXPECT_EQ(ParseWholeNumber("+4"), 4);
  for (const char* bad : {"", "2147483648", "12a", "1.5", "+", " 1"})
    EXPECT_EQ(ParseWholeNumber(bad), std::nullopt) << bad;
}

}  // namespace
