// Levels for flow tests that need a win or a loss in one tap: every row the
// same board of two piles of five yellows, whose one tap clears ten. To
// win, clear ten yellows in five moves; to lose, fifty in one.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace flow_test {

inline void WriteTinyLevels(const std::filesystem::path& assets, const std::string& goal, int moves, int count = 60) {
  std::filesystem::create_directories(assets / "datas");
  std::filesystem::create_directories(assets / "BoardConfig");
  nlohmann::json rows = nlohmann::json::array();
  for (int id = 1; id <= count; ++id)
    rows.push_back({{"id", id},
                    {"map", 1},
                    {"goal", goal},
                    {"moves", moves},
                    {"color_weight", "3:100"},
                    {"easy_weight", 100},
                    {"normal_weight", 0},
                    {"hard_weight", 0},
                    {"Obstacle_weight", ""},
                    {"obstacle_refresh_interval_blocks", ""}});
  std::ofstream(assets / "datas/level.json") << rows.dump();
  const std::string yellows = R"("stacks": [{"color": 3, "count": 5, "isObstacle": false, "obstacleId": 0}])";
  std::ofstream(assets / "BoardConfig/Level_1.json")
      << R"({"columns": 2, "rows": 1, "cells": [{"Col": 0, "Row": 0, "IsPresent": true, )" << yellows
      << R"(}, {"Col": 1, "Row": 0, "IsPresent": true, )" << yellows << "}]}";
}

inline void WriteTinyLevels(const std::filesystem::path& assets, bool winnable) {
  WriteTinyLevels(assets, winnable ? "3_10" : "3_50", winnable ? 5 : 1);
}

// For tests of the saved coins and boosters: `count` winnable tiny levels,
// the hammer at `hammerPrice`, and no live events, whose rewards would bring
// coins and boosters from elsewhere.
inline void WriteEconomyAssets(const std::filesystem::path& assets, int count, int hammerPrice) {
  WriteTinyLevels(assets, "3_10", 5, count);
  const std::filesystem::path shipped = std::filesystem::path(TUMBLECOMB_SOURCE_DIR) / "assets/datas";
  nlohmann::json config = nlohmann::json::parse(std::ifstream(shipped / "config.json"));
  for (nlohmann::json& row : config)
    if (row["name"] == "hammer_coin") row["value"] = std::to_string(hammerPrice);
  std::ofstream(assets / "datas/config.json") << config.dump();
  nlohmann::json events = nlohmann::json::parse(std::ifstream(shipped / "events.json"));
  for (nlohmann::json& row : events) row["unlock_level"] = 1000000;
  std::ofstream(assets / "datas/events.json") << events.dump();
}

// A spin wheel whose eight segments each pay `prize` coins.
inline void WriteWheelOfCoins(const std::filesystem::path& assets, int prize) {
  std::filesystem::create_directories(assets / "datas");
  std::ofstream table(assets / "datas/spinwheel.json");
  table << "[";
  for (int id = 1; id <= 8; ++id)
    table << (id > 1 ? "," : "") << R"({"id": )" << id << R"(, "type": "coin", "num": )" << prize
          << R"(, "weight": 100})";
  table << "]";
}

// The records of a returning player at `level`, past the notices of the
// boosters and the rating, and then `more`.
inline std::vector<std::pair<std::string, std::string>> PastTheNotices(
    int level, std::initializer_list<std::pair<std::string, std::string>> more = {}) {
  std::vector<std::pair<std::string, std::string>> records = {
      {"IsFirstOpen", "0"},      {"ratingLayer", "1"},           {"IsShowUnlockHammer", "1"},
      {"IsShowUnlockBomb", "1"}, {"IsShowUnlockLightBall", "1"}, {"CurPlayLevel", std::to_string(level)}};
  records.insert(records.end(), more);
  return records;
}

// The same player with `gold` coins and no boosters.
inline std::vector<std::pair<std::string, std::string>> ReturningPlayer(int level, int gold) {
  return PastTheNotices(
      level,
      {{"gold", std::to_string(gold)}, {"PropHammerCount", "0"}, {"ItemUseCount", "0"}, {"PassLevelCount", "0"}});
}

}  // namespace flow_test
