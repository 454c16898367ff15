// The out-of-moves dialog played through the driver with real input: a
// level of one move whose only tap leaves the goal unmet, so the dialog
// opens over the board. What a player pays and gets, press by press.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../../../engine/storage/temp_folder.h"
#include "drive.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::vector<nlohmann::json> answers;
  std::string err;
  // The last answer of a `state`.
  nlohmann::json LastState() const {
    for (auto it = answers.rbegin(); it != answers.rend(); ++it)
      if (it->contains("layers")) return *it;
    return {};
  }
  std::string Dump() const {
    std::string all;
    for (const auto& answer : answers) all += answer.dump() + "\n";
    return all;
  }
  bool DialogOpen() const {
    const auto layers = LastState()["layers"];
    return std::find(layers.begin(), layers.end(), "LevelFailLayer") != layers.end();
  }
};

class ReviveFlow : public ::testing::Test {
 protected:
  void SetUp() override { WriteLevel(1); }

  // Level 1 as two piles of five reds, a goal of 50 reds and `moves` moves.
  void WriteLevel(int moves) {
    fs::create_directories(assets.Path() / "datas");
    fs::create_directories(assets.Path() / "BoardConfig");
    std::ofstream(assets.Path() / "datas/level.json") << R"([{"id": 1, "map": 1, "goal": "1_50", "moves": )" << moves
                                                      << R"(, "color_weight": "1:50;2:50", "easy_weight": 100,
                "normal_weight": 0, "hard_weight": 0, "Obstacle_weight": "", "obstacle_refresh_interval_blocks": ""}])";
    const std::string reds = R"("stacks": [{"color": 1, "count": 5, "isObstacle": false, "obstacleId": 0}])";
    std::ofstream(assets.Path() / "BoardConfig/Level_1.json")
        << R"({"columns": 2, "rows": 1, "cells": [{"Col": 0, "Row": 0, "IsPresent": true, )" << reds
        << R"(}, {"Col": 1, "Row": 0, "IsPresent": true, )" << reds << "}]}";
  }

  // A new player enters level 1, then `script`.
  Outcome Enter(const std::string& script, std::vector<std::string> args = {}) {
    args.insert(args.end(), {"--assets", assets.Path().string(), "--seed", "3", "--no-draw"});
    std::istringstream in("wait 4.5\n" + script + "state\n");
    std::ostringstream out, err;
    Outcome run;
    run.code = drive::RunDriver(args, in, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
  }

  // A new player enters level 1; its one tap fails it; then `script`.
  Outcome Play(const std::string& script, const std::vector<std::string>& records = {}) {
    std::vector<std::string> args;
    for (const auto& record : records) args.insert(args.end(), {"--record", record});
    return Enter("cell 0 0\nsettle\nwait 0.4\n" + script, args);
  }

  engine::test::TempFolder assets;
};

TEST_F(ReviveFlow, CoinsReviveOnceAndPressesDuringTheCloseReplayNothing) {
  const Outcome run = Play(
      "press LevelFailLayer/btn_gold\npress LevelFailLayer/btn_gold\nback\npress LevelFailLayer/closeBtn\nwait 0.5\n"
      "get gold\n",
      {"gold=600"});
  ASSERT_EQ(run.code, 0) << run.err << run.Dump();
  const auto state = run.LastState();
  EXPECT_FALSE(run.DialogOpen());
  EXPECT_EQ(state["moves"], 5);
  EXPECT_EQ(state["over"], false);
  EXPECT_EQ(state["input"], true);
  EXPECT_EQ(run.answers[run.answers.size() - 2]["value"], "100");
}

TEST_F(ReviveFlow, TooFewCoinsPayNothingAndKeepTheDialog) {
  const Outcome run =
      Play("press LevelFailLayer/btn_gold\nwait 0.3\nget gold\nui\nstate\nback\nwait 0.3\n", {"gold=499"});
  ASSERT_EQ(run.code, 0) << run.err << run.Dump();
  const auto& refused = run.answers[run.answers.size() - 4];
  EXPECT_EQ(refused["moves"], 0);
  EXPECT_NE(std::find(refused["layers"].begin(), refused["layers"].end(), "LevelFailLayer"), refused["layers"].end());
  EXPECT_EQ(run.answers[run.answers.size() - 6]["value"], "499");
  EXPECT_NE(run.answers[run.answers.size() - 5].dump().find("Not enough coins"), std::string::npos);
  // A refused payment does not count as closing: the back key still replays.
  EXPECT_FALSE(run.DialogOpen());
  EXPECT_EQ(run.LastState()["moves"], 1);
}

// The developer panel's fail opens the dialog over the level as it stands,
// before a tap or while a move is under way: no moves are run out, no level
// end is reported, and a revive adds its moves to those left.
TEST_F(ReviveFlow, TheDeveloperFailOpensTheDialogOverThePlayAndARevivesAddsToTheMovesLeft) {
  WriteLevel(22);
  const std::string fail = "drag 0 40 150 40\npress btn_fail\n";
  struct Case {
    std::string before;
    const char* revive;
    int left;  // moves left under the dialog
  };
  for (const Case& c :
       {Case{fail, "btn_gold", 22}, Case{"cell 0 0\n" + fail + "settle\n", "btn_gold", 21}, Case{fail, "btn_ad", 22}}) {
    SCOPED_TRACE(c.before + c.revive);
    const Outcome run = Enter(
        "events\n" + c.before + "wait 0.4\nstate\nevents\npress LevelFailLayer/" + c.revive + "\nwait 1.5\nget gold\n",
        {"--developer", "--record", "gold=600"});
    ASSERT_EQ(run.code, 0) << run.err << run.Dump();
    const auto& failed = run.answers[run.answers.size() - 6];
    EXPECT_EQ(failed["over"], false) << failed;
    EXPECT_EQ(failed["moves"], c.left);
    EXPECT_NE(std::find(failed["layers"].begin(), failed["layers"].end(), "LevelFailLayer"), failed["layers"].end());
    const std::string sent = run.answers[run.answers.size() - 5]["host"].dump();
    EXPECT_EQ(sent.find("Game_Fail"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("NewUser_Level_End"), std::string::npos) << sent;
    EXPECT_FALSE(run.DialogOpen());
    EXPECT_EQ(run.LastState()["moves"], c.left + 5);
    EXPECT_EQ(run.LastState()["over"], false);
    EXPECT_EQ(run.answers[run.answers.size() - 2]["value"], std::string(c.revive) == "btn_gold" ? "100" : "600");
  }
}

TEST_F(ReviveFlow, AWatchedAdvertisementRevivesAndASkippedOneDoesNot) {
  struct Case {
    const char* ads;
    int moves;
    bool dialog;
  };
  for (const Case c : {Case{"reward", 5, false}, Case{"skip", 0, true}}) {
    SCOPED_TRACE(c.ads);
    const Outcome run = Play(std::string("host ads ") + c.ads + "\npress LevelFailLayer/btn_ad\nwait 1.5\n");
    ASSERT_EQ(run.code, 0) << run.err << run.Dump();
    EXPECT_EQ(run.LastState()["moves"], c.moves);
    EXPECT_EQ(run.DialogOpen(), c.dialog);
    EXPECT_EQ(run.LastState()["input"], true);
  }
}

// One revive a fail: the coins pressed as the advertisement closes (the
// stand-in closes it 1 s after the show, its card covering the dialog till
// then; its reward is applied a frame later) take nothing, and the
// advertisement's revive is applied; an advertisement pressed while the coin revive closes
// the dialog is not shown.
TEST_F(ReviveFlow, OneReviveAFailWhicheverIsPressedDuringTheOther) {
  for (int frame = 60; frame <= 62; ++frame) {
    SCOPED_TRACE(frame);
    const Outcome run = Play("press LevelFailLayer/btn_ad\nwait " + std::to_string(frame / 60.0) +
                                 "\npress LevelFailLayer/btn_gold\nwait 1\nget gold\nget AdsReviveSuccessCount\n",
                             {"gold=600"});
    ASSERT_EQ(run.code, 0) << run.err << run.Dump();
    EXPECT_EQ(run.answers[run.answers.size() - 3]["value"], "600");
    EXPECT_EQ(run.answers[run.answers.size() - 2]["value"], "1");
    EXPECT_EQ(run.LastState()["moves"], 5);
    EXPECT_FALSE(run.DialogOpen());
  }
  const Outcome coins =
      Play("press LevelFailLayer/btn_gold\npress LevelFailLayer/btn_ad\nwait 2\nget gold\nevents\n", {"gold=600"});
  ASSERT_EQ(coins.code, 0) << coins.err << coins.Dump();
  EXPECT_EQ(coins.answers[coins.answers.size() - 3]["value"], "100");
  EXPECT_EQ(coins.answers[coins.answers.size() - 2].dump().find("showRewardedAd"), std::string::npos);
  EXPECT_EQ(coins.LastState()["moves"], 5);
}

// The close and the back key begin with the button sound, once a press;
// leaving to the menu plays none.
TEST_F(ReviveFlow, TheCloseAndTheBackKeySoundTheButtonAndHomeDoesNot) {
  struct Case {
    const char* input;
    int buttonSounds;
  };
  for (const Case& c : {Case{"back", 1}, Case{"press LevelFailLayer/closeBtn", 1}, Case{"press btn_home", 0}}) {
    SCOPED_TRACE(c.input);
    const Outcome run = Play("events\n" + std::string(c.input) + "\nwait 0.3\nevents\n");
    ASSERT_EQ(run.code, 0) << run.err << run.Dump();
    const auto& sounds = run.answers[run.answers.size() - 2]["sounds"];
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "btn"), c.buttonSounds) << sounds;
    EXPECT_FALSE(run.DialogOpen());
  }
}

TEST_F(ReviveFlow, AnAdvertisementThatArrivesAfterAReplayIsNotAppliedToTheNewAttempt) {
  // None ready: the dialog waits for one; the player replays meanwhile.
  const Outcome run = Play(
      "host ads none\npress LevelFailLayer/btn_ad\npress LevelFailLayer/closeBtn\nhost ads reward\nwait 3\n"
      "get AdsReviveSuccessCount\n");
  ASSERT_EQ(run.code, 0) << run.err << run.Dump();
  const auto state = run.LastState();
  EXPECT_FALSE(run.DialogOpen());
  EXPECT_EQ(state["moves"], 1);
  EXPECT_EQ(state["over"], false);
  EXPECT_TRUE(run.answers[run.answers.size() - 2]["value"].is_null());
}

}  // namespace
