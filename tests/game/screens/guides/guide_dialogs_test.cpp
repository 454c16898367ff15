// The obstacle introduction and the booster unlock notice: what they show
// for each id, and that they always let the player go
// again, whatever becomes of the guide video.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "../../../engine/storage/memory_file_system.h"
#include "../../app/game_world.h"
#include "engine/scene/input.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/resources.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/screens/guides/guide_video.h"
#include "game/screens/guides/special_block_guide_layer.h"
#include "game/screens/guides/unlock_prop_layer.h"

namespace {

namespace fs = std::filesystem;
using game_test::BuiltAssets;
using game_test::GameWorld;
using L = Consts::Layer;

// The build's assets (atlases, pictures, the language table).
fs::path BuildAssets() { return BuiltAssets().value_or(fs::path(TUMBLECOMB_SOURCE_DIR) / "assets"); }

// The start scene over the build's assets, with a data folder of its own.
class GuideDialogs : public ::testing::Test {
 protected:
  // The folder name carries the process id, so test processes that run side by side do not share
  // videos. Tests within one process get the same name, so the folder is emptied first. The path
  // is set before the launch, so nothing started by the game sees another data folder.
  GuideDialogs() : game(BuildAssets()) {
    dataDir = fs::path(::testing::TempDir()) / ("guides-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    game.ctx.Service<engine::DataFolder>().SetPath(dataDir);
    game.Launch();
    game.Frame();
  }
  ~GuideDialogs() override { fs::remove_all(dataDir); }

  // The key is only queued here; the frame that follows lets the game take it in.
  void Back() {
    engine::TheInput().QueueKeyDown(engine::Key::Back);
    game.Frame();
  }

  GameWorld game;
  fs::path dataDir;
};

TEST_F(GuideDialogs, TheObstacleIntroductionShowsItsObstacle) {
  struct Case {
    int id;
    std::string_view title, tip, video;
  };
  const Case cases[] = {
      {108, "tutorial_bottle_title", "tutorial_bottle_desc", "Videos/video_bottle.mp4"},
      {101, "tutorial_wood_title", "tutorial_wood_desc", "Videos/video_wood.mp4"},
      // The roots keep the template's own content, without video.
      {102, "tutorial_roots_title", "tutorial_roots_desc", ""},
      {103, "tutorial_roots_title", "tutorial_roots_desc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The id travels as an int inside a std::any. Each pass ends with the layer gone, so the next
    // id starts from a newly opened dialog and not from leftovers of the last one.
    auto* layer = UIManager::Instance()->Show<SpecialBlockGuideLayer>(L::SpecialBlockGuideLayer, std::any(c.id));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->obstacleId, c.id);
    EXPECT_EQ(layer->text_title->GetText(), LanguageManager::GetValueByKey(c.title));
    EXPECT_EQ(layer->text_tip->GetText(), LanguageManager::GetValueByKey(c.tip));
    EXPECT_NE(layer->text_tip->GetText(), c.tip);  // a player never sees a key
    EXPECT_EQ(layer->videoPath, c.video);
    EXPECT_NE(layer->video_bg->GetSprite(), nullptr);  // every obstacle has its picture
    // The player is hidden by a scale of zero, not by switching its node off. Directly after
    // opening it is hidden for all four ids, with or without a video path, so the picture is what
    // shows.
    EXPECT_EQ(layer->videoPlayer->GetNode().LocalScale().x, 0);
    layer->OnClickClose();
    game.Seconds(0.3);
    EXPECT_FALSE(SpecialBlockGuideLayer::Exist());
  }
  // The pictures differ: the bottle's is not the wood's.
  auto* bottle = UIManager::Instance()->Show<SpecialBlockGuideLayer>(L::SpecialBlockGuideLayer, std::any(108));
  // Copied by value, because the sprite is reached through a layer that is closed before the
  // comparison below.
  const engine::Sprite bottlePicture = *bottle->video_bg->GetSprite();
  bottle->OnClickClose();
  game.Frame();
  auto* wood = UIManager::Instance()->Show<SpecialBlockGuideLayer>(L::SpecialBlockGuideLayer, std::any(101));
  EXPECT_NE(wood->video_bg->GetSprite()->texture, bottlePicture.texture);
}

TEST_F(GuideDialogs, TheUnlockNoticeShowsItsBooster) {
  struct Case {
    int type;
    std::string_view icon, name, tip;
  };
  const Case cases[] = {
      {1, "Drumvek_IconHammer", "booster_1", "booster_1_desc"},
      {2, "Drumvek_IconTNT", "booster_2", "booster_2_desc"},
      {3, "Drumvek_IconDisscoball", "booster_3", "booster_3_desc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The notice shows the booster's icon in two places, and both have to follow the type; a
    // change that sets only one of them fails here.
    auto* layer = UIManager::Instance()->Show<UnlockPropLayer>(L::UnlockPropLayer, std::any(c.type));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->propType, c.type);
    EXPECT_EQ(layer->img_icon->GetSprite()->name, c.icon);
    EXPECT_EQ(layer->rewardImage->GetSprite()->name, c.icon);
    EXPECT_EQ(layer->text_name->GetText(), LanguageManager::GetValueByKey(c.name));
    EXPECT_EQ(layer->text_tip->GetText(), LanguageManager::GetValueByKey(c.tip));
    game.Seconds(0.3);  // opened
    layer->OnClickOK();
    game.Seconds(0.3);
    EXPECT_FALSE(UnlockPropLayer::Exist());
  }
  // Anything else changes no content.
  auto* layer = UIManager::Instance()->Show<UnlockPropLayer>(L::UnlockPropLayer, std::any(7));
  // A notice left as it was reads like booster 1, so this name for type 7 means that no booster's
  // content was applied.
  EXPECT_EQ(layer->text_name->GetText(), LanguageManager::GetValueByKey("booster_1"));
  layer->OnClickOK();
  game.Seconds(0.3);
  layer = UIManager::Instance()->Show<UnlockPropLayer>(L::UnlockPropLayer, std::any(std::string("2")));
  // The argument holds the text "2", not an int. It is not parsed: the type stays 0 instead of
  // becoming 2, and the notice still opens.
  EXPECT_EQ(layer->propType, 0);
}

// Double presses during the open animation close each dialog once and
// leave input on; the back key closes neither.
TEST_F(GuideDialogs, PressesDuringTheAnimationsCloseOnceAndLeaveInputOn) {
  auto* guide = UIManager::Instance()->Show<SpecialBlockGuideLayer>(L::SpecialBlockGuideLayer, std::any(108));
  game.Frame();
  // Input is off while the dialog opens, so the back key and both presses below arrive in the
  // middle of the animation.
  EXPECT_FALSE(LayerManager::IsCanUIInteaction());  // opening
  Back();
  game.Frame();
  ASSERT_TRUE(SpecialBlockGuideLayer::Exist());
  guide->OnClickClose();
  // No frame runs between the two presses, so the second one reaches a layer whose close has begun
  // but which still exists. It must neither close again nor upset the input lock, which is checked
  // below.
  guide->OnClickClose();
  game.Seconds(0.1);
  EXPECT_FALSE(SpecialBlockGuideLayer::Exist());
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());

  auto* notice = UIManager::Instance()->Show<UnlockPropLayer>(L::UnlockPropLayer, std::any(1));
  game.Frame();
  Back();
  // Half a second is more than the 0.3 seconds the notice needs to open. A back key that was
  // merely held up by the animation would have closed it by now.
  game.Seconds(0.5);
  ASSERT_TRUE(UnlockPropLayer::Exist());
  notice->OnClickOK();
  notice->OnClickOK();
  game.Seconds(0.5);
  EXPECT_FALSE(UnlockPropLayer::Exist());
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
  // The next notice opens afresh.
  EXPECT_NE(UIManager::Instance()->Show<UnlockPropLayer>(L::UnlockPropLayer, std::any(2)), nullptr);
}

// Without its video (not shipped, or not a video at all) the introduction
// keeps its picture and closes normally, releasing the player.
TEST_F(GuideDialogs, AMissingOrBrokenVideoLeavesThePictureAndTheDialogCloses) {
  // Not shipped.
  auto* layer = UIManager::Instance()->Show<SpecialBlockGuideLayer>(L::SpecialBlockGuideLayer, std::any(101));
  game.Seconds(0.5);
  // The assets folder may or may not hold the wood video, so the error is expected only when the
  // file is missing. It must be logged once, not again on every frame.
  if (!fs::exists(BuildAssets() / "Videos/video_wood.mp4")) {
    EXPECT_EQ(game.Logged(engine::LogLevel::Error, "Failed to load video: Videos/video_wood.mp4"), 1u);
  }
  // Not a video: the copy is played and fails to prepare.
  fs::create_directories(dataDir);
  { std::ofstream(dataDir / "video_bottle.mp4") << "not a video"; }
  layer->OnClickClose();
  game.Frame();
  // The broken file already lies in the data folder under the video's own name. A local copy is
  // taken before the shipped file, so this one is opened whether or not the build has a bottle
  // video.
  layer = UIManager::Instance()->Show<SpecialBlockGuideLayer>(L::SpecialBlockGuideLayer, std::any(108));
  game.Seconds(1);
  EXPECT_FALSE(layer->videoPlayer->IsPrepared());
  // A failed prepare looks like no video at all: the player keeps its zero scale and the picture
  // behind it stays enabled.
  EXPECT_EQ(layer->videoPlayer->GetNode().LocalScale().x, 0);
  EXPECT_TRUE(layer->video_bg->Enabled());
  EXPECT_NE(layer->video_bg->GetSprite(), nullptr);

  // The player goes away with its layer, so this raw pointer is good only until the next frame.
  // The two checks after the close must stay before that frame; they show that the URL and the
  // target texture are released by the close itself, not by the later destruction.
  engine::VideoPlayer* player = layer->videoPlayer.Get();
  layer->OnClickClose();
  EXPECT_TRUE(player->Url().empty());
  EXPECT_EQ(player->TargetTexture(), engine::TextureId::None);
  game.Frame();
  EXPECT_FALSE(SpecialBlockGuideLayer::Exist());
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
}

// The local copy of a guide video, on a disk that can fail.
class GuideVideoCopy : public ::testing::Test {
 protected:
  GuideVideoCopy() {
    auto files = std::make_unique<engine::test::MemoryFileSystem>();
    disk = files.get();
    // Ownership moves to the context here, so the raw pointer has to be taken first. It stays
    // usable as long as the context keeps this service.
    game.ctx.SetService<engine::FileSystem>(std::move(files));
    // Resources gets the same disk, so the shipped files under /assets and the copies under /data
    // share one file system, and filling it up affects the copying.
    game.ctx.SetService(std::make_unique<engine::Resources>(*disk, "/assets"));
    game.ctx.Service<engine::DataFolder>().SetPath("/data");
    disk->Put("/assets/Videos/video_bottle.mp4", "bottle frames");
    disk->Put("/assets/datas/language.json", R"([{"key": "ok", "EN": "OK"}])");
  }

  GameWorld game;
  engine::test::MemoryFileSystem* disk = nullptr;
};

TEST_F(GuideVideoCopy, IsMadeOnceAndThenReadFromTheDataFolder) {
  auto first = guide_video::EnsureLocalCopy("Videos/video_bottle.mp4");
  ASSERT_TRUE(first.path) << first.error;
  EXPECT_EQ(*first.path, fs::path("/data/video_bottle.mp4"));
  EXPECT_EQ(disk->Get("/data/video_bottle.mp4"), "bottle frames");
  // Once the copy is complete, nothing is left under the temporary name.
  EXPECT_FALSE(disk->Get(engine::FileSystem::TempPath("/data/video_bottle.mp4")));

  // A second start takes the copy, not the shipped file.
  disk->Put("/assets/Videos/video_bottle.mp4", "a newer build");
  disk->SetFull(true);  // and writes nothing
  // A second copy would be noticed in two ways: the shipped file now has other content, and the
  // full disk refuses the write. Success with the old frames means that the existing file was
  // used.
  auto second = guide_video::EnsureLocalCopy("Videos/video_bottle.mp4");
  ASSERT_TRUE(second.path) << second.error;
  EXPECT_EQ(disk->Get("/data/video_bottle.mp4"), "bottle frames");
}

TEST_F(GuideVideoCopy, AnInterruptedCopyLeavesNothingToPlayAndIsMadeAgain) {
  disk->SetFull(true);  // the write stops half way
  auto failed = guide_video::EnsureLocalCopy("Videos/video_bottle.mp4");
  EXPECT_FALSE(failed.path);
  EXPECT_FALSE(failed.error.empty());
  // Nothing may stay under the final name after a failed write. A later start takes whatever lies
  // there without copying again, so half a file would be played each time.
  EXPECT_FALSE(disk->Get("/data/video_bottle.mp4"));

  disk->SetFull(false);
  // The failure is not remembered: the same call succeeds as soon as there is room.
  auto again = guide_video::EnsureLocalCopy("Videos/video_bottle.mp4");
  ASSERT_TRUE(again.path) << again.error;
  EXPECT_EQ(disk->Get("/data/video_bottle.mp4"), "bottle frames");
}

TEST_F(GuideVideoCopy, AFailedReadIsLoggedAndShowsNoVideo) {
  game.Launch();
  auto& node = game.world.CreateNode("player");
  auto& player = node.Add<engine::VideoPlayer>();
  node.SetLocalScale(0.0f);
  // Only the bottle's video is on this disk, so reading the wood's fails. The routine has to end
  // without giving the player a URL or changing the zero scale it was handed.
  engine::Routines().Start(node.Id(), guide_video::CoPlayGuideVideo(&player, "Videos/video_wood.mp4"));
  game.Seconds(0.2);
  EXPECT_EQ(game.Logged(engine::LogLevel::Error, "Failed to load video: Videos/video_wood.mp4"), 1u);
  EXPECT_TRUE(player.Url().empty());
  EXPECT_EQ(node.LocalScale().x, 0);
}

// A video that is ready after a few polls and shows no frames.
class SlowToOpenVideo final : public engine::VideoBackend {
  struct Stream final : engine::VideoStream {
    int polls = 5;
    engine::VideoPrepare Poll() override {
      // The count is compared before it drops: with 5, the first five polls answer Preparing and
      // the sixth, which sees 0, answers Ready. Later polls see negative numbers and stay Ready.
      return polls-- > 0 ? engine::VideoPrepare::Preparing : engine::VideoPrepare::Ready;
    }
    std::string Error() const override { return {}; }
    int Width() const override { return 4; }
    int Height() const override { return 2; }
    Step Advance(double, bool) override { return {}; }
    void Rewind() override {}
  };

 public:
  std::unique_ptr<engine::VideoStream> Open(const std::filesystem::path&) override {
    return std::make_unique<Stream>();
  }
};

TEST_F(GuideVideoCopy, PlaysAsSoonAsItIsReadyAndShowsAMomentLater) {
  game.Launch();
  // The backend is replaced before the routine starts, so the video is opened by this one and no
  // real decoder is needed.
  game.ctx.SetService<engine::VideoBackend>(std::make_unique<SlowToOpenVideo>());
  auto& node = game.world.CreateNode("player");
  auto& player = node.Add<engine::VideoPlayer>();
  node.SetLocalScale(0.0f);
  engine::Routines().Start(node.Id(), guide_video::CoPlayGuideVideo(&player, "Videos/video_bottle.mp4"));
  // The limit of 30 frames turns a video that never becomes ready into a failed assertion below
  // instead of an endless loop.
  for (int i = 0; i < 30 && !player.IsPrepared(); ++i) game.Frame();
  ASSERT_TRUE(player.IsPrepared());
  game.Frame();
  EXPECT_TRUE(player.IsPlaying());
  // Playing and showing are two steps: the video already runs here while its scale is still zero,
  // and only the short wait below brings it to full size.
  EXPECT_EQ(node.LocalScale().x, 0);
  game.Seconds(0.05);
  EXPECT_EQ(node.LocalScale().x, 1);
}

}  // namespace
