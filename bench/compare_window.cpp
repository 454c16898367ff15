// The game's window beside a bare one (bare_window), in one run, on the
// display in DISPLAY (a real one or Xvfb). Each program is started --runs
// times, in turn, and measured from outside:
//   first picture  from the fork to its first frame shown (both print it);
//   peak memory    VmHWM once it has been at rest;
//   rest CPU       utime + stime over --rest seconds, as a share of one core.
// The game starts in a level (a fresh data folder whose first open lands in
// one). Then the driver plays --levels levels in one process, drawing at
// 720x1280: each starts from the main menu at rest (what it opens on a
// return home closed with the back key), pressing again while no level
// comes, fails through the developer panel and goes home; a loop that
// reaches no level is counted as missed. The run reports the driver's
// resident memory in each level and the longest update while a level starts
// and while a dialog opens (the fail dialog). Prints the figures and the
// ratios game/bare.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

struct Child {
  pid_t pid = -1;
  int out = -1;  // its stdout
  int in = -1;   // its stdin, when asked for
  std::string pending;
};

// Starts argv[0] with the given extra environment; stderr goes to `log`.
Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log,
            bool withInput) {
  int out[2], in[2] = {-1, -1};
  if (pipe(out) != 0 || (withInput && pipe(in) != 0)) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    if (withInput) dup2(in[0], STDIN_FILENO);
    else dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    dup2(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644), STDERR_FILENO);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  if (withInput) close(in[0]);
  return {pid, out[0], withInput ? in[1] : -1, {}};
}

// The child's next line of output, or none after `timeout` seconds or at
// its end.
std::optional<std::string> ReadLine(Child& child, double timeout) {
  const double until = MonotonicSeconds() + timeout;
  for (;;) {
    if (size_t eol = child.pending.find('\n'); eol != std::string::npos) {
      std::string line = child.pending.substr(0, eol);
      child.pending.erase(0, eol + 1);
      return line;
    }
    const double left = until - MonotonicSeconds();
    if (left <= 0) return std::nullopt;
    pollfd p{child.out, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    char buffer[65536];
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    child.pending.append(buffer, static_cast<size_t>(n));
  }
}

void Stop(Child& child) {
  if (child.pid <= 0) return;
  if (child.in >= 0) close(child.in);
  kill(child.pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(child.pid, nullptr, WNOHANG) == child.pid) {
      child.pid = -1;
      break;
    }
    Sleep(0.05);
  }
  if (child.pid > 0) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
  }
  close(child.out);
  child.pid = -1;
}

// utime + stime of every thread of the process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::vector<std::string> fields;
  for (std::string f; rest >> f;) fields.push_back(f);
  if (fields.size() < 13) return 0;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return (std::stod(fields[11]) + std::stod(fields[12])) / ticks;  // fields 14 and 15 of stat
}

// A "Vm...:" line of /proc/PID/status, in MiB.
double StatusMiB(pid_t pid, const std::string& key) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(file, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}

struct WindowRun {
  double firstPicture = 0;  // s
  double peakMiB = 0;
  double restCpu = 0;  // share of one core
};

std::optional<WindowRun> MeasureWindow(const std::vector<std::string>& argv, const fs::path& log, double settle,
                                       double rest) {
  const double started = MonotonicSeconds();
  Child child = Spawn(argv, {"TUMBLECOMB_REPORT_FIRST_FRAME=1", "SDL_AUDIODRIVER=dummy"}, log, false);
  if (child.pid <= 0) return std::nullopt;
  WindowRun run;
  std::optional<std::string> line;
  while ((line = ReadLine(child, 60)) && line->rfind("first-frame ", 0) != 0) {
  }
  if (!line) {
    Stop(child);
    return std::nullopt;
  }
  run.firstPicture = std::stod(line->substr(12)) - started;
  Sleep(settle);
  const double cpu0 = CpuSeconds(child.pid), wall0 = MonotonicSeconds();
  Sleep(rest);
  run.restCpu = (CpuSeconds(child.pid) - cpu0) / (MonotonicSeconds() - wall0);
  run.peakMiB = StatusMiB(child.pid, "VmHWM:");
  Stop(child);
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One command to the driver and its answer.
Json Ask(Child& drive, const std::string& command) {
  const std::string line = command + "\n";
  if (write(drive.in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return Json();
  std::optional<std::string> reply = ReadLine(drive, 300);
  if (!reply) return Json();
  return Json::parse(*reply, nullptr, false);
}

struct LevelsRun {
  std::vector<double> rssMiB;  // in each level, at rest
  std::vector<double> levelStartMs, dialogMs;
  std::vector<int> levels;
  std::vector<bool> guided;  // the level start opened a guide dialog
  std::vector<bool> video;   // that guide plays a video
  int missed = 0;            // loops that reached no level, even after retries
  double peakMiB = 0;
};

bool OnlyLayers(const Json& state, std::initializer_list<std::string_view> allowed) {
  const Json layers = state.value("layers", Json::array());
  return std::all_of(layers.begin(), layers.end(), [&](const Json& l) {
    return l.is_string() && std::find(allowed.begin(), allowed.end(), l.get<std::string>()) != allowed.end();
  });
}

bool HasLayer(const Json& state, std::string_view name) {
  const Json layers = state.value("layers", Json::array());
  return std::any_of(layers.begin(), layers.end(), [&](const Json& l) { return l == name; });
}

std::optional<LevelsRun> MeasureLevels(const fs::path& build, const fs::path& log, int levels) {
  Child drive = Spawn({(build / "drive").string(), "--size", "720x1280", "--developer", "--seed", "1", "--time",
                       "2026-12-29T12:00:00Z", "--record", "IsFirstOpen=0", "--record", "CurPlayLevel=1"},
                      {"SDL_AUDIODRIVER=dummy"}, log, true);
  if (drive.pid <= 0) return std::nullopt;
  LevelsRun run;
  const std::string panel = "drag 100 20 500 20\nwait 0.5";  // the developer panel's swipe
  auto Do = [&](const std::string& script) {
    Json last;
    std::istringstream lines(script);
    for (std::string command; std::getline(lines, command);) last = Ask(drive, command);
    return last;
  };
  auto Longest = [&]() { return Ask(drive, "frames").value("longest_update_ms", 0.0); };
  // The main menu at rest, taking input: on a return home it may open a
  // dialog of its own (a rating, the win streak), which the back key closes
  // once it has opened. False when it stays covered.
  auto ReachMenu = [&]() {
    for (int tries = 0; tries < 30; ++tries) {
      const Json state = Do("state");
      const bool input = state.value("input", false);
      if (!state.contains("level") && input && OnlyLayers(state, {"MainLayer", "text_fps"})) return true;
      Do(input && !OnlyLayers(state, {"MainLayer", "text_fps"}) ? "back\nwait 1" : "wait 0.5");
    }
    return false;
  };
  // The next level from the menu, pressed again while no level comes.
  auto StartNextLevel = [&]() {
    for (int tries = 0; tries < 3; ++tries) {
      if (!ReachMenu()) continue;
      if (!Do(panel + "\npress btn_next_level").value("ok", false)) continue;
      for (int waited = 0; waited < 10; ++waited)
        if (Do("wait 0.5\nstate").contains("level")) return true;
    }
    return false;
  };
  Do("wait 3");
  for (int i = 0; i < levels; ++i) {
    Longest();
    // The next level, from the main menu: a whole level start.
    const bool started = StartNextLevel();
    Do("wait 3");
    const double startMs = Longest();
    Json state = Do("state");
    if (!started || !state.contains("level")) {
      ++run.missed;
      ReachMenu();
      continue;
    }
    run.levelStartMs.push_back(startMs);
    // A guide dialog the level may open closes with the back key.
    run.guided.push_back(!OnlyLayers(state, {"GameUILayer", "text_fps"}));
    run.video.push_back(HasLayer(state, "SpecialBlockGuideLayer"));
    for (int tries = 0; tries < 5 && !OnlyLayers(state, {"GameUILayer", "text_fps"}); ++tries)
      state = Do("back\nwait 1\nstate");
    run.levels.push_back(state.value("level", 0));
    run.rssMiB.push_back(StatusMiB(drive.pid, "VmRSS:"));
    Do(panel);
    Longest();
    Do("press btn_fail\nwait 2");
    run.dialogMs.push_back(Longest());
    if (!HasLayer(Do("state"), "LevelFailLayer")) ++run.missed;
    Do("press LevelFailLayer/btn_home\nwait 3");
    ReachMenu();
  }
  run.peakMiB = StatusMiB(drive.pid, "VmHWM:");
  Stop(drive);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The game's window beside a bare SDL2 and OpenGL ES one, in one run.", "tumblecomb_compare"};
  int runs = 3, levels = 200;
  double rest = 10, settle = 4;
  std::string buildDir = fs::path(argv[0]).parent_path().parent_path().string();
  app.add_option("--runs", runs, "Starts of each program")->check(CLI::PositiveNumber);
  app.add_option("--rest", rest, "Seconds of CPU time measured at rest")->check(CLI::PositiveNumber);
  app.add_option("--settle", settle, "Seconds after the first picture before the rest begins");
  app.add_option("--levels", levels, "Levels the driver plays for memory and update times (0: none)");
  app.add_option("--build", buildDir, "The build folder (default: the one this program is in)");
  CLI11_PARSE(app, argc, argv);
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "tumblecomb_compare: no DISPLAY; run it under a display, e.g. xvfb-run\n");
    return 1;
  }
  const fs::path build = fs::absolute(buildDir);
  std::string folderPattern = (fs::temp_directory_path() / "tumblecomb-compare-XXXXXX").string();
  if (!mkdtemp(folderPattern.data())) return 1;
  const fs::path work = folderPattern;
  const fs::path log = work / "stderr.log";

  // A data folder whose first open lands in level 2, which opens no guide.
  const fs::path seed = work / "seed";
  {
    Child prepare =
        Spawn({(build / "drive").string(), "--no-draw", "--data-dir", seed.string(), "--record", "CurPlayLevel=2"}, {},
              log, false);
    waitpid(prepare.pid, nullptr, 0);
    close(prepare.out);
  }

  std::vector<double> bareFirst, barePeak, bareCpu, gameFirst, gamePeak, gameCpu;
  for (int i = 0; i < runs; ++i) {
    auto bare = MeasureWindow({(build / "bench" / "bare_window").string()}, log, settle, rest);
    const fs::path data = work / ("data" + std::to_string(i));
    fs::copy(seed, data, fs::copy_options::recursive);
    auto game = MeasureWindow({(build / "tumblecomb").string(), "--data-dir", data.string()}, log, settle, rest);
    if (!bare || !game) {
      std::fprintf(stderr, "tumblecomb_compare: a window showed no frame; see %s\n", log.c_str());
      return 1;
    }
    std::printf("run %d  bare: %.3f s  %.1f MiB  %.2f%% CPU   game: %.3f s  %.1f MiB  %.2f%% CPU\n", i + 1,
                bare->firstPicture, bare->peakMiB, bare->restCpu * 100, game->firstPicture, game->peakMiB,
                game->restCpu * 100);
    std::fflush(stdout);
    bareFirst.push_back(bare->firstPicture), barePeak.push_back(bare->peakMiB), bareCpu.push_back(bare->restCpu);
    gameFirst.push_back(game->firstPicture), gamePeak.push_back(game->peakMiB), gameCpu.push_back(game->restCpu);
  }
  const double bf = Median(bareFirst), bp = Median(barePeak), bc = Median(bareCpu);
  const double gf = Median(gameFirst), gp = Median(gamePeak), gc = Median(gameCpu);
  std::printf("\nmedian of %d          bare       game      game/bare\n", runs);
  std::printf("first picture      %7.3f s  %7.3f s   %6.2f\n", bf, gf, gf / bf);
  std::printf("peak memory        %7.1f MiB %6.1f MiB %6.2f\n", bp, gp, gp / bp);
  std::printf("CPU at rest        %7.2f %%  %7.2f %%   %6.3f\n", bc * 100, gc * 100, gc / bc);
  std::fflush(stdout);

  if (levels > 0) {
    auto played = MeasureLevels(build, log, levels);
    if (!played || played->rssMiB.empty()) {
      std::fprintf(stderr, "tumblecomb_compare: the driver's run failed; see %s\n", log.c_str());
      return 1;
    }
    const auto& rss = played->rssMiB;
    const size_t n = rss.size();
    auto At = [&](size_t level) { return rss[std::min(level, n) - 1]; };
    std::printf("\n%zu levels in the driver (levels %d to %d, %d loops missed), resident MiB:\n", n,
                played->levels.front(), played->levels.back(), played->missed);
    for (size_t level : {size_t(1), size_t(10), size_t(50), size_t(100), size_t(150), n})
      if (level < n || level == n)
        std::printf("  %-4zu (level %d) %.1f\n", level, played->levels[std::min(level, n) - 1], At(level));
    const size_t warmFrom = std::min<size_t>(10, n) - 1;
    const auto [low, high] = std::minmax_element(rss.begin() + static_cast<long>(warmFrom), rss.end());
    std::printf(
        "  from the 10th level on: %.1f to %.1f MiB, the last %+.1f MiB from the 10th; peak %.1f MiB "
        "(%.2f of bare)\n",
        *low, *high, rss.back() - rss[warmFrom], played->peakMiB, played->peakMiB / bp);
    auto Worst = [](const std::vector<double>& v, size_t skip) {
      return v.size() > skip ? *std::max_element(v.begin() + static_cast<long>(skip), v.end()) : 0.0;
    };
    std::printf("longest update, ms: level start %.1f (first) %.1f (later); dialog %.1f (first) %.1f (later)\n",
                played->levelStartMs.front(), Worst(played->levelStartMs, 1), played->dialogMs.front(),
                Worst(played->dialogMs, 1));
    // Set aside, as one-off loads: the first level start (the first text
    // needing a fallback font, the panel's notice) and the first level start
    // that opens a video guide (the video decoder's first load).
    std::vector<double> counted;
    const auto firstGuide = std::find(played->video.begin(), played->video.end(), true) - played->video.begin();
    for (size_t i = 1; i < n; ++i)
      if (static_cast<long>(i) != firstGuide) counted.push_back(played->levelStartMs[i]);
    std::printf("longest update without the first loads, ms: level start %.1f; dialog %.1f\n",
                counted.empty() ? 0.0 : *std::max_element(counted.begin(), counted.end()),
                *std::max_element(played->dialogMs.begin(), played->dialogMs.end()));
    std::printf("updates over 8 ms:");
    for (size_t i = 0; i < n; ++i) {
      if (played->levelStartMs[i] > 8)
        std::printf(" start of %d%s %.1f;", played->levels[i],
                    played->video[i]    ? " (video guide)"
                    : played->guided[i] ? " (guide)"
                                        : "",
                    played->levelStartMs[i]);
      if (played->dialogMs[i] > 8) std::printf(" dialog in %d %.1f;", played->levels[i], played->dialogMs[i]);
    }
    std::printf("\n");
    std::printf("median update, ms: level start %.1f; dialog %.1f\n", Median(played->levelStartMs),
                Median(played->dialogMs));
  }
  fs::remove_all(work);
  return 0;
}
