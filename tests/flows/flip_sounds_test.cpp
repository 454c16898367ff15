// The flip each merged piece sounds in flight, as the driver hears it. Tiny
// levels: one tap flies five yellows onto the other pile.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "game/puzzle/controller/game_manager.h"
#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

class Player : public flow_test::PlayedGame {
 public:
  Player(const fs::path& assets, double frameSeconds) : PlayedGame(Options(assets, frameSeconds)) {}

  // Into level 5, with nothing heard yet.
  void EnterLevel() {
    Do("wait 3");
    Do("press MainLayer/btn_start");
    Do("wait 4");
    ASSERT_EQ(State()["level"], 5);
    Flips();
  }
  // The flip sounds heard since the last call, in order.
  std::vector<std::string> Flips() {
    std::vector<std::string> flips;
    const Reply events = Do("events");
    for (const Reply& sound : events["sounds"])
      if (sound.get<std::string>().starts_with("block_fanzhuan_")) flips.push_back(sound);
    return flips;
  }

 private:
  static DriveOptions Options(const fs::path& assets, double frameSeconds) {
    DriveOptions options;
    options.assets = assets;
    options.records = flow_test::ReturningPlayer(5, 300);
    options.seed = 3;
    options.frameSeconds = frameSeconds;
    return options;
  }
};

std::vector<std::string> Repeated(const std::vector<std::string>& one, int times) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), one.begin(), one.end());
  return all;
}

TEST(FlipSounds, EveryPieceOfADefaultFlightFlipsOnceATenthOfASecondAfterItsStart) {
  engine::test::TempFolder assets;
  flow_test::WriteEconomyAssets(assets.Path(), 10, 100);
  // A slow phone's long frames must not add a flip after the landing.
  for (double frame : {1.0 / 60, 1.0 / 30, 1.0 / 20}) {
    SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
    Player player(assets.Path(), frame);
    ASSERT_TRUE(player.Open());
    ASSERT_NO_FATAL_FAILURE(player.EnterLevel());
    player.Do("cell 0 0");
    if (frame < 0.02) {
      // The first piece took off with the finger's press, a frame before
      // the tap's answer: 0.1 s after that the first flip sounds.
      player.Do("wait 0.05");
      EXPECT_TRUE(player.Flips().empty());
      player.Do("wait " + std::to_string(frame));
      EXPECT_EQ(player.Flips(), Repeated({"block_fanzhuan_1"}, 1));
    }
    player.Do("settle");
    EXPECT_EQ(player.Flips(), Repeated({"block_fanzhuan_1"}, frame < 0.02 ? 4 : 5));
  }
}

TEST(FlipSounds, ALongerFlightFlipsASixthOfASecondApartUpToTheSixthSound) {
  engine::test::TempFolder assets;
  flow_test::WriteEconomyAssets(assets.Path(), 10, 100);
  Player player(assets.Path(), 1.0 / 60);
  ASSERT_TRUE(player.Open());
  ASSERT_NO_FATAL_FAILURE(player.EnterLevel());
  GameManager::Instance()->mergeFlyDuration = 1.2f;
  player.Do("cell 0 0");
  player.Do("settle");
  // 0.1 s, then every sixth of a second until 1.2 s; the pieces' flights
  // overlap, so only the count of each number is fixed.
  std::vector<std::string> flips = player.Flips();
  std::sort(flips.begin(), flips.end());
  std::vector<std::string> expected;
  for (const char* n : {"1", "2", "3", "4", "5", "6", "6"}) expected.push_back(std::string("block_fanzhuan_") + n);
  expected = Repeated(expected, 5);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(flips, expected);
}

}  // namespace
}  // namespace drive
