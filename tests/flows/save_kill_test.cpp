// A kill at any moment leaves a state that the game had really reached. The
// real driver plays tiny levels on one data folder, winning and buying and
// using hammers with coins, and is killed with SIGKILL at seeded moments,
// most of them while a save is on its way to the disk; then it is launched
// again on the same folder. What it reads back must be whole (a win's coins
// with its level and its pass, a hammer's price with the hammer, a used
// hammer with its count), no older than what the killed run had read at its
// own start, and at most one step past the last state it reported.
//
// 20 kills by default; 200 with TUMBLECOMB_LONG=1. TUMBLECOMB_SEED picks
// other moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "tiny_levels.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kWinGold = 10;      // the coins of a win
constexpr int kHammerPrice = 37;  // set in the overridden config table
constexpr int kFirstLevel = 20;   // past every unlock notice

bool Long() {
  const char* value = std::getenv("TUMBLECOMB_LONG");
  return value && *value && std::string(value) != "0";
}

uint32_t Seed() {
  const char* value = std::getenv("TUMBLECOMB_SEED");
  return value && *value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : 20261229u;
}

// The driver as a process of its own: commands go to its standard input, one
// JSON line a reply comes back, its standard error goes to a file.
class Driver {
 public:
  Driver(const std::vector<std::string>& args, const fs::path& errors) {
    std::vector<char*> argv;
    std::vector<std::string> all{TUMBLECOMB_DRIVE};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A socket, not a pipe, for the commands: a send to a killed driver then
    // fails instead of raising SIGPIPE in the test.
    int commands[2], replies[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, commands) != 0 || ::pipe2(replies, O_CLOEXEC) != 0) return;
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(commands[1], 0);
      ::dup2(replies[1], 1);
      if (errorFile >= 0) ::dup2(errorFile, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(commands[1]);
    ::close(replies[1]);
    if (errorFile >= 0) ::close(errorFile);
    in_ = commands[0];
    out_ = ::fdopen(replies[0], "r");
  }
  ~Driver() {
    Kill();
    Wait();
    if (in_ >= 0) ::close(in_);
    if (out_) std::fclose(out_);
  }

  bool Started() const { return pid_ > 0; }

  // The reply, or none once the process is gone.
  std::optional<Json> Do(const std::string& command) {
    const std::string line = command + "\n";
    if (::send(in_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return std::nullopt;
    std::string reply;
    for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) reply += static_cast<char>(c);
    if (reply.empty()) return std::nullopt;
    Json json = Json::parse(reply, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
  }

  // Ends the input, so that the game quits as a closed window does.
  int Quit() {
    ::shutdown(in_, SHUT_WR);
    return Wait();
  }

  void Kill() {
    if (pid_ > 0 && !reaped_) ::kill(pid_, SIGKILL);
  }
  // The wait status; the folder's lock is free after it.
  int Wait() {
    if (pid_ > 0 && !reaped_) {
      while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
      }
      reaped_ = true;
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  FILE* out_ = nullptr;
  bool reaped_ = false;
  int status_ = 0;
};

// The saved economy as the game reports it.
struct Economy {
  int gold = 0, level = 0, passed = 0, hammers = 0, uses = 0;

  int Bought() const { return hammers + uses; }
  // One more for every win, hammer bought and hammer used.
  int Steps() const { return level + Bought() + uses; }
  // Unchanged by every step: a win's coins come with its level, a hammer's
  // price with the hammer.
  int Balance() const { return gold - kWinGold * level + kHammerPrice * Bought(); }
  std::string Text() const {
    std::ostringstream out;
    out << "gold " << gold << ", level " << level << ", passed " << passed << ", hammers " << hammers << ", used "
        << uses;
    return out.str();
  }
};

// The records of the economy, or none when the driver is gone.
std::optional<Economy> Read(Driver& driver) {
  std::array<int, 5> values{};
  const std::array<const char*, 5> keys{"gold", "CurPlayLevel", "PassLevelCount", "PropHammerCount", "ItemUseCount"};
  for (size_t i = 0; i < keys.size(); ++i) {
    auto reply = driver.Do(std::string("get ") + keys[i]);
    if (!reply) return std::nullopt;
    const Json& value = (*reply)["value"];
    values[i] = value.is_string() ? std::atoi(value.get<std::string>().c_str()) : 0;
  }
  return Economy{values[0], values[1], values[2], values[3], values[4]};
}

bool Ok(const std::optional<Json>& reply) { return reply && (*reply)["ok"] == true; }

// Closes what the main menu opens over itself (the win streak's season, a
// notice) with its own close button; false when the driver is gone or
// something stays in the way.
bool ClosePopups(Driver& driver) {
  for (int tries = 0; tries < 4; ++tries) {
    auto state = driver.Do("state");
    if (!state) return false;
    const Json layers = (*state)["layers"];
    if (layers.size() == 1 && layers[0] == "MainLayer") return true;
    auto ui = driver.Do("ui");
    if (!ui) return false;
    std::optional<std::string> close;
    for (const Json& object : (*ui)["objects"]) {
      const std::string path = object["path"];
      const std::string name = path.substr(path.rfind('/') + 1);
      if (object["pressable"] == true && path.rfind("MainLayer/", 0) != 0 &&
          (name == "closeBtn" || name == "btn_close" || name == "btn_ok"))
        close = path;
    }
    if (!close || !Ok(driver.Do("press " + *close)) || !Ok(driver.Do("wait 1"))) return false;
  }
  return false;
}

// Plays levels until the driver is gone or `levels` are done: from the main
// menu into the level, now and then a hammer bought and smashed on a pile,
// then the taps that win, and back. Keeps in `last` the economy it read
// after every command that can change it.
void Play(Driver& driver, Economy& last, std::mt19937& rng, int levels) {
  auto report = [&] {
    auto e = Read(driver);
    if (e) last = *e;
    return e.has_value();
  };
  for (int i = 0; i < levels; ++i) {
    if (!Ok(driver.Do("wait 3")) || !ClosePopups(driver) || !Ok(driver.Do("press MainLayer/btn_start"))) return;
    if (!Ok(driver.Do("wait 3")) || !report()) return;
    if (rng() % 2 == 0) {
      // No hammer left: this buys one, and arms it.
      if (!Ok(driver.Do("press GameUILayer/btn_chuizi")) || !Ok(driver.Do("wait 0.3")) || !report()) return;
      if (!Ok(driver.Do("cell 0 0")) || !Ok(driver.Do("settle")) || !Ok(driver.Do("wait 0.3")) || !report()) return;
    }
    for (int tap = 0; tap < 5; ++tap) {
      auto state = driver.Do("state");
      if (!state || (*state)["over"] == true) break;
      std::optional<std::string> pile;
      for (const Json& cell : (*state)["cells"])
        if (!cell["pile"].empty() && !pile)
          pile = std::to_string(cell["col"].get<int>()) + " " + std::to_string(cell["row"].get<int>());
      if (!pile || !Ok(driver.Do("cell " + *pile)) || !Ok(driver.Do("settle")) || !report()) return;
    }
    if (!Ok(driver.Do("wait 4")) || !report() || !Ok(driver.Do("press LevelSuccessLayer/btn_next"))) return;
  }
}

// Waits for the nth opening of the store's temporary file, then for `delay`,
// and kills; kills anyway when the run ends first or `limit` passes.
void KillDuringSave(Driver& driver, const fs::path& folder, int nth, std::chrono::microseconds delay,
                    const std::atomic<bool>& done, Clock::duration limit) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ::inotify_add_watch(watch, folder.c_str(), IN_OPEN | IN_CREATE);
  const auto end = Clock::now() + limit;
  int seen = 0;
  while (seen < nth && !done && Clock::now() < end) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, 20) <= 0) continue;
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = ::read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && std::string(event->name) == "preferences.json.tmp") ++seen;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  // A spin, not a sleep: the moments that matter are microseconds apart.
  for (const auto until = Clock::now() + delay; Clock::now() < until;) {
  }
  driver.Kill();
  ::close(watch);
}

TEST(SaveKills, EveryRelaunchFindsAStateTheGameHadReallyReached) {
  const int kills = Long() ? 200 : 20;
  const uint32_t seed = Seed();
  SCOPED_TRACE("TUMBLECOMB_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);

  engine::test::TempFolder data, assets, logs;
  flow_test::WriteEconomyAssets(assets.Path(), kFirstLevel + 2000, kHammerPrice);
  const fs::path errors = logs / "drive.err";

  const Economy start{100000, kFirstLevel, 0, 0, 0};
  auto args = [&](bool first) {
    std::vector<std::string> a{
        "--data-dir", data.Path().string(),         "--assets", assets.Path().string(), "--no-draw",
        "--seed",     std::to_string(rng() % 1000), "--time",   "2026-03-10T12:00:00Z"};
    if (first)
      for (const auto& [key, value] : flow_test::ReturningPlayer(kFirstLevel, start.gold)) {
        a.push_back("--record");
        a.push_back(key + "=" + value);
      }
    return a;
  };
  auto tail = [&] {
    std::ifstream in(errors);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
  };

  // The first run saves the starting records and plays a level untouched.
  Economy floor;
  {
    Driver first(args(true), errors);
    ASSERT_TRUE(first.Started());
    auto e = Read(first);
    ASSERT_TRUE(e) << tail();
    ASSERT_EQ(e->Balance(), start.Balance()) << e->Text();
    Play(first, floor, rng, 1);
    ASSERT_EQ(floor.level, kFirstLevel + 1) << "the first level was not won: " << tail();
    ASSERT_EQ(first.Quit(), 0) << tail();
  }
  const int balance = floor.Balance(), passedOverLevel = floor.passed - floor.level;

  Economy last = floor;
  int moved = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    Driver driver(args(false), errors);
    ASSERT_TRUE(driver.Started());
    auto read = Read(driver);
    ASSERT_TRUE(read) << "the game did not start after a kill: " << tail();
    const Economy& got = *read;
    // Whole, and between what the killed run read and one step past what it
    // last reported.
    EXPECT_EQ(got.Balance(), balance) << got.Text() << "; last reported " << last.Text();
    EXPECT_EQ(got.passed - got.level, passedOverLevel) << got.Text();
    EXPECT_GE(got.level, floor.level) << got.Text();
    EXPECT_GE(got.uses, floor.uses) << got.Text();
    EXPECT_GE(got.Bought(), floor.Bought()) << got.Text();
    EXPECT_GE(got.Steps(), floor.Steps()) << got.Text();
    EXPECT_LE(got.Steps(), last.Steps() + 1) << got.Text() << "; last reported " << last.Text();
    if (::testing::Test::HasFailure()) return;
    moved += got.Steps() > floor.Steps();
    floor = got;

    last = got;
    std::atomic<bool> done = false;
    // Mostly in the middle of a save: the nth of this run (a level takes
    // about five), and up to 3 ms
    // into it; now and then at any moment of the run, the launch included.
    const bool anyMoment = rng() % 4 == 0;
    const int nth = anyMoment ? 1000 : 1 + static_cast<int>(rng() % 16);
    const auto delay = std::chrono::microseconds(rng() % 3000);
    const auto limit = anyMoment ? std::chrono::milliseconds(rng() % 4000) : std::chrono::milliseconds(60000);
    std::thread killer(KillDuringSave, std::ref(driver), data.Path(), nth, delay, std::cref(done), limit);
    std::mt19937 play(rng());
    Play(driver, last, play, 10);
    done = true;
    killer.join();
    const int status = driver.Wait();
    // A run that ended before its kill must have ended well.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << tail();
    }
  }
  // Enough runs got past their first saves to make progress.
  EXPECT_GE(moved, kills / 4);
}

}  // namespace
