// What a run of the bot comes to: each level's figures by policy, the win
// rates by band of levels, the calibration checks the level table must
// pass, and the run as JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level_bot.h"

namespace levelbot {

struct Band {
  int first = 0;
  int last = 0;  // inclusive
  std::string Name() const;
};

// 1–10, 11–30, 31–100, 101–400, 401–1400 and 1401 on, keeping those that
// hold one of `levels`.
std::vector<Band> BandsFor(const std::vector<int>& levels);

struct LevelSummary {
  int level = 0;
  Policy policy = Policy::Greedy;
  int plays = 0;
  int wins = 0;
  int noMergeLeft = 0;
  int hung = 0;
  int guardPlays = 0;  // plays that logged a warning or an error
  int missing = 0;     // plays of a level the table lacks
  double meanMoves = 0;
  int budget = 0;
  // Obstacle goal ids no play of the level reached.
  std::vector<int> unreachedObstacleGoals;
  double WinRate() const { return plays ? double(wins) / plays : 0; }
};

struct BandSummary {
  Band band;
  Policy policy = Policy::Greedy;
  int levels = 0;
  int plays = 0;
  int wins = 0;
  int noMergeLeft = 0;
  int guardPlays = 0;
  double meanLevelWinRate = 0;
  double lowestLevelWinRate = 0;
  int lowestLevel = 0;
  double WinRate() const { return plays ? double(wins) / plays : 0; }
};

// One summary per level and policy, by level, greedy first.
std::vector<LevelSummary> SummarizeLevels(const std::vector<PlayResult>& plays);
std::vector<BandSummary> SummarizeBands(const std::vector<LevelSummary>& levels, const std::vector<Band>& bands);

// The checks a calibrated table passes, one line each, "ok" or "FAIL" first:
// the greedy bot wins each of levels 1–10 at least 90 % of the time, no level
// less than 25 %, levels after 30 60 to 75 % on average; the random bot does
// clearly worse; fewer than 1 play in 100 and no more than 1 in 10 of any
// level meets a board with no merge left; nothing logs a guard message or
// hangs; every obstacle goal is reached in some play.
std::vector<std::string> CalibrationChecks(const std::vector<LevelSummary>& levels);

// The band table as text, a row per band and policy.
std::string FormatBands(const std::vector<BandSummary>& bands);

// One play as one line of JSON, and back; empty for a line that isn't one.
std::string PlayToJsonLine(const PlayResult& play);
std::optional<PlayResult> PlayFromJsonLine(const std::string& line);

// The whole run: options, speed, bands, levels, checks and every play.
std::string RunToJson(const std::vector<PlayResult>& plays, const std::vector<LevelSummary>& levels,
                      const std::vector<BandSummary>& bands, const std::vector<std::string>& checks,
                      double playsPerSecond);

}  // namespace levelbot
