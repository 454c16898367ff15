// Toasts and the game's sound without its sound files.
#include <gtest/gtest.h>

#include "../app/game_world.h"
#include "engine/ui/text.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/toast_script.h"

namespace {

using game_test::GameWorld;

// Dereferenced unchecked, so call it only after Launch(): the canvas comes with the start scene.
engine::Node& TopCanvas(GameWorld& game) { return *game.world.FindNode("Canvas_Top"); }

TEST(Toast, RisesOverTheTopCanvasForASecondAndIsGone) {
  GameWorld game;
  game.Launch();
  game.Frame();
  ToastScript::show("Not enough coins!");
  ToastScript::show("again");  // a second toast is a second object
  engine::Node& top = TopCanvas(game);
  // Counted without a frame in between: show() hangs the toast under the canvas before it returns.
  ASSERT_EQ(top.ChildCount(), 2u);
  const engine::Handle<engine::Node> toast(top.Child(0));
  EXPECT_EQ(toast->Find("Text")->Get<engine::Text>()->GetText(), "Not enough coins!");
  const float start = toast->LocalPosition().y;

  game.Seconds(0.5);
  ASSERT_TRUE(toast);
  EXPECT_GT(toast->LocalPosition().y, start + 50);
  // 0.5 and 0.55 make 1.05 s, just past the toast's second, so both toasts must have removed
  // themselves.
  game.Seconds(0.55);
  EXPECT_FALSE(toast);
  EXPECT_EQ(top.ChildCount(), 0u);
}

TEST(Toast, WithoutItsCanvasItIsOnlyLogged) {
  GameWorld game;  // no start scene: no LaunchScript
  ToastScript::show("hello");
  EXPECT_EQ(game.Logged(engine::LogLevel::Info, "ToastScript.show异常："), 1u);
}

TEST(AudioScript, TheGamePlaysOnSilentlyWithoutItsSoundFiles) {
  GameWorld game;
  game.Launch();
  AudioScript& audio = *AudioScript::Instance();
  EXPECT_EQ(audio.SoundChannels().size(), 6u);
  // A channel is returned although the clip is missing, so callers need no special case for absent
  // files.
  EXPECT_NE(audio.playSound("btn"), nullptr);
  audio.playSound_btn();
  audio.playSound("close");
  // Each missing path is warned about once, even though playSound_btn() follows playSound("btn");
  // otherwise every click could fill the log.
  EXPECT_EQ(game.Logged(engine::LogLevel::Warning, "AudioScript: Missing sound clip at Audios/Sound/btn"), 1u);
  EXPECT_EQ(game.Logged(engine::LogLevel::Warning, "AudioScript: Missing sound clip at Audios/Sound/close"), 1u);
  audio.playMusic("Audios/song/bg_music", true);
  audio.stopSound("");
  audio.stopMusic();
  game.Frame();
}

TEST(AudioScript, GuardedRepeatsWithinAFifthOfASecondAreDropped) {
  GameWorld game;
  game.Launch();
  AudioScript& audio = *AudioScript::Instance();
  game.Frame();
  EXPECT_NE(audio.playSound("blockMerge", 1, true, true), nullptr);
  game.Seconds(0.1);
  EXPECT_EQ(audio.playSound("blockMerge", 1, true, true), nullptr);
  // Now 0.25 s after the first play but only 0.15 s after the dropped one. That this plays shows
  // that a dropped call doesn't restart the interval: it is measured from the last sound really
  // played.
  game.Seconds(0.15);
  EXPECT_NE(audio.playSound("blockMerge", 1, true, true), nullptr);

  RecordDataManager::Instance()->SetIsOpenSound(0);
  EXPECT_EQ(audio.playSound("blockMerge", 1, true, true), nullptr);
}

}  // namespace
