// Every rewarded placement through real presses and the messages the
// Android side sends: stray closes before and after the reward, presses
// while none is ready, the screen gone while the advertisement plays, and
// the daily reset between the show and the close. The reward is paid once,
// or not at all where its screen's moment has passed, and each event of it
// is sent once. (A show that the Android side fails is covered beside the
// service's own tests: the stand-in can't be made to fail one.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "game/screens/flow/level_manager.h"
#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

constexpr int64_t kNoon = 1767096000000;            // 2025-12-30 12:00 UTC
constexpr int64_t kBeforeMidnight = 1767139195000;  // 2025-12-30 23:59:55 UTC
constexpr int kWheelPrize = 100;                    // every segment of the test's wheel
constexpr int kFirstGift = 30;
constexpr int kGold = 1000;  // the player's coins at launch

enum class Situation { StrayCloses, PressesWhileNoneReady, ScreenGoneWhileShown, DailyResetWhileShown };

const char* Name(Situation situation) {
  switch (situation) {
    case Situation::StrayCloses: return "stray closes before and after";
    case Situation::PressesWhileNoneReady: return "presses while none is ready";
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
  // A press that may find its button greyed: a second press while one is
  // on its way.
  void TryPress(const std::string& path) { commands_.Execute(GetSession(), "press " + path); }
  // Analytics events by name, and advertisements shown, since the last look.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    const Reply events = Do("events");
    for (const Reply& call : events["host"]) {
      if (call["class"] == "FirebaseAnalyticsLibrary") calls.push_back(call["args"][0]);
      if (call["method"] == "showRewardedAd") calls.push_back("showRewardedAd");
    }
    return calls;
  }

 private:
  drive::Commands commands_ = drive::MakeCommands();
};

size_t CountOf(const std::vector<std::string>& calls, const std::string& name) {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}

// One placement: how to reach its button, and what its reward is.
struct Placement {
  const char* name;
  const char* button;
  std::vector<std::string> pressEvents;   // sent once per request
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
       .pressEvents = {"reward_click"},
       .rewardEvents = {"Game_Fail_Click", "User_Ads_Revive_Sum_1"},
       .levelScreen = true,
       .paidWhenGone = false,  // five moves for an attempt that has ended
       .open = playOneTap,
       .coins = [](Player&) { return 0; }},
      {.name = "coin_triple",
       .button = "LevelSuccessLayer/btn_ad",
       .pressEvents = {"Game_Success_Click", "reward_click"},
       .levelScreen = true,
       .paidWhenGone = true,
       .open = playOneTap,
       .coins = [](Player& player) { return 2 * (player.Gold() - kGold); }},  // the win's coins twice more
      {.name = "coin_free",
       .button = "ShopLayer/item1/btn_ad",
       .pressEvents = {"reward_click"},
       .rewardEvents = {"Chest_Click_Ads"},
       .levelScreen = false,
       .paidWhenGone = true,
       .open = fromMenu("MainLayer/btn_freeGold"),
       .coins = [](Player&) { return kFirstGift; }},
      {.name = "spinWheel",
       .button = "SpinWheelLayer/btn_rotateAd",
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
    // Two of the day's gifts taken: the one watched across midnight is the
    // new day's first.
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
  const int worth = p.coins(player);
  const int goldBefore = player.Gold();
  const int movesBefore = revive ? player.Moves() : 0;
  player.Calls();

  switch (c.situation) {
    case Situation::StrayCloses:
      player.Do("message VideoAdClose 1");
      player.Do("wait 0.5");
      player.Do("press " + button);
      player.Do("wait 2");
      for (int i = 0; i < 2; ++i) {
        player.Do("message VideoAdClose 1");
        player.Do("wait 0.5");
      }
      break;
    case Situation::PressesWhileNoneReady:
      player.Do("host ads none");
      player.Do("press " + button);
      player.TryPress(button);
      player.TryPress(button);
      player.Do("host ads reward");
      break;
    case Situation::ScreenGoneWhileShown:
      player.Do("press " + button);
      player.Do("wait 0.5");
      LevelManager::Instance()->LoadScene(p.levelScreen ? SceneType::Main : SceneType::Game, false);
      break;
    case Situation::DailyResetWhileShown:
      player.Do("press " + button);
      player.Do("clock 30");
      break;
  }
  player.Do("wait 11");  // the advertisement, and a wheel's spin and coins
  const bool paid = c.situation != Situation::ScreenGoneWhileShown || p.paidWhenGone;
  EXPECT_EQ(player.Gold(), goldBefore + (paid ? worth : 0));
  if (revive && paid) {
    EXPECT_EQ(player.Moves(), movesBefore + 5);
  }
  if (std::string(p.name) == "coin_free") {
    EXPECT_EQ(player.Record("ShopGoldAdCount", 0), 1) << "the day's count";
  }
  if (std::string(p.name) == "spinWheel") {
    EXPECT_EQ(player.Record("UseSpinWheelCount", 0), 1) << "only the free spin is counted";
  }
  const std::vector<std::string> calls = player.Calls();
  EXPECT_EQ(CountOf(calls, "showRewardedAd"), 1u);
  for (const std::string& event : p.pressEvents) EXPECT_EQ(CountOf(calls, event), 1u) << event;
  for (const std::string& event : p.rewardEvents) EXPECT_EQ(CountOf(calls, event), paid ? 1u : 0u) << event;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const char* placement : {"Revive", "coin_triple", "coin_free", "spinWheel"})
    for (Situation situation :
         {Situation::StrayCloses, Situation::PressesWhileNoneReady, Situation::ScreenGoneWhileShown})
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
