// The sound files the game ships, against every name it plays them by.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/media/audio.h"
#include "engine/storage/file_system.h"
#include "engine/storage/resources.h"
#include "game/layers/audio_script.h"

namespace {

// Built from the source directory given at compile time, so the test finds the assets from any
// working directory.
const std::string kAssets = std::string(TUMBLECOMB_SOURCE_DIR) + "/assets";

TEST(ShippedSounds, EveryNameTheGamePlaysHasItsFile) {
  engine::PosixFileSystem posix;
  engine::Context ctx;
  // Resources over the real file system, in place of a GameWorld: the clips come from the shipped
  // files.
  ctx.SetService(std::make_unique<engine::Resources>(posix, kAssets));
  // Kept by hand: a name newly played from code is checked only once it is added here.
  std::vector<std::string> names = {
      "btn",      "close",    "blockMerge", "com_game-2", "level_end_enter", "coin-2",
      "Revive-2", "block_up", "item_get",   "spin_wheel", "wheel_end",       "unlock_build loop"};
  for (int i = 1; i <= 6; ++i) names.push_back("block_fanzhuan_" + std::to_string(i));
  // The obstacle table names its own sounds; a blank one plays nothing.
  std::ifstream table(kAssets + "/datas/ObstacleConfig.json");
  // A missing or broken table makes parse throw, which fails the test. A row without a sound key
  // counts as blank.
  for (const auto& row : nlohmann::json::parse(table))
    if (!row.value("sound", "").empty()) names.push_back(row["sound"]);

  for (const std::string& name : names) {
    auto clip = engine::TheAudio().LoadClip(std::string(AudioScript::SoundResourceRoot) + name);
    // An assert, because the clip is dereferenced next; the first missing file therefore ends the
    // test.
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Length(), 0.05) << name;
    EXPECT_LT(clip->Length(), 2.5) << name << ": an effect, not a tune";
  }
  auto music = engine::TheAudio().LoadClip("Audios/song/bg_music");
  ASSERT_TRUE(music);
  EXPECT_GT(music->Length(), 30);
}

}  // namespace
