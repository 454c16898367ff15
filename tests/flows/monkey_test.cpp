// The monkey: seeded random play through the finger's path. It presses what
// the screen offers, taps cells, taps, double-taps and drags anywhere,
// types, presses back, resizes the window, sends the Android side's
// messages, moves the wall clock and relaunches the game on its data
// folder, on a new profile (odd seeds) or an advanced one (even seeds), at
// the frame rate of a fast phone or of a slow one.
// After every step it checks that nothing was logged as an error, that the
// board was not busy and UI input not off for more than 30 s of game time,
// and, now and then and whenever one screen stays on top for long, that a
// bounded run of back and close presses leads back to the main menu or the
// board (back only on the dialogs that answer it). Crashes, leaks and undefined behaviour are the sanitizers' to find.
//
// Short by default; TUMBLECOMB_MONKEY_SEEDS ("N" for seeds 1 to N, or
// "A-B") and TUMBLECOMB_MONKEY_MINUTES (game minutes a seed) make it long.
// TUMBLECOMB_MONKEY_TRAIL=1 prints every step to stderr, for a crash;
// TUMBLECOMB_MONKEY_UNTIL (Unix seconds) ends a long run's seeds early, at
// that wall time, so that the run still quits and checks for leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "commands.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "game/layers/layer_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "session.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

constexpr double kLongestBusy = 30;      // game seconds the board may stay busy
constexpr double kLongestInputOff = 30;  // game seconds UI input may stay off
constexpr double kStaleTop = 90;         // game seconds on one screen before the way out is tried
constexpr int kEscapeRounds = 16;        // back or close presses allowed to reach home

std::vector<uint64_t> MonkeySeeds() {
  const char* text = std::getenv("TUMBLECOMB_MONKEY_SEEDS");
  uint64_t first = 1, last = 3;
  if (text && *text) {
    const std::string s(text);
    const size_t dash = s.find('-');
    if (dash == std::string::npos) last = std::stoull(s);
    else first = std::stoull(s.substr(0, dash)), last = std::stoull(s.substr(dash + 1));
  }
  std::vector<uint64_t> seeds;
  for (uint64_t seed = first; seed <= last; ++seed) seeds.push_back(seed);
  return seeds;
}

double MonkeyMinutes() {
  const char* text = std::getenv("TUMBLECOMB_MONKEY_MINUTES");
  return text && *text ? std::stod(text) : 1.5;
}

// The wall time a long run ends at; none by default.
std::optional<int64_t> Deadline() {
  const char* text = std::getenv("TUMBLECOMB_MONKEY_UNTIL");
  if (!text || !*text) return std::nullopt;
  return std::stoll(text);
}

bool Trail() {
  const char* text = std::getenv("TUMBLECOMB_MONKEY_TRAIL");
  return text && *text == '1';
}

class Monkey {
 public:
  Monkey(uint64_t seed, double minutes) : seed_(seed), rng_(seed * 7919 + 17), limit_(minutes * 60) {
    advanced_ = seed % 2 == 0;
    // A fast phone's frame rate, or a slow one's: 60, 30 or 20 frames a second.
    fps_ = std::array{60, 30, 20}[(seed / 2) % 3];
    // Somewhere in 2026 or 2027, so the seasonal boards come up now and then.
    launchMillis_ = (1767225600LL + Below(730) * 86400 + Below(86400)) * 1000;
  }

  // Plays until the game time is used up or a check fails; the failure,
  // with the steps that led to it, or "".
  std::string Run() {
    const auto deadline = Deadline();
    if (deadline && std::time(nullptr) >= *deadline) return "";
    Launch(true);
    while (failure_.empty() && played_ < limit_) {
      Step();
      if (deadline && std::time(nullptr) >= *deadline) break;
    }
    if (failure_.empty()) Escape("at the end");
    session_.reset();
    return failure_;
  }

  double Played() const { return played_; }
  // The screens that were on top and the most scene objects live at once,
  // for a look at how far it got.
  std::string Tops() const {
    std::string names = std::to_string(mostObjects_) + " objects at most, on";
    for (const std::string& name : tops_)
      if (!name.empty()) names += " " + name;
    return names;
  }

 private:
  // A whole number in [0, n).
  int64_t Below(int64_t n) { return std::uniform_int_distribution<int64_t>(0, n - 1)(rng_); }
  double Between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  bool Chance(double p) { return Between(0, 1) < p; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int64_t>(items.size())))];
  }

  void Launch(bool first) {
    if (session_) {
      const int64_t away = Below(2 * 86400);
      launchMillis_ = session_->Runner().Context().Time().UtcMillis() + away * 1000;
      session_.reset();
      trail_.push_back("(quit, and launch again " + std::to_string(away) + " s later)");
    }
    DriveOptions options;
    options.dataFolder = data_.Path();
    options.seed = seed_ * 1000 + launches_++;
    options.wallClockMillis = launchMillis_;
    options.logToStderr = false;
    options.draw = false;  // so the leak check applies
    options.size = size_;
    options.frameSeconds = 1.0 / fps_;
    if (first && advanced_) options.records = AdvancedRecords();
    auto opened = Session::Open(std::move(options));
    if (!opened.session) {
      Failed("the game did not start: " + opened.error);
      return;
    }
    session_ = std::move(opened.session);
    busySince_.reset();
    inputOffSince_.reset();
    topSince_ = played_;
    top_.clear();
    Do("wait " + std::to_string(Between(0.5, 3)));
  }

  // A returning player somewhere along the levels, with coins, boosters and
  // a win streak running.
  std::vector<std::pair<std::string, std::string>> AdvancedRecords() {
    const int64_t level = Chance(0.15) ? 1398 + Below(3) : 12 + Below(1380);
    const int64_t step = Below(4);
    return {{"IsFirstOpen", "0"},
            {"CurPlayLevel", std::to_string(level)},
            {"PassLevelCount", std::to_string(level - 1)},
            {"gold", std::to_string(Below(20000))},
            {"PropHammerCount", std::to_string(Below(12))},
            {"PropBombCount", std::to_string(Below(12))},
            {"PropLightBallCount", std::to_string(Below(12))},
            {"ratingLayer", Chance(0.7) ? "1" : "0"},
            {"WinStreakFirst", "1"},
            {"WinStreakRewardInfo",
             R"({"cur_group":0,"is_inited":true,"lst_claimed":[],"cur_step_idx":)" + std::to_string(step) +
                 R"(,"cur_win_count":)" + std::to_string(Below(3)) +
                 R"(,"last_pass_level_state":true,"last_pass_level_state_2":true,"isPupuped":true})"}};
  }

  // Runs one command, then the checks. The reply, which may say it failed:
  // the monkey's taps often miss.
  Reply Do(const std::string& line) {
    if (!session_ || !failure_.empty()) return Fail("stopped");
    if (line != "ui" && line != "state") {  // they run no frames
      trail_.push_back(line);
      if (trail_.size() > 40) trail_.pop_front();
    }
    if (Trail())
      std::fprintf(stderr, "monkey %llu %.1f: %s\n", static_cast<unsigned long long>(seed_), played_, line.c_str());
    const uint64_t before = session_->Runner().Context().Time().FrameCount();
    Reply reply;
    if (line.starts_with("wait ")) {
      // Frame by frame, so the watches see every frame.
      const int64_t frames = std::llround(std::stod(line.substr(5)) / session_->FrameSeconds());
      for (int64_t i = 0; i < frames && failure_.empty(); ++i) {
        session_->RunFrames(1);
        played_ += session_->FrameSeconds();
        Watch();
      }
      reply = Ok();
    } else {
      reply = commands_.Execute(*session_, line);
      played_ +=
          static_cast<double>(session_->Runner().Context().Time().FrameCount() - before) * session_->FrameSeconds();
      if (session_->Runner().Running()) Watch();
    }
    if (!session_->Runner().Running()) Failed("the game quit by itself");
    return reply;
  }

  // The checks of each frame.
  void Watch() {
    for (const LogEntry& entry : session_->TakeLog())
      if (entry.level == engine::LogLevel::Error) Failed("logged an error: " + entry.text);
    const bool busy = GameManager::Exists() && GameManager::Instance()->IsBusy();
    if (!busy) busySince_.reset();
    else if (!busySince_) busySince_ = played_;
    else if (played_ - *busySince_ > kLongestBusy) Failed("the board stayed busy for more than 30 s");
    engine::UiSystem* ui = engine::FindUi();
    const bool inputOn = ui && ui->CurrentEventSystem() != nullptr;
    if (inputOn) inputOffSince_.reset();
    else if (!inputOffSince_) inputOffSince_ = played_;
    else if (played_ - *inputOffSince_ > kLongestInputOff) Failed("UI input stayed off for more than 30 s");
    const std::string top = Top();
    if (top != top_) top_ = top, topSince_ = played_, tops_.insert(top);
    mostObjects_ = std::max(mostObjects_, session_->Runner().Context().Service<engine::World>().NodeCount());
  }

  void Failed(const std::string& what) {
    if (!failure_.empty()) return;
    failure_ = "seed " + std::to_string(seed_) + (advanced_ ? " (advanced, " : " (new, ") + std::to_string(fps_) +
               " fps), " + std::to_string(static_cast<int>(played_)) + " s of play, on " +
               (top_.empty() ? "nothing" : top_) + ": " + what + "\nthe last steps:";
    for (const std::string& line : trail_) failure_ += "\n  " + line;
  }

  static std::string Top() {
    engine::Node* top = LayerManager::TopmostLayer();
    return top ? top->Name() : std::string();
  }
  static bool AtHome(const std::string& top) { return top == "MainLayer" || top == "GameUILayer"; }

  // The paths of what a tap would reach and act on now.
  std::vector<std::string> Pressable() {
    std::vector<std::string> paths;
    const Reply ui = Do("ui");
    if (ui.value("ok", false))
      for (const Reply& object : ui["objects"])
        if (object["pressable"].get<bool>()) paths.push_back(object["path"]);
    return paths;
  }
  std::vector<std::pair<int, int>> Cells() {
    std::vector<std::pair<int, int>> cells;
    const Reply state = Do("state");
    if (state.value("ok", false) && state.contains("cells"))
      for (const Reply& cell : state["cells"]) cells.emplace_back(cell["col"], cell["row"]);
    return cells;
  }

  void Step() {
    const bool board = top_ == "GameUILayer" && GameManager::Exists();
    const double roll = Between(0, 1);
    const int w = size_.x, h = size_.y;
    if (board && roll < 0.5) {
      const auto cells = Cells();
      if (!cells.empty()) {
        const auto [col, row] = Pick(cells);
        Do("cell " + std::to_string(col) + " " + std::to_string(row));
      }
    } else if (roll < (board ? 0.75 : 0.6)) {
      const auto paths = Pressable();
      if (!paths.empty()) Do("press " + Pick(paths));
    } else if (roll < 0.66) {
      Do("touch " + std::to_string(Below(w)) + " " + std::to_string(Below(h)));
    } else if (roll < 0.71) {
      // A double tap, mostly on a button: the second often lands mid-animation.
      const auto paths = Pressable();
      const std::string tap = !paths.empty() && Chance(0.8)
                                  ? "press " + Pick(paths)
                                  : "touch " + std::to_string(Below(w)) + " " + std::to_string(Below(h));
      Do(tap);
      if (Chance(0.5)) Do("wait " + std::to_string(Below(8) / 60.0));
      Do(tap);
      if (Chance(0.2)) Do("back");
    } else if (roll < 0.75) {
      Do("drag " + std::to_string(Below(w)) + " " + std::to_string(Below(h)) + " " + std::to_string(Below(w)) + " " +
         std::to_string(Below(h)));
    } else if (roll < 0.82) {
      Do("back");
      if (Chance(0.2)) Do("back");
    } else if (roll < 0.84) {
      static const std::vector<std::string> texts = {"a",     "Bee",        "héllo wörld",        "名字",    "🐝🍯",
                                                     "x y z", "0123456789", std::string(80, 'w'), "\t<>&\"'"};
      Do("type " + Pick(texts));
    } else if (roll < 0.86) {
      ShiftClock();
    } else if (roll < 0.89) {
      Message();
    } else if (roll < 0.9) {
      static const std::vector<glm::ivec2> sizes = {{720, 1280}, {1080, 1920}, {540, 960}, {720, 1600},
                                                    {600, 800},  {1280, 720},  {360, 640}, {1440, 3040}};
      size_ = Pick(sizes);
      Do("resize " + std::to_string(size_.x) + "x" + std::to_string(size_.y));
    } else if (roll < 0.904) {
      Launch(false);
    } else if (roll < 0.91) {
      Escape("now and then");
    } else {
      Do("wait " + std::to_string(Chance(0.1) ? Between(3, 30) : Between(0.3, 3)));
    }
    // A person's pace: about a step a second.
    if (failure_.empty() && Chance(0.8)) Do("wait " + std::to_string(Between(0.1, 1.5)));
    if (failure_.empty() && !AtHome(top_) && played_ - topSince_ > kStaleTop) Escape("after a long time on it");
  }

  void ShiftClock() {
    const double roll = Between(0, 1);
    int64_t seconds = roll < 0.4 ? 10 + Below(600) : roll < 0.7 ? 3600 * (1 + Below(23)) : 86400 * (1 + Below(8));
    if (Chance(0.25)) seconds = -seconds / 4 - 1;
    Do("clock " + std::to_string(seconds));
  }

  void Message() {
    static const std::vector<std::string> messages = {"InitLauncher",
                                                      "OnActivityPause",
                                                      "OnActivityResume",
                                                      "OnActivityStop",
                                                      "OnActivityStart",
                                                      "BannerLoaded",
                                                      "VideoAdClose 1",
                                                      "VideoAdClose 0",
                                                      "VideoAdClose",
                                                      "FullAdClose x",
                                                      "OnFetchFirebaseRemoteConfig",
                                                      "OnActivityDestroy",
                                                      "NoSuchMessage hi"};
    static const std::vector<std::string> hosts = {"host ads reward", "host ads skip", "host ads none",
                                                   "host online 0",   "host online 1", "host level_end 1",
                                                   "host level_end 0"};
    if (Chance(0.3)) Do(Pick(hosts));
    else Do("message " + Pick(messages));
  }

  // From whatever is on top, back (on the five dialogs that answer it) or a
  // close or claim button must lead to the main menu or the board within a
  // bounded number of presses. A dialog that answers back and that its close
  // button closes must close on back too.
  void Escape(const std::string& when) {
    for (int round = 0; round < kEscapeRounds && failure_.empty(); ++round) {
      const std::string top = Top();
      if (AtHome(top)) return;
      if (top.empty()) {
        Do("wait 1");
        continue;
      }
      const bool answersBack = AnswersBack(top);
      if (answersBack && BackLeaves(top)) continue;
      std::string way;
      bool closes = false, listOpen = false;
      for (const std::string& path : Pressable()) {
        listOpen = listOpen || path.find("/Dropdown List/") != std::string::npos;
        std::string name = path.substr(path.rfind('/') + 1);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool close = name.find("close") != std::string::npos;
        if (path.starts_with(top + "/") && (close || name.find("claim") != std::string::npos || name == "btn_ok"))
          way = path, closes = close;
      }
      if (way.empty() && listOpen) {
        // An open drop-down list covers its dialog: a tap beside it closes it.
        Do("touch 4 " + std::to_string(size_.y - 4));
        Do("wait 1");
        continue;
      }
      if (!way.empty()) Do("press " + way);
      // Nothing to press yet (a dialog that holds input while it animates): a longer wait.
      Do(way.empty() ? "wait 3" : "wait 1.5");
      if (answersBack && closes && Top() != top) Failed("back does nothing on " + top + ", which " + way + " closes");
    }
    if (failure_.empty() && !AtHome(Top()))
      Failed("no way back from " + Top() + " (tried " + when + ") by back or its close button");
    topSince_ = played_;
  }
  // The dialogs the back key closes; every other layer ignores it.
  static bool AnswersBack(const std::string& top) {
    static const std::set<std::string> dialogs = {"LevelSuccessLayer", "LevelFailLayer", "RetryConfirmLayer",
                                                  "SetLayer", "SpinWheelLayer"};
    return dialogs.contains(top);
  }
  // A dialog may ignore back for a while on purpose (the wheel does while it
  // turns and its coins fly), so back is tried for up to ten seconds.
  bool BackLeaves(const std::string& top) {
    for (int tries = 0; tries < 10 && failure_.empty(); ++tries) {
      Do("back");
      Do("wait 1");
      if (Top() != top) return true;
    }
    return false;
  }

  uint64_t seed_;
  std::mt19937_64 rng_;
  double limit_;
  bool advanced_ = false;
  int fps_ = 60;
  int64_t launchMillis_ = 0;
  int launches_ = 0;
  glm::ivec2 size_{720, 1280};
  engine::test::TempFolder data_;
  std::unique_ptr<Session> session_;
  Commands commands_ = MakeCommands();
  double played_ = 0;  // game seconds, over every launch
  std::optional<double> busySince_, inputOffSince_;
  std::string top_;
  double topSince_ = 0;
  std::set<std::string> tops_;
  size_t mostObjects_ = 0;  // live scene objects at most
  std::deque<std::string> trail_;
  std::string failure_;
};

class MonkeyPlay : public testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyPlay, NeverCrashesLogsAnErrorHangsOrStrandsThePlayer) {
  Monkey monkey(GetParam(), MonkeyMinutes());
  const std::string failure = monkey.Run();
  EXPECT_EQ(failure, "");
  std::printf("monkey seed %llu: %.0f s of play, %s\n", static_cast<unsigned long long>(GetParam()), monkey.Played(),
              monkey.Tops().c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlay, testing::ValuesIn(MonkeySeeds()),
                         [](const testing::TestParamInfo<uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace drive
