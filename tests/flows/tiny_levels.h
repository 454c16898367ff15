// Levels for flow tests that need a win or a loss in one tap: every row the
// same board of two piles of five yellows, whose one tap clears ten. To
// win, clear ten yellows in five moves; to lose, fifty in one.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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

}  // namespace flow_test
