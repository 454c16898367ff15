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

// The developer panel's fail runs the level's moves out, at once or as the
// move under way lands, so the coin revive has a failed level to revive.
TEST_F(ReviveFlow, TheDeveloperFailRunsTheMovesOutAndACoinReviveBuysItsMoves) {
  WriteLevel(3);
  const std::string fail = "drag 0 40 150 40\npress btn_fail\n";
  for (const std::string& before : {fail, "cell 0 0\n" + fail + "settle\n"}) {
    SCOPED_TRACE(before);
    const Outcome run = Enter(before + "wait 0.4\nstate\npress LevelFailLayer/btn_gold\nwait 0.5\nget gold\n",
                              {"--developer", "--record", "gold=600"});
    ASSERT_EQ(run.code, 0) << run.err << run.Dump();
    const auto& failed = run.answers[run.answers.size() - 5];
    EXPECT_EQ(failed["over"], true) << failed;
    EXPECT_EQ(failed["moves"], 0);
    EXPECT_NE(std::find(failed["layers"].begin(), failed["layers"].end(), "LevelFailLayer"), failed["layers"].end());
    EXPECT_FALSE(run.DialogOpen());
    EXPECT_EQ(run.LastState()["moves"], 5);
    EXPECT_EQ(run.LastState()["over"], false);
    EXPECT_EQ(run.answers[run.answers.size() - 2]["value"], "100");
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
