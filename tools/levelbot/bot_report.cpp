/*
 * Turns single plays into summaries, checks and output. Plays are grouped by level and policy,
 * those summaries are gathered into bands, and the calibration checks run on the level summaries.
 * The order SummarizeLevels produces matters later, because the checks drop repeated levels by
 * comparing neighbours. Plays also go to JSON lines and back, so the writer and the reader must
 * agree on the keys.
 */
#include "bot_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace levelbot {

using nlohmann::ordered_json;

// A band of one level is named "7", a wider one "11-30".
std::string Band::Name() const { return last == first ? fmt::format("{}", first) : fmt::format("{}-{}", first, last); }

std::vector<Band> BandsFor(const std::vector<int>& levels) {
  std::vector<Band> bands;
  const int highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
  // The last band is open-ended: with a highest level of 2000 it is 1401-2000. With a highest
  // level of 50 the max makes it 1401-1401, which holds nothing and is dropped below, instead of a
  // band that ends before it starts.
  for (Band band : {Band{1, 10}, Band{11, 30}, Band{31, 100}, Band{101, 400}, Band{401, 1400},
                    Band{1401, std::max(highest, 1401)}}) {
    const bool holds =
        std::any_of(levels.begin(), levels.end(), [&](int level) { return level >= band.first && level <= band.last; });
    if (holds) bands.push_back(band);
  }
  return bands;
}

// The map's key order gives the result its order: by level, then by the policy's number. Goals are
// gathered per key in two sets, those seen and those reached, so an id counts once however many
// plays had it.
std::vector<LevelSummary> SummarizeLevels(const std::vector<PlayResult>& plays) {
  std::map<std::pair<int, int>, LevelSummary> byLevel;  // (level, policy)
  std::map<std::pair<int, int>, std::set<int>> goals, reached;
  for (const PlayResult& play : plays) {
    const std::pair key(play.level, static_cast<int>(play.policy));
    LevelSummary& s = byLevel[key];
    s.level = play.level;
    s.policy = play.policy;
    // Overwritten by each play, so the last play's budget stands for the level.
    s.budget = play.budget;
    ++s.plays;
    s.wins += play.won;
    s.noMergeLeft += play.noMergeLeft;
    s.hung += play.hung;
    s.guardPlays += !play.guards.empty();
    s.missing += play.missingLevel;
    // Holds the total until the loop below divides it: plays of 20 and 25 moves give 45, then
    // 22.5.
    s.meanMoves += play.moves;
    for (const ObstacleGoal& goal : play.obstacleGoals) {
      goals[key].insert(goal.id);
      if (goal.Reached()) reached[key].insert(goal.id);
    }
  }
  std::vector<LevelSummary> out;
  for (auto& [key, s] : byLevel) {
    s.meanMoves /= std::max(s.plays, 1);
    // A goal reached in a single play is enough to keep it off this list. The set hands the ids
    // out in ascending order.
    for (int id : goals[key])
      if (!reached[key].count(id)) s.unreachedObstacleGoals.push_back(id);
    out.push_back(s);
  }
  return out;
}

// Makes one row per policy and band, leaving out levels with missing plays and bands where the
// policy has no level left.
std::vector<BandSummary> SummarizeBands(const std::vector<LevelSummary>& levels, const std::vector<Band>& bands) {
  std::vector<BandSummary> out;
  for (Policy policy : {Policy::Greedy, Policy::Random})
    for (const Band& band : bands) {
      BandSummary b{.band = band, .policy = policy};
      for (const LevelSummary& s : levels) {
        if (s.policy != policy || s.level < band.first || s.level > band.last || s.missing) continue;
        const double rate = s.WinRate();
        // The zero count lets the first level set the minimum, since the field starts at 0 and no
        // rate is below that. On a tie the earlier level stays.
        if (b.levels == 0 || rate < b.lowestLevelWinRate) {
          b.lowestLevelWinRate = rate;
          b.lowestLevel = s.level;
        }
        ++b.levels;
        b.plays += s.plays;
        b.wins += s.wins;
        b.noMergeLeft += s.noMergeLeft;
        b.guardPlays += s.guardPlays;
        // Weighs each level alike, unlike the band's WinRate, which pools plays. With 9 wins in 10
        // plays and 10 wins in 100, the mean is 50 % but the pooled rate about 17.3 %.
        b.meanLevelWinRate += rate;
      }
      if (b.levels == 0) continue;
      b.meanLevelWinRate /= b.levels;
      out.push_back(b);
    }
  return out;
}

namespace {

std::string Percent(double rate) { return fmt::format("{:.1f} %", 100 * rate); }

// "3, 7, 12 and 4 more" for a list of levels.
std::string Some(const std::vector<int>& levels) {
  // Lists up to twelve levels; fifteen end in "and 3 more". An empty list gives an empty string,
  // and Check then leaves out the colon.
  std::string out;
  const size_t shown = std::min<size_t>(levels.size(), 12);
  for (size_t i = 0; i < shown; ++i) out += (i ? ", " : "") + std::to_string(levels[i]);
  if (levels.size() > shown) out += fmt::format(" and {} more", levels.size() - shown);
  return out;
}

// "ok" is padded to the width of "FAIL" so that the texts line up.
std::string Check(bool ok, std::string_view what, std::string_view detail = {}) {
  return fmt::format("{} {}{}{}", ok ? "ok  " : "FAIL", what, detail.empty() ? "" : ": ", detail);
}

}  // namespace

// Makes one pass to sort levels into lists of offenders, then writes a line per check; an empty
// list means the check passes. Expects summaries ordered by level, as SummarizeLevels returns
// them.
std::vector<std::string> CalibrationChecks(const std::vector<LevelSummary>& levels) {
  std::vector<std::string> out;
  std::vector<int> missing, easyLow, low, stuckLevels, guarded, hung, unreached;
  int greedyPlays = 0, stuckPlays = 0;
  // Indexed by the policy's number; the check on late levels reads slot 0 as greedy, so the order
  // of Policy's values matters here.
  double lateSum[2] = {0, 0};
  int lateLevels[2] = {0, 0};
  bool anyGreedy = false, anyRandom = false;
  for (const LevelSummary& s : levels) {
    if (s.missing) {
      if (s.policy == Policy::Greedy || !anyGreedy) missing.push_back(s.level);
      continue;
    }
    const int p = static_cast<int>(s.policy);
    if (s.level > 30) {
      lateSum[p] += s.WinRate();
      ++lateLevels[p];
    }
    // Both policies' summaries of a level are neighbours, so comparing with the last entry keeps
    // the level from being listed twice.
    if (s.guardPlays && (guarded.empty() || guarded.back() != s.level)) guarded.push_back(s.level);
    if (s.hung && (hung.empty() || hung.back() != s.level)) hung.push_back(s.level);
    if (!s.unreachedObstacleGoals.empty() && (unreached.empty() || unreached.back() != s.level))
      unreached.push_back(s.level);
    if (s.policy == Policy::Random) {
      anyRandom = true;
      // Random play counts for guards, hangs and unreached goals above, but the limits below apply
      // to greedy alone.
      continue;
    }
    anyGreedy = true;
    greedyPlays += s.plays;
    stuckPlays += s.noMergeLeft;
    if (s.level <= 10 && s.WinRate() < 0.9) easyLow.push_back(s.level);
    if (s.WinRate() < 0.25) low.push_back(s.level);
    // Whole-number form of "more than 1 in 10": with 20 plays, 2 stuck ones pass (20 > 20 is
    // false) and 3 are listed (30 > 20).
    if (s.noMergeLeft * 10 > s.plays) stuckLevels.push_back(s.level);
  }
  // A level missing under both policies can have been added twice, so the list is sorted and made
  // unique.
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  if (!missing.empty()) out.push_back(Check(false, "levels missing from the table", Some(missing)));
  // A run with random play alone skips these checks instead of passing them on empty lists.
  if (anyGreedy) {
    out.push_back(Check(easyLow.empty(), "greedy wins each of levels 1-10 at least 90 %", Some(easyLow)));
    out.push_back(Check(low.empty(), "greedy wins every level at least 25 %", Some(low)));
    // Without a level after 30 there is no mean to judge, and the division would be by zero.
    if (lateLevels[0]) {
      const double mean = lateSum[0] / lateLevels[0];
      out.push_back(Check(mean >= 0.6 && mean <= 0.75, "greedy wins levels after 30 60 to 75 % on average",
                          fmt::format("{} over {} levels", Percent(mean), lateLevels[0])));
    }
    // Strictly fewer: 1 stuck play in 100 already fails, as 100 < 100 is false.
    out.push_back(Check(stuckPlays * 100 < greedyPlays, "fewer than 1 play in 100 meets a board with no merge left",
                        fmt::format("{} of {}", stuckPlays, greedyPlays)));
    out.push_back(Check(stuckLevels.empty(), "no level meets a board with no merge left in more than 1 play of 10",
                        Some(stuckLevels)));
  }
  if (anyGreedy && anyRandom) {
    // Over the levels both policies played; "clearly" taken as 10 points.
    double g = 0, r = 0;
    // Counts matched pairs, so both means cover the same levels and each level weighs alike. Means
    // of 65 % for greedy and 50 % for random pass, since 0.65 is at least 0.5 + 0.1.
    int n = 0;
    for (const LevelSummary& s : levels)
      if (s.policy == Policy::Greedy && !s.missing)
        for (const LevelSummary& t : levels)
          if (t.policy == Policy::Random && t.level == s.level) {
            g += s.WinRate();
            r += t.WinRate();
            ++n;
          }
    if (n)
      out.push_back(Check(g / n >= r / n + 0.1, "random does clearly worse than greedy",
                          fmt::format("{} against {}", Percent(r / n), Percent(g / n))));
  }
  // These last three checks are written whatever was played, so an empty run reports them as "ok".
  out.push_back(Check(guarded.empty(), "no level logs a guard message", Some(guarded)));
  out.push_back(Check(hung.empty(), "every move ends", Some(hung)));
  out.push_back(Check(unreached.empty(), "every obstacle goal is reached in some play", Some(unreached)));
  return out;
}

std::string FormatBands(const std::vector<BandSummary>& bands) {
  // The heading and the rows repeat the same column widths, so a change to one needs the same
  // change in the other.
  std::string out = fmt::format("{:<7} {:<10} {:>6} {:>6} {:>9} {:>13} {:>16} {:>9} {:>7}\n", "policy", "levels",
                                "count", "plays", "win rate", "mean by level", "lowest (level)", "no merge", "guard");
  for (const BandSummary& b : bands)
    out +=
        fmt::format("{:<7} {:<10} {:>6} {:>6} {:>9} {:>13} {:>16} {:>9} {:>7}\n", PolicyName(b.policy), b.band.Name(),
                    b.levels, b.plays, Percent(b.WinRate()), Percent(b.meanLevelWinRate),
                    fmt::format("{} ({})", Percent(b.lowestLevelWinRate), b.lowestLevel), b.noMergeLeft, b.guardPlays);
  return out;
}

namespace {

// PlayFromJsonLine reads these same keys and requires each of them, so a field added or renamed
// here must follow there, and lines saved earlier may then no longer load.
ordered_json PlayJson(const PlayResult& p) {
  // Starts as an array so that a play without goals writes [] and not null.
  ordered_json goals = ordered_json::array();
  for (const ObstacleGoal& g : p.obstacleGoals)
    goals.push_back({{"id", g.id}, {"target", g.target}, {"progress", g.progress}});
  return {{"level", p.level},
          {"seed", p.seed},
          {"policy", PolicyName(p.policy)},
          {"won", p.won},
          {"moves", p.moves},
          {"budget", p.budget},
          {"noMergeLeft", p.noMergeLeft},
          {"hung", p.hung},
          {"missingLevel", p.missingLevel},
          {"guards", p.guards},
          {"obstacleGoals", goals},
          {"gameSeconds", p.gameSeconds}};
}

}  // namespace

// dump without an indent adds no line breaks and escapes those inside texts, so one play stays on
// one line.
std::string PlayToJsonLine(const PlayResult& play) { return PlayJson(play).dump(); }

std::optional<PlayResult> PlayFromJsonLine(const std::string& line) {
  // With exceptions turned off, bad text such as a line cut short gives a discarded value, which
  // is not an object and so returns empty.
  const ordered_json j = ordered_json::parse(line, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  // A missing key or a value of the wrong kind throws here and also gives an empty result; a
  // half-filled play never gets out. Extra keys are ignored.
  try {
    PlayResult p;
    p.level = j.at("level").get<int>();
    p.seed = j.at("seed").get<uint64_t>();
    const std::optional<Policy> policy = PolicyByName(j.at("policy").get<std::string>());
    if (!policy) return std::nullopt;
    p.policy = *policy;
    p.won = j.at("won").get<bool>();
    p.moves = j.at("moves").get<int>();
    p.budget = j.at("budget").get<int>();
    p.noMergeLeft = j.at("noMergeLeft").get<bool>();
    p.hung = j.at("hung").get<bool>();
    p.missingLevel = j.at("missingLevel").get<bool>();
    p.guards = j.at("guards").get<std::vector<std::string>>();
    for (const auto& g : j.at("obstacleGoals"))
      p.obstacleGoals.push_back({g.at("id").get<int>(), g.at("target").get<int>(), g.at("progress").get<int>()});
    p.gameSeconds = j.at("gameSeconds").get<double>();
    return p;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::string RunToJson(const std::vector<PlayResult>& plays, const std::vector<LevelSummary>& levels,
                      const std::vector<BandSummary>& bands, const std::vector<std::string>& checks,
                      double playsPerSecond) {
  ordered_json run;
  run["playsPerSecond"] = playsPerSecond;
  ordered_json b = ordered_json::array();
  for (const BandSummary& s : bands)
    b.push_back({{"policy", PolicyName(s.policy)},
                 {"levels", s.band.Name()},
                 {"levelCount", s.levels},
                 {"plays", s.plays},
                 {"wins", s.wins},
                 {"winRate", s.WinRate()},
                 {"meanLevelWinRate", s.meanLevelWinRate},
                 {"lowestLevelWinRate", s.lowestLevelWinRate},
                 {"lowestLevel", s.lowestLevel},
                 {"noMergeLeft", s.noMergeLeft},
                 {"guardPlays", s.guardPlays}});
  run["bands"] = b;
  // Here `missing` is written as a yes or no, though the summary holds a count of plays; `hung`
  // stays a count.
  ordered_json l = ordered_json::array();
  for (const LevelSummary& s : levels)
    l.push_back({{"level", s.level},
                 {"policy", PolicyName(s.policy)},
                 {"plays", s.plays},
                 {"wins", s.wins},
                 {"winRate", s.WinRate()},
                 {"meanMoves", s.meanMoves},
                 {"budget", s.budget},
                 {"noMergeLeft", s.noMergeLeft},
                 {"hung", s.hung},
                 {"guardPlays", s.guardPlays},
                 {"missing", s.missing > 0},
                 {"unreachedObstacleGoals", s.unreachedObstacleGoals}});
  run["levels"] = l;
  run["checks"] = checks;
  ordered_json p = ordered_json::array();
  for (const PlayResult& play : plays) p.push_back(PlayJson(play));
  run["plays"] = p;
  // Indented by one space per level, so unlike PlayToJsonLine the result spans many lines.
  return run.dump(1);
}

}  // namespace levelbot
