// build/levelbot: plays levels through the real level controller, headless
// and as fast as it runs, with the greedy and the random policy, and tells
// the win rates by band of levels and the calibration checks. See
// levelbot --help.
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <tuple>

#include <fmt/format.h>

#include "bot_report.h"
#include "engine/core/context.h"
#include "engine/storage/assets_root.h"
#include "engine/storage/file_system.h"
#include "level_bot.h"

namespace fs = std::filesystem;
using namespace levelbot;

namespace {

// "1-10,31,40-45" → the levels; empty on a malformed list.
std::optional<std::set<int>> ParseLevels(const std::string& text) {
  // A set drops duplicates and sorts: "5,1-3,2" gives 1, 2, 3, 5.
  std::set<int> levels;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    int first = 0, last = 0;
    char dash = 0;
    std::stringstream p(part);
    // Also catches an empty part, as in "1,,3", where there is no number to read.
    if (!(p >> first)) return std::nullopt;
    last = first;
    // For a plain "7" there is no dash to read, so the rest of the condition is skipped and `last`
    // stays 7. "4-" fails for want of a second number.
    if (p >> dash && (dash != '-' || !(p >> last))) return std::nullopt;
    // Turns down level 0 and reversed ranges such as "10-4".
    if (first < 1 || last < first) return std::nullopt;
    for (int l = first; l <= last; ++l) levels.insert(l);
  }
  return levels;
}

struct Task {
  int level;
  uint64_t seed;
  Policy policy;
};

// Runs the tasks whose index is `worker` modulo `jobs`, one JSON line each
// into `out`; worker 0 tells the progress of its share.
void Work(const std::vector<Task>& tasks, int worker, int jobs, const PlayOptions& options, const fs::path& out) {
  std::ofstream file(out);
  // The number of tasks this worker gets, rounded up. For 10 tasks and 4 jobs, worker 0 has (10 +
  // 3 - 0) / 4 = 3, indexes 0, 4 and 8; worker 3 has 10 / 4 = 2, indexes 3 and 7.
  const size_t share = (tasks.size() + size_t(jobs) - 1 - size_t(worker)) / size_t(jobs);
  size_t done = 0;
  for (size_t i = size_t(worker); i < tasks.size(); i += size_t(jobs)) {
    file << PlayToJsonLine(PlayLevel(options, tasks[i].level, tasks[i].seed, tasks[i].policy)) << '\n';
    ++done;
    // The lower bound of 100 also keeps share / 20 from being zero in the modulo. A share of 250
    // reports every 12 plays: 4 %, 9 % and so on.
    if (worker == 0 && share >= 100 && done % (share / 20) == 0)
      std::cerr << fmt::format("levelbot: {} %\n", done * 100 / share) << std::flush;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays levels through the real level controller, headless, and tells how they went."};
  std::string assets = LEVELBOT_SOURCE_ASSETS, levelsText, policyText = "both", jsonOut;
  int seeds = 20, jobs = 4;
  uint64_t firstSeed = 1;
  PlayOptions options;
  app.add_option("--assets", assets,
                 "the folder holding datas/ and BoardConfig/ (default: the source tree's); the rest comes from the "
                 "build's assets beside the program");
  app.add_option("--levels", levelsText, "levels to play, as 1-10,31,40-45 (default: every row of the table)");
  app.add_option("--seeds", seeds, "plays of each level and policy")->check(CLI::PositiveNumber);
  app.add_option("--first-seed", firstSeed, "the first seed; the others follow it");
  app.add_option("--policy", policyText, "greedy, random or both")->check(CLI::IsMember({"greedy", "random", "both"}));
  app.add_option("--jobs", jobs, "processes playing side by side")->check(CLI::Range(1, 64));
  app.add_option("--json", jsonOut, "write the run (bands, levels, checks and every play) to this file");
  app.add_option("--frame", options.frameSeconds, "seconds of game time a frame")->check(CLI::Range(0.001, 0.1));
  CLI11_PARSE(app, argc, argv);
  // Every play reads its tables afresh: play from a copy, so that a table
  // rewritten meanwhile can't mix two versions into one run.
  const fs::path snapshot = fs::temp_directory_path() / fmt::format("levelbot_{}_assets", ::getpid());
  // Deletes the copy on every return from main, error paths included. It is set up before copying
  // starts, so a half-made copy goes too. The error_code overload keeps the destructor from
  // throwing.
  struct RemoveSnapshot {
    fs::path folder;
    ~RemoveSnapshot() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } removeSnapshot{snapshot};
  for (const char* folder : {"datas", "BoardConfig"}) {
    std::error_code error;
    fs::create_directories(snapshot, error);
    // Skipped when the folder couldn't be made, so the message below reports that first error.
    if (!error) fs::copy(fs::path(assets) / folder, snapshot / folder, fs::copy_options::recursive, error);
    if (error) {
      std::cerr << fmt::format("levelbot: can't copy {}: {}\n", (fs::path(assets) / folder).string(), error.message());
      return 2;
    }
  }
  options.assets = snapshot;
  if (auto exe = engine::ExecutableFolder()) {
    // engine::Files() needs a Context. This one ends with the block, before LevelIds makes its
    // own. If no folder is found, builtAssets stays empty and the snapshot is the single source.
    engine::Context files;
    if (auto built = engine::FindAssetsRoot(engine::Files(), *exe)) options.builtAssets = *built;
  }

  const std::vector<int> table = LevelIds(options);
  if (table.empty()) {
    std::cerr << fmt::format("levelbot: no level table under {}\n", assets);
    return 2;
  }
  std::set<int> levels(table.begin(), table.end());
  if (!levelsText.empty()) {
    const std::optional<std::set<int>> asked = ParseLevels(levelsText);
    if (!asked) {
      std::cerr << fmt::format("levelbot: --levels {}: expected a list like 1-10,31,40-45\n", levelsText);
      return 2;
    }
    // Replaces the table's levels without checking against them. A level that has no row still
    // becomes a task, and PlayLevel returns it marked missingLevel.
    levels = *asked;
  }
  std::vector<Policy> policies;
  // Each test rules out the other policy's name, so "both" passes the two of them.
  if (policyText != "random") policies.push_back(Policy::Greedy);
  if (policyText != "greedy") policies.push_back(Policy::Random);

  // Both policies get the same seeds, which lets them be compared on the same first boards. Two
  // levels, two policies and 20 seeds make 80 tasks.
  std::vector<Task> tasks;
  for (int level : levels)
    for (Policy policy : policies)
      for (int s = 0; s < seeds; ++s) tasks.push_back({level, firstSeed + uint64_t(s), policy});
  // More workers than tasks would leave some idle. The floor of 1 keeps Work from dividing by
  // zero.
  jobs = std::max(1, std::min<int>(jobs, int(tasks.size())));

  // Worker processes: the engine's context is one per process.
  const auto start = std::chrono::steady_clock::now();
  std::vector<fs::path> parts;
  std::vector<pid_t> workers;
  // Text still in the buffer would be copied into every child by fork and could be printed twice.
  std::cout.flush();
  for (int w = 0; w < jobs; ++w) {
    // The name is built before the fork, so it carries the parent's process id and both sides hold
    // the same path: the child writes to it, the parent reads it back.
    parts.push_back(fs::temp_directory_path() / fmt::format("levelbot_{}_{}.jsonl", ::getpid(), w));
    const pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("levelbot: fork");
      return 2;
    }
    if (pid == 0) {
      Work(tasks, w, jobs, options, parts.back());
      // Leaves without running main's destructors. A normal return would run removeSnapshot in the
      // child and delete the tables the other workers are still reading. The output file is
      // already closed, as Work has returned.
      std::_Exit(0);
    }
    workers.push_back(pid);
  }
  bool workersFailed = false;
  for (pid_t pid : workers) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A worker ended by a signal has no exit status, so WIFEXITED is asked first. The loop goes on
    // after a failure so that every worker is waited for.
    workersFailed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<PlayResult> plays;
  for (const fs::path& part : parts) {
    std::ifstream in(part);
    // Lines that don't parse are dropped here, and the count check below then notices the missing
    // plays.
    for (std::string line; std::getline(in, line);)
      if (auto play = PlayFromJsonLine(line)) plays.push_back(std::move(*play));
    std::error_code ignored;
    fs::remove(part, ignored);
  }
  // Plays arrive grouped by worker, which depends on --jobs. Level, policy and seed together are
  // unique to a play, so the sorted order is the same for any number of processes.
  std::sort(plays.begin(), plays.end(), [](const PlayResult& a, const PlayResult& b) {
    return std::tuple(a.level, a.policy, a.seed) < std::tuple(b.level, b.policy, b.seed);
  });
  if (workersFailed || plays.size() != tasks.size()) {
    std::cerr << fmt::format("levelbot: {} of {} plays came back\n", plays.size(), tasks.size());
    return 2;
  }

  double gameSeconds = 0;
  for (const PlayResult& p : plays) gameSeconds += p.gameSeconds;
  // The tiny floor avoids dividing by zero if the clock shows no time passed.
  const double playsPerSecond = double(plays.size()) / std::max(seconds, 1e-9);
  const std::vector<LevelSummary> summaries = SummarizeLevels(plays);
  const std::vector<BandSummary> bands = SummarizeBands(summaries, BandsFor({levels.begin(), levels.end()}));
  const std::vector<std::string> checks = CalibrationChecks(summaries);
  // The last figure is per process: 6000 s of game time in 10 s on 4 processes is 6000 / 40 = 150
  // times real time.
  std::cout << fmt::format("{} plays in {:.1f} s on {} processes: {:.1f} plays a second, {:.0f} times real time each\n",
                           plays.size(), seconds, jobs, playsPerSecond, gameSeconds / std::max(seconds * jobs, 1e-9));
  std::cout << FormatBands(bands);
  for (const std::string& check : checks) std::cout << check << '\n';
  if (!jsonOut.empty()) {
    std::ofstream out(jsonOut);
    out << RunToJson(plays, summaries, bands, checks, playsPerSecond) << '\n';
    // A file that couldn't be opened leaves the stream failed and the write does nothing, so this
    // one test covers opening as well.
    if (!out) {
      std::cerr << fmt::format("levelbot: can't write {}\n", jsonOut);
      return 2;
    }
  }
  return 0;
}
