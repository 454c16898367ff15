// Every rewarded placement through real presses and the messages the
// Android side sends: stray closes before and after the reward, closes out
// of order (an earlier advertisement's "0" just before the "1", a "1" after
// a skip), a second show after a skip, presses while none is ready, the
// screen gone while the advertisement plays, and the daily reset between
// the show and the close, and the screen left by its own button while
// none has loaded. The reward is paid once, or not at all where its
// screen's moment has passed, and each event of it is sent once; the press
// events go out on every press. (A show that the Android side fails is covered beside the
// service's own tests: the stand-in can't be made to fail one.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "game/screens/flow/level_manager.h"
#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

constexpr int64_t kNoon = 1767096000000;            // 2025-12-30 12:00 UTC
constexpr int64_t kBeforeMidnight = 1767139135000;  // 2025-12-30 23:58:55 UTC
constexpr int kWheelPrize = 100;                    // every segment of the test's wheel
constexpr int kFirstGift = 30;
constexpr int kThirdGift = 70;
constexpr int kGold = 1000;  // the player's coins at launch

enum class Situation {
  StrayCloses,
  ZeroJustBeforeTheReward,
  RewardAfterASkip,
  ShownAgainAfterASkip,
  PressesWhileNoneReady,
  LeftWhileLoading,
  ScreenGoneWhileShown,
  DailyResetWhileShown
};

const char* Name(Situation situation) {
  switch (situation) {
    case Situation::StrayCloses: return "stray closes before and after";
    case Situation::ZeroJustBeforeTheReward: return "a zero just before the reward";
    case Situation::RewardAfterASkip: return "a reward after a skip";
    case Situation::ShownAgainAfterASkip: return "shown again after a skip";
    case Situation::PressesWhileNoneReady: return "presses while none is ready";
    case Situation::LeftWhileLoading: return "left while loading";
    case Situation::ScreenGoneWhileShown: return "screen gone while shown";
    case Situation::DailyResetWhileShown: return "daily reset while shown";
  }
  return "";
}

class Player : public flow_test::PlayedGame {
 public:
  using PlayedGame::PlayedGame;

  int Record(const std::string& key, int fallback) {
    const Reply value = Do("get " + key)["value"];
    return value.is_string() ? std::stoi(value.get<std::string>()) : fallback;
  }
  int Gold() { return Record("gold", 300); }
  int Moves() { return State()["moves"]; }
  // Analytics events by name, and advertisements shown, since the last look.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    const Reply events = Do("events");
    for (const Reply& call : events["host"]) {
      if (call["method"] == "showRewardedAd") calls.push_back("showRewardedAd");
      if (call["class"] != "FirebaseAnalyticsLibrary") continue;
      std::string name = call["args"][0];
      // The success screen's two buttons send the same event.
      if (name == "Game_Success_Click") name += " " + call["args"][1]["method"].get<std::string>();
      calls.push_back(name);
    }
    return calls;
  }
};

size_t CountOf(const std::vector<std::string>& calls, const std::string& name) {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}

// One placement: how to reach its button, and what its reward is.
struct Placement {
  const char* name;
  const char* button;
  const char* leave;                      // the screen's own way out
  std::vector<std::string> pressEvents;   // sent on every press
  std::vector<std::string> rewardEvents;  // sent once per payment
  bool levelScreen;                       // over a level: leaving goes to the menu
  bool paidWhenGone;                      // a reward whose screen has gone is still paid
  std::function<void(Player&)> open;
  // What the reward is worth, measured as it stands before the press.
  std::function<int(Player&)> coins;
};

std::vector<Placement> Placements() {
  auto fromMenu = [](const char* button) {
    return [button](Player& player) {
      player.Do("press " + std::string(button));
      player.Do("wait 1");
    };
  };
  auto playOneTap = [](Player& player) {
    player.Do("press MainLayer/btn_start");
    player.Do("wait 2.5");
    player.Do("cell 0 0");
    player.Do("settle");
    player.Do("wait 4");
  };
  return {
      {.name = "Revive",
       .button = "LevelFailLayer/btn_ad",
       .leave = "LevelFailLayer/btn_home",
       .pressEvents = {"reward_click"},
       .rewardEvents = {"Game_Fail_Click", "User_Ads_Revive_Sum_1"},
       .levelScreen = true,
       .paidWhenGone = false,  // five moves for an attempt that has ended
       .open = playOneTap,
       .coins = [](Player&) { return 0; }},
      {.name = "coin_triple",
       .button = "LevelSuccessLayer/btn_ad",
       .leave = "LevelSuccessLayer/btn_next",
       .pressEvents = {"Game_Success_Click ads", "reward_click"},
       .levelScreen = true,
       .paidWhenGone = true,
       .open = playOneTap,
       .coins = [](Player& player) { return 2 * (player.Gold() - kGold); }},  // the win's coins twice more
      {.name = "coin_free",
       .button = "ShopLayer/item1/btn_ad",
       .leave = "ShopLayer/btn_close",
       .pressEvents = {"reward_click"},
       .rewardEvents = {"Chest_Click_Ads"},
       .levelScreen = false,
       .paidWhenGone = true,
       .open = fromMenu("MainLayer/btn_freeGold"),
       .coins = [](Player&) { return kFirstGift; }},
      {.name = "spinWheel",
       .button = "SpinWheelLayer/btn_rotateAd",
       .leave = "SpinWheelLayer/btn_close",
       .pressEvents = {"reward_click"},
       .levelScreen = false,
       .paidWhenGone = true,
       // The wheel pops up by itself; its free spin comes first.
       .open =
           [](Player& player) {
             player.Do("press SpinWheelLayer/btn_rotate");
             player.Do("wait 10");
           },
       .coins = [](Player&) { return kWheelPrize; }},
  };
}

struct Case {
  const char* placement;
  Situation situation;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.placement << ", " << Name(c.situation); }

class RewardedAds : public ::testing::TestWithParam<Case> {};

TEST_P(RewardedAds, PayOnceAndSendEachEventOnce) {
  const Case c = GetParam();
  const std::vector<Placement> placements = Placements();
  const Placement& p = *std::find_if(placements.begin(), placements.end(),
                                     [&](const Placement& each) { return each.name == std::string(c.placement); });
  const bool revive = std::string(p.name) == "Revive";
  const bool reset = c.situation == Situation::DailyResetWhileShown;
  engine::test::TempFolder data, assets;
  flow_test::WriteEconomyAssets(assets.Path(), 10, 100);
  if (revive) flow_test::WriteTinyLevels(assets.Path(), false);  // one tap loses
  flow_test::WriteWheelOfCoins(assets.Path(), kWheelPrize);
  DriveOptions options;
  options.dataFolder = data.Path();
  options.assets = assets.Path();
  options.records = flow_test::ReturningPlayer(5, kGold);
  if (std::string(p.name) == "spinWheel")
    for (auto& [key, value] : options.records)
      if (key == "PassLevelCount") value = "3";  // a free spin due
  if (reset) {
    // Two of the day's gifts taken: the third, watched across the reset,
    // pays what it showed and leaves the new day at its first gift.
    options.records.push_back({"ShopGoldAdCount", "2"});
    options.records.push_back({"LAST_RESET_DATE_KEY", "2025-12-30"});
  }
  options.wallClockMillis = reset ? kBeforeMidnight : kNoon;
  options.seed = 3;
  Player player(std::move(options));
  ASSERT_TRUE(player.Open());
  player.Do("wait 3");
  p.open(player);
  const std::string button = reset ? "ShopLayer/item3/btn_ad" : p.button;
  const int worth = reset ? kThirdGift : p.coins(player);
  const int goldBefore = player.Gold();
  const int movesBefore = revive ? player.Moves() : 0;
  player.Calls();

  int presses = 1, shows = 1;
  // The driver's commands in order; a bare "press" is the placement's button.
  auto play = [&player, &button](std::initializer_list<std::string_view> commands) {
    for (std::string_view command : commands) player.Do(command == "press" ? "press " + button : std::string(command));
  };
  switch (c.situation) {
    case Situation::StrayCloses:
      play({"message VideoAdClose 1", "wait 0.5", "press", "wait 2", "message VideoAdClose 1", "wait 0.5",
            "message VideoAdClose 1", "wait 0.5"});
      break;
    case Situation::ZeroJustBeforeTheReward:
      // An earlier advertisement's close arrives just before this one's.
      play({"press", "wait 0.5", "message VideoAdClose 0"});
      break;
    case Situation::RewardAfterASkip:
      play({"host ads skip", "press", "wait 2", "message VideoAdClose 1", "wait 0.5", "message VideoAdClose 1"});
      break;
    case Situation::ShownAgainAfterASkip:
      play({"host ads skip", "press", "wait 2", "host ads reward", "press"});
      presses = shows = 2;
      break;
    case Situation::PressesWhileNoneReady:
      // Each press is answered with its events; only the first asks.
      play({"host ads none", "press", "press", "press", "host ads reward"});
      presses = 3;
      break;
    case Situation::LeftWhileLoading:
      // Withdrawn as the screen is left: no show, no toast.
      play({"host ads none", "press", "wait 0.1", "press " + std::string(p.leave), "wait 0.3", "host ads reward"});
      shows = 0;
      break;
    case Situation::ScreenGoneWhileShown:
      play({"press", "wait 0.5"});
      LevelManager::Instance()->LoadScene(p.levelScreen ? SceneType::Main : SceneType::Game, false);
      break;
    case Situation::DailyResetWhileShown:
      // Pressed a few seconds before midnight and just before the launch
      // script's daily check, which comes while the advertisement plays.
      play({"wait 57.4", "press", "clock 10", "wait 0.6"});
      EXPECT_EQ(player.Do("get LAST_RESET_DATE_KEY")["value"], "2025-12-31") << "the reset while shown";
      EXPECT_EQ(player.Gold(), goldBefore) << "the reset before the reward";
      break;
  }
  player.Do("wait 11");  // the advertisement, and a wheel's spin and coins
  bool paid = c.situation != Situation::LeftWhileLoading;
  if (c.situation == Situation::ScreenGoneWhileShown) paid = p.paidWhenGone;
  EXPECT_EQ(player.Gold(), goldBefore + (paid ? worth : 0));
  if (revive && paid) {
    EXPECT_EQ(player.Moves(), movesBefore + 5);
  }
  if (std::string(p.name) == "coin_free") {
    EXPECT_EQ(player.Record("ShopGoldAdCount", 0), reset || !paid ? 0 : 1) << "the day's count";
  }
  if (std::string(p.name) == "spinWheel") {
    EXPECT_EQ(player.Record("UseSpinWheelCount", 0), 1) << "only the free spin is counted";
  }
  const std::vector<std::string> calls = player.Calls();
  EXPECT_EQ(CountOf(calls, "showRewardedAd"), static_cast<size_t>(shows));
  for (const std::string& event : p.pressEvents)
    EXPECT_EQ(CountOf(calls, event), static_cast<size_t>(presses)) << event;
  for (const std::string& event : p.rewardEvents) EXPECT_EQ(CountOf(calls, event), paid ? 1u : 0u) << event;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const char* placement : {"Revive", "coin_triple", "coin_free", "spinWheel"})
    for (Situation situation : {Situation::StrayCloses, Situation::ZeroJustBeforeTheReward, Situation::RewardAfterASkip,
                                Situation::ShownAgainAfterASkip, Situation::PressesWhileNoneReady,
                                Situation::LeftWhileLoading, Situation::ScreenGoneWhileShown})
      cases.push_back({placement, situation});
  // Only the free-coins gifts are counted by the day.
  cases.push_back({"coin_free", Situation::DailyResetWhileShown});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.placement) + "_" + Name(info.param.situation);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachPlacement, RewardedAds, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace drive
