// The spin wheel in the whole game, with real input: a won prize survives
// every way of leaving the wheel before its coins land, quitting the game
// included; and the wheel, in each of its states, fits every screen shape
// within its draw calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "../screen_tour.h"
#include "game/foundation/timer_util.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/screens/flow/level_manager.h"
#include "game/screens/spinwheel/spin_wheel_layer.h"

namespace {

namespace fs = std::filesystem;

// Every segment pays 100 coins.
fs::path CoinsOnlyAssets(const fs::path& folder) {
  fs::create_directories(folder / "datas");
  std::ofstream table(folder / "datas" / "spinwheel.json");
  table << "[";
  for (int id = 1; id <= 8; ++id)
    table << (id > 1 ? "," : "") << R"({"id": )" << id << R"(, "type": "coin", "num": 100, "weight": 100})";
  table << "]";
  return folder;
}

// Played without a renderer unless `draw`.
drive::DriveOptions Options(const fs::path& data, const fs::path& assets, glm::ivec2 size = {720, 1280},
                            bool draw = false) {
  drive::DriveOptions options;
  options.dataFolder = data;
  options.assets = assets;
  // A returning player at level 5 with a free spin due, the rating prompt
  // already seen and the win streak not yet unlocked: the wheel pops up by itself.
  options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", "5"}, {"PassLevelCount", "3"}, {"ratingLayer", "1"}};
  options.wallClockMillis = 1767096000000;  // 2025-12-30 12:00 UTC
  options.size = size;
  options.draw = draw;
  options.logToStderr = false;
  return options;
}

// Over the main menu, by itself.
void OpenWheel(drive::Session& session, const drive::Commands& commands) {
  commands.Execute(session, "wait 3");
  ASSERT_NE(SpinWheelLayer::Instance(), nullptr) << "the wheel pops up when a free spin is due";
}

struct Leave {
  const char* how;
  double after;  // seconds after the spin button
  std::function<void(drive::Session&, const drive::Commands&)> act;
};

TEST(SpinWheelFlow, AWonPrizeIsPaidInFullHoweverTheWheelIsLeft) {
  const fs::path root = fs::temp_directory_path() / ("wheel_flow_" + std::to_string(::getpid()));
  const fs::path assets = CoinsOnlyAssets(root / "assets");
  const Leave leaves[] = {
      // Stopped, the coins not yet off.
      {"back key", 6.5, [](drive::Session& s, const drive::Commands& c) { c.Execute(s, "back"); }},
      // The coins in the air.
      {"scene switch", 7.8,
       [](drive::Session&, const drive::Commands&) { LevelManager::Instance()->LoadScene(SceneType::Game, false); }},
      {"quit", 7.8, [](drive::Session& s, const drive::Commands&) { s.Quit(); }},
      {"quit while turning", 3, [](drive::Session& s, const drive::Commands&) { s.Quit(); }},
  };
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.how);
    const fs::path data = root / leave.how;
    fs::remove_all(data);
    const drive::Commands commands = drive::MakeCommands();
    int goldBefore = 0;
    {
      auto opened = drive::Session::Open(Options(data, assets));
      ASSERT_TRUE(opened.session) << opened.error;
      drive::Session& session = *opened.session;
      OpenWheel(session, commands);
      goldBefore = GameData::GetMyGold();
      const drive::Reply pressed = commands.Execute(session, "press SpinWheelLayer/btn_rotate");
      ASSERT_TRUE(pressed["ok"].get<bool>()) << pressed.dump();
      commands.Execute(session, "wait " + std::to_string(leave.after));
      leave.act(session, commands);
      if (std::string(leave.how).starts_with("quit")) continue;
      commands.Execute(session, "wait 5");
      EXPECT_EQ(SpinWheelLayer::Instance(), nullptr);
      EXPECT_EQ(GameData::GetMyGold(), goldBefore + 100);
      // Its delays outlived it on the shared timers and did nothing.
      EXPECT_EQ(TimerUtil::GetInstance().Count(), 0u);
      for (const drive::LogEntry& entry : session.TakeLog())
        EXPECT_EQ(entry.text.find("TimerUtil"), std::string::npos) << entry.text;
    }
    // Quitting: the next launch holds the prize, once.
    if (!std::string(leave.how).starts_with("quit")) continue;
    auto options = Options(data, assets);
    options.records.clear();
    auto opened = drive::Session::Open(std::move(options));
    ASSERT_TRUE(opened.session) << opened.error;
    EXPECT_EQ(GameData::GetMyGold(), goldBefore + 100);
    EXPECT_EQ(GameData::GetPassLevelCount(), 0);
  }
  fs::remove_all(root);
}

TEST(SpinWheelFlow, PopsUpByItselfOnceADay) {
  const fs::path root = fs::temp_directory_path() / ("wheel_daily_" + std::to_string(::getpid()));
  auto opened = drive::Session::Open(Options(root / "data", CoinsOnlyAssets(root / "assets")));
  ASSERT_TRUE(opened.session) << opened.error;
  drive::Session& session = *opened.session;
  const drive::Commands commands = drive::MakeCommands();
  OpenWheel(session, commands);
  commands.Execute(session, "back");
  commands.Execute(session, "wait 1");
  ASSERT_EQ(SpinWheelLayer::Instance(), nullptr);
  auto menuAgain = [&] {
    LayerManager::CheckMainLayerPopup();
    commands.Execute(session, "wait 1");
    return SpinWheelLayer::Instance() != nullptr;
  };
  EXPECT_FALSE(menuAgain()) << "a second time the same day";
  commands.Execute(session, "clock 86400");
  EXPECT_TRUE(menuAgain()) << "the next day";
  fs::remove_all(root);
}

TEST(SpinWheelFlow, FitsEveryScreenWithinItsDrawCalls) {
  const fs::path root = fs::temp_directory_path() / ("wheel_shot_" + std::to_string(::getpid()));
  const fs::path assets = CoinsOnlyAssets(root / "assets");
  for (glm::ivec2 size : screen_tour::Shapes()) {
    SCOPED_TRACE(screen_tour::Tag(size));
    // Waiting for levels: one of three won, only the play button.
    {
      fs::remove_all(root / "data");
      auto options = Options(root / "data", assets, size, screen_tour::Drawn(size));
      options.records.push_back({"PassLevelCount", "1"});
      screen_tour::Tour tour(std::move(options));
      ASSERT_TRUE(tour) << tour.Error();
      tour.Wait(3);
      UIManager::Instance()->Show(Consts::Layer::SpinWheelLayer);
      tour.Wait(1);
      tour.Check("wheel_progress", "SpinWheelLayer/");
    }
    fs::remove_all(root / "data");
    screen_tour::Tour tour(Options(root / "data", assets, size, screen_tour::Drawn(size)));
    ASSERT_TRUE(tour) << tour.Error();
    tour.Wait(3);
    ASSERT_NE(SpinWheelLayer::Instance(), nullptr) << "the wheel pops up when a free spin is due";
    struct Moment {
      const char* name;
      const char* then;  // what the player does first
      double wait;
    };
    const Moment moments[] = {{"ready", nullptr, 0},
                              {"turning", "press SpinWheelLayer/btn_rotate", 1.5},
                              {"prize", nullptr, 5.2},
                              {"coins", nullptr, 1.6},
                              {"after", nullptr, 2}};
    for (const Moment& moment : moments) {
      if (moment.then) tour.Do(moment.then);
      if (moment.wait > 0) tour.Wait(moment.wait);
      tour.Check(std::string("wheel_") + moment.name, "SpinWheelLayer/");
    }
    // After the free spin: only the advertisement spin is offered.
    EXPECT_TRUE(tour.Press("SpinWheelLayer/btn_rotateAd"));
    tour.ExpectNoMissingSprite();
  }
  fs::remove_all(root);
}

}  // namespace
