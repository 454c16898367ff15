// The spin wheel in the whole game, with real input: a won prize survives
// every way of leaving the wheel before its coins land, quitting the game
// included; and the wheel fits every screen shape within its draw calls.
// The pictures go to $TUMBLECOMB_SHOT_DIR, when it is set, for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "../../../../tools/drive/commands.h"
#include "../../../../tools/drive/session.h"
#include "engine/graphics/graphics.h"
#include "game/layers/kit/theme.h"
#include "game/layers/layer_manager.h"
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

drive::DriveOptions Options(const fs::path& data, const fs::path& assets, glm::ivec2 size = {720, 1280}) {
  drive::DriveOptions options;
  options.dataFolder = data;
  options.assets = assets;
  // A returning player at level 5 with a free spin due, the rating prompt
  // already seen and the win streak not yet unlocked: the wheel pops up by itself.
  options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", "5"}, {"PassLevelCount", "3"}, {"ratingLayer", "1"}};
  options.wallClockMillis = 1767096000000;  // 2025-12-30 12:00 UTC
  options.size = size;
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
  const char* shots = std::getenv("TUMBLECOMB_SHOT_DIR");
  const fs::path root = fs::temp_directory_path() / ("wheel_shot_" + std::to_string(::getpid()));
  const fs::path assets = CoinsOnlyAssets(root / "assets");
  for (glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{720, 1680}, glm::ivec2{960, 1280}}) {
    const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
    SCOPED_TRACE(shape);
    fs::remove_all(root / "data");
    auto opened = drive::Session::Open(Options(root / "data", assets, size));
    ASSERT_TRUE(opened.session) << opened.error;
    drive::Session& session = *opened.session;
    const drive::Commands commands = drive::MakeCommands();
    OpenWheel(session, commands);
    struct Moment {
      const char* name;
      const char* then;  // what the player does first
      double wait;
    };
    const Moment moments[] = {{"before", nullptr, 0},
                              {"turning", "press SpinWheelLayer/btn_rotate", 1.5},
                              {"prize", nullptr, 5.2},
                              {"coins", nullptr, 1.6},
                              {"after", nullptr, 2}};
    for (const Moment& moment : moments) {
      if (moment.then) commands.Execute(session, moment.then);
      if (moment.wait > 0) commands.Execute(session, "wait " + std::to_string(moment.wait));
      const std::string label = std::string(moment.name) + " " + shape;
      const drive::Reply ui = commands.Execute(session, "ui");
      for (const auto& object : ui["objects"]) {
        const std::string path = object["path"].get<std::string>();
        if (path.rfind("SpinWheelLayer/", 0) != 0) continue;
        const auto& r = object["rect"];
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        EXPECT_TRUE(x >= -1 && y >= -1 && x + w <= size.x + 1 && y + h <= size.y + 1) << label << ": " << path;
        if (object["pressable"] == true && object["text"].is_null()) {
          EXPECT_GE(std::min(w, h), theme::kMinTouch - 1) << label << ": " << path;
        }
      }
      if (auto* graphics = session.Runner().Context().FindService<engine::Graphics>()) {
        session.RunFrames(1);
        EXPECT_LE(graphics->LastDrawCalls(), 40u) << label;
        std::printf("%s: %zu draw calls\n", label.c_str(), graphics->LastDrawCalls());
      }
      if (shots) {
        fs::create_directories(shots);
        EXPECT_FALSE(session.WriteShot(fs::path(shots) / ("wheel_" + std::string(moment.name) + "_" + shape + ".png")))
            << label;
      }
    }
    // After the free spin: only the advertisement spin is offered.
    EXPECT_TRUE(commands.Execute(session, "press SpinWheelLayer/btn_rotateAd")["ok"].get<bool>());
  }
  fs::remove_all(root);
}

}  // namespace
