// The live features over weeks of the calendar, played through real input
// with a relaunch for every day: a week of the weekly board and the win
// streak (wins on several days, a loss), then the Halloween and Christmas
// boards from joining to their prize, in a zone far east of UTC and one far
// west of it. Levels of two yellow piles that one tap wins (or, on the day
// of the loss, that one tap loses), so that each day takes a few taps.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "../engine/storage/temp_folder.h"
#include "commands.h"
#include "session.h"
#include "tiny_levels.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

struct Day {
  int y;
  unsigned m, d;
};

// A zone of a fixed offset (neither observes summer time).
struct Zone {
  const char* tz;
  int offsetHours;
  // The local day the Christmas board is joined: east of UTC on 1 January
  // while it is still 31 December in UTC.
  Day christmasJoin;
};
void PrintTo(const Zone& zone, std::ostream* out) { *out << zone.tz; }

// UTC milliseconds of a local time in the zone.
int64_t LocalTime(const Zone& zone, int y, unsigned m, unsigned d, int hour, int minute = 0) {
  using namespace std::chrono;
  const int64_t days = sys_days(year(y) / m / d).time_since_epoch().count();
  return (days * 86400 + hour * 3600 + minute * 60 - zone.offsetHours * 3600) * 1000;
}

// The game of one player, relaunched day after day on the same data.
class Player {
 public:
  Player(const fs::path& data, const fs::path& win, const fs::path& lose) : data_(data), win_(win), lose_(lose) {}

  // Quits the day before, then starts the game at `utcMillis`.
  void Launch(int64_t utcMillis, bool losingLevels = false) {
    session_.reset();
    DriveOptions options;
    options.dataFolder = data_;
    options.assets = losingLevels ? lose_ : win_;
    if (first_)  // a returning player at level 11, where every live feature is unlocked
      options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", "11"}, {"ratingLayer", "1"}, {"WinStreakFirst", "1"}};
    first_ = false;
    options.seed = 9;
    options.wallClockMillis = utcMillis;
    options.logToStderr = false;
    options.draw = false;
    auto opened = Session::Open(std::move(options));
    ASSERT_TRUE(opened.session) << opened.error;
    session_ = std::move(opened.session);
    Do("wait 2.5");
    Dismiss();
  }

  // The wall clock moved on while the game runs, as by a player who leaves
  // it open.
  void PassDays(int days) { Do("clock " + std::to_string(days * 86400)); }

  Reply Do(const std::string& line) {
    Reply reply = commands_.Execute(*session_, line);
    EXPECT_TRUE(reply["ok"]) << line << ": " << reply.dump();
    return reply;
  }
  std::vector<std::string> Layers() { return Do("state")["layers"].get<std::vector<std::string>>(); }
  bool Shows(const std::string& layer) {
    const auto layers = Layers();
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
  }
  // Presses PATH once a tap would reach it, within ten seconds of play;
  // nothing when its layer has closed by itself.
  void PressWhenReady(const std::string& path) {
    for (int i = 0; i < 20; ++i) {
      if (!Shows(path.substr(0, path.find('/')))) return;
      if (Pressable(path.substr(path.rfind('/') + 1))) {
        Do("press " + path);
        return;
      }
      Do("wait 0.5");
    }
    ADD_FAILURE() << path << " takes no press";
  }
  // Up to ten seconds of play.
  bool WaitFor(const std::string& layer) {
    for (int i = 0; i < 20; ++i) {
      if (Shows(layer)) return true;
      Do("wait 0.5");
    }
    return false;
  }
  std::string Get(const std::string& key) {
    const Reply value = Do("get " + key)["value"];
    return value.is_string() ? value.get<std::string>() : "";
  }
  // An int record; `fallback` while it was never written.
  int Count(const std::string& key, int fallback) {
    const std::string text = Get(key);
    return text.empty() ? fallback : std::stoi(text);
  }
  int Gold() { return Count("gold", 300); }
  int Hammers() { return Count("PropHammerCount", 2); }
  int LightBalls() { return Count("PropLightBallCount", 2); }
  bool Pressable(const std::string& name) {
    const Reply ui = Do("ui");
    for (const Reply& object : ui["objects"]) {
      const std::string path = object["path"];
      if (path.size() > name.size() && path.ends_with("/" + name)) return object["pressable"];
    }
    return false;
  }
  nlohmann::json Record(const std::string& key) {
    const std::string text = Get(key);
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
  }
  // (step reached, wins towards the next).
  std::pair<int, int> Streak() {
    const nlohmann::json info = Record("WinStreakRewardInfo");
    return {info["cur_step_idx"], info["cur_win_count"]};
  }

  // Closes what pops up by itself over the menu or the level: the ladder,
  // the batch of its rewards, the spin wheel, a booster's notice.
  void Dismiss() {
    for (int i = 0; i < 6; ++i) {
      const auto layers = Layers();
      const std::string top = layers.empty() ? "" : layers.back();
      if (top == "MainLayer" || top == "GameUILayer" || top == "LevelSuccessLayer" || top == "LevelFailLayer") return;
      if (top == "SpinWheelLayer") Do("back");
      else if (top == "WinStreakLayer") Do("press WinStreakLayer/closeBtn");
      else if (top == "UnlockPropLayer") Do("press UnlockPropLayer/btn_ok");
      else if (top == "ShowCommonRewardLayer") PressWhenReady("ShowCommonRewardLayer/ButtonClaim");
      else if (top != "WinStreakBoxRewardLayer") ADD_FAILURE() << "unexpected " << top;  // it closes itself
      Do("wait 1");
    }
    ADD_FAILURE() << "popups keep coming";
  }

  // A level from the menu's start button, one tap, and back to the menu.
  void Play(bool wins = true) {
    Do("press MainLayer/btn_start");
    Do("wait 2.5");  // the loading bar
    Dismiss();
    Do("cell 0 0");
    Do("settle");
    if (wins) {
      ASSERT_TRUE(WaitFor("LevelSuccessLayer"));
      Do("press LevelSuccessLayer/btn_next");
    } else {
      ASSERT_TRUE(WaitFor("LevelFailLayer"));
      PressWhenReady("LevelFailLayer/btn_home");
    }
    Do("wait 2.5");  // the menu and what it pops up
    Dismiss();
  }

  // Joins the board the leaderboard's entry offers; false when none opens.
  bool Join() {
    if (!Pressable("btn_rank")) return false;
    Do("press MainLayer/btn_rank");
    Do("wait 1");
    if (!Shows("RankEntranceLayer")) return false;
    Do("press RankEntranceLayer/joinBtn");
    Do("wait 1.5");  // the board screen, and its rules the first time
    if (Shows("RankGuideLayer")) {
      Do("press RankGuideLayer/closeBtn");
      Do("wait 0.5");
    }
    EXPECT_TRUE(Shows("RankMainLayer"));
    Do("press RankMainLayer/closeBtn");
    Do("wait 0.5");
    return true;
  }

  // Opens the board screen of an ended board: the ranking and its prize.
  // True when the prize popup showed.
  bool Settle() {
    Do("press MainLayer/btn_rank");
    Do("wait 1.5");
    const bool prize = Shows("WinStreakBoxRewardLayer");
    PressWhenReady("RankMainLayer/closeBtn");  // once the prize popup has gone
    Do("wait 0.5");
    return prize;
  }

 private:
  fs::path data_, win_, lose_;
  bool first_ = true;
  std::unique_ptr<Session> session_;
  Commands commands_ = MakeCommands();
};

class LiveWeek : public testing::TestWithParam<Zone> {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    setenv("TZ", GetParam().tz, 1);
    flow_test::WriteTinyLevels(win_.Path(), true);
    flow_test::WriteTinyLevels(lose_.Path(), false);
  }
  void TearDown() override {
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
    else unsetenv("TZ");
  }

  // Settles an ended board in the first minutes of a day, when the robots
  // have earned nothing yet: the player's few points come first, and the
  // first place's prize (800 coins, 3 hammers, 3 light balls; no tier is
  // reached) is paid.
  void ExpectFirstPrize(Player& player) {
    const int gold = player.Gold(), hammers = player.Hammers(), balls = player.LightBalls();
    EXPECT_TRUE(player.Settle());
    EXPECT_EQ(player.Gold() - gold, 800);
    EXPECT_EQ(player.Hammers() - hammers, 3);
    EXPECT_EQ(player.LightBalls() - balls, 3);
    EXPECT_EQ(player.Get("RankData"), "");  // settled, so deleted
  }

  std::optional<std::string> oldTz_;
  engine::test::TempFolder data_, win_, lose_;
};

TEST_P(LiveWeek, AWeekOfTheStreakAndTheBoardThenEachSeasonalBoardToItsPrize) {
  const Zone zone = GetParam();
  const bool east = zone.offsetHours > 0;
  Player player(data_.Path(), win_.Path(), lose_.Path());

  // Monday 12 October 2026: the season has begun; the weekly board is
  // joined and two levels won.
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 10, 12, 10)));
  ASSERT_TRUE(player.Join());
  EXPECT_EQ(player.Record("RankData")["activityEndTimeStr"], "10/18/2026 12:00:00 AM");  // local Sunday
  for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(player.Play());
  EXPECT_EQ(player.Streak(), std::make_pair(1, 1));
  // Tuesday and Wednesday (the game left open): a win each; the second
  // step is reached.
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 10, 13, 10)));
  ASSERT_NO_FATAL_FAILURE(player.Play());
  EXPECT_EQ(player.Streak(), std::make_pair(2, 0));
  player.PassDays(1);
  ASSERT_NO_FATAL_FAILURE(player.Play());
  EXPECT_EQ(player.Streak(), std::make_pair(2, 1));
  // Thursday a loss: the count within the step goes, the steps stay.
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 10, 15, 10), true));
  ASSERT_NO_FATAL_FAILURE(player.Play(false));
  EXPECT_EQ(player.Streak(), std::make_pair(2, 0));
  // Friday two wins, late in the evening.
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 10, 16, 22)));
  for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(player.Play());
  EXPECT_EQ(player.Streak(), std::make_pair(3, 0));
  EXPECT_EQ(player.Record("RankData")["getScore"], 60);

  // Local Sunday just after midnight: the board has ended; its prize is
  // paid once. East of UTC it is still Saturday there and the season runs;
  // west of it the season ended, its steps waiting to be handed out.
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 10, 18, 0, 1)));
  ExpectFirstPrize(player);
  const nlohmann::json season = player.Record("WinStreakRewardInfo");
  EXPECT_EQ(season["cur_step_idx"], east ? 3 : 0);
  EXPECT_EQ(season["cur_group"], east ? 0 : 1);
  const int balls = player.LightBalls();
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 10, 18, 0, 20)));
  EXPECT_EQ(player.LightBalls(), balls);
  // A new weekly board, left alone all week: settled without a place.
  ASSERT_TRUE(player.Join());
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 10, 25, 12)));
  const int gold = player.Gold();
  EXPECT_FALSE(player.Settle());
  EXPECT_EQ(player.Gold(), gold);
  EXPECT_EQ(player.Get("RankData"), "");

  // Halloween: joined on 3 November, a win then and, the game left open,
  // one on its last local day while it still runs in UTC. Its levels score
  // the yellows they clear.
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 11, 3, 10)));
  ASSERT_TRUE(player.Join());
  EXPECT_EQ(player.Record("RankData")["rankType"], 1);
  EXPECT_EQ(player.Record("RankData")["activityEndTimeStr"], "11/5/2026 11:59:59 PM");
  ASSERT_NO_FATAL_FAILURE(player.Play());
  player.PassDays(2);
  ASSERT_NO_FATAL_FAILURE(player.Play());
  EXPECT_EQ(player.Record("RankData")["getScore"], 20);
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 11, 6, 0, 1)));
  ExpectFirstPrize(player);
  // East of UTC Halloween still runs there, but a board joined now would
  // have ended already: none is offered. West of it, the weekly one is.
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 11, 6, 0, 30)));
  EXPECT_EQ(player.Join(), !east);
  if (east) {
    EXPECT_EQ(player.Get("RankData"), "");
  } else {
    EXPECT_EQ(player.Record("RankData")["rankType"], 0);
    ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2026, 11, 15, 12)));
    EXPECT_FALSE(player.Settle());
    EXPECT_EQ(player.Get("RankData"), "");
  }

  // Christmas: joined in the last days of the year (east of UTC on local 1
  // January); it ends on 5 January whatever the zone, not a year later.
  const Day join = zone.christmasJoin;
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, join.y, join.m, join.d, 10)));
  ASSERT_TRUE(player.Join());
  EXPECT_EQ(player.Record("RankData")["rankType"], 2);
  EXPECT_EQ(player.Record("RankData")["activityEndTimeStr"], "1/5/2027 11:59:59 PM");
  ASSERT_NO_FATAL_FAILURE(player.Play());
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2027, 1, 3, 10)));
  ASSERT_NO_FATAL_FAILURE(player.Play());
  EXPECT_EQ(player.Record("RankData")["getScore"], 20);
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2027, 1, 6, 0, 1)));
  ExpectFirstPrize(player);
  const int hammers = player.Hammers();
  ASSERT_NO_FATAL_FAILURE(player.Launch(LocalTime(zone, 2027, 1, 6, 0, 5)));
  EXPECT_EQ(player.Hammers(), hammers);
}

INSTANTIATE_TEST_SUITE_P(Zones, LiveWeek,
                         testing::Values(Zone{"Pacific/Kiritimati", 14, {2027, 1, 1}},
                                         Zone{"Pacific/Pago_Pago", -11, {2026, 12, 28}}),
                         [](const testing::TestParamInfo<Zone>& info) {
                           return std::string(info.param.offsetHours > 0 ? "FarEast" : "FarWest");
                         });

}  // namespace
}  // namespace drive
