/*
 * Checks that a video player prepares over several frames, copies decoded pictures into a texture,
 * and reports its end or loop points. FakeStream stands in for the decoder: it becomes ready after
 * a set number of polls and writes the frame number into the first texel, so a test can read the
 * position back from the texture. At 60 game frames and 10 video frames a second, six game frames
 * show one picture.
 */
#include "engine/media/video_player.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A 4 × 2 video of `frames` frames at 10 a second that is ready after
// `pollsToReady` polls. Each frame's first texel holds its number.
class FakeStream final : public VideoStream {
 public:
  FakeStream(int pollsToReady, int frames) : polls_(pollsToReady), frames_(frames) {}
  // With 2 the first two polls say Preparing and the third says Ready, which is why the tests run
  // 3 frames to get prepared.
  VideoPrepare Poll() override { return polls_-- > 0 ? VideoPrepare::Preparing : VideoPrepare::Ready; }
  std::string Error() const override { return {}; }
  int Width() const override { return 4; }
  int Height() const override { return 2; }
  // Works out the frame from the total time, not from the last frame, so several may be skipped in
  // one step. The picture is filled in just when the frame changes; otherwise the step carries
  // none.
  Step Advance(double seconds, bool loop) override {
    Step step;
    time_ += seconds;
    // The small addition makes up for rounding: thirty steps of 1/60 may sum to a hair under 0.5
    // and would otherwise give frame 4, not 5.
    int frame = static_cast<int>(time_ * 10 + 1e-9);
    if (frame >= frames_) {
      step.reachedEnd = true;
      if (loop) {
        // Subtracting the length keeps the overshoot, so loops don't drift. It is done once, so a
        // step must be shorter than the video: at 1.05 s of a 10-frame video, time becomes 0.05
        // and frame 10 becomes 0.
        time_ -= frames_ / 10.0;
        frame -= frames_;
      } else {
        // Without looping the position stays past the end, so further calls report reachedEnd
        // again; the player has to stop asking for the end to count once.
        frame = frames_ - 1;
      }
    }
    if (frame != shown_) {
      shown_ = frame;
      Image image{4, 2, std::vector<uint8_t>(4 * 2 * 4, 0)};
      image.rgba[0] = static_cast<uint8_t>(frame);
      step.frame = std::move(image);
    }
    return step;
  }
  // Leaves shown_ alone, so after a rewind a new picture comes only if frame 0 isn't the one last
  // given.
  void Rewind() override { time_ = 0; }

 private:
  int polls_;
  int frames_;
  double time_ = 0;
  // No real frame has this number, so the first Advance, even by 0 seconds, delivers frame 0.
  int shown_ = -1;
};

class FakeVideoBackend final : public VideoBackend {
 public:
  std::unique_ptr<VideoStream> Open(const std::filesystem::path& file) override {
    opened.push_back(file.string());
    // Ready on the third poll and 10 frames long, so 1 s; the times in the tests rest on these two
    // numbers.
    return std::make_unique<FakeStream>(2, 10);
  }
  std::vector<std::string> opened;
};

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    ctx.Logger().AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    world.RegisterScene(0, "Start", [](Scene&) {});
    world.LoadScene(0);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ctx.Time().BeginFrame(1.0 / 60);
      ctx.RunFrame();
    }
  }
  // Needs a live target texture: the lookup is dereferenced unchecked, so call it after the player
  // is prepared.
  int ShownFrame(VideoPlayer& player) { return graphics.FindTexture(player.TargetTexture())->rgba[0]; }

  std::vector<std::string> warnings;
  Context ctx;
  World& world = TheWorld();
  Graphics& graphics = ctx.Service<Graphics>();
  VideoPlayer& player = world.CreateNode("videoPlayer").Add<VideoPlayer>();
};

TEST_F(VideoPlayerTest, PreparesOverFramesThenPlaysIntoItsTextureToTheEnd) {
  // A plain pointer is kept because the service takes ownership and the opened list is read at the
  // end.
  auto* backend = new FakeVideoBackend;
  ctx.SetService<VideoBackend>(std::unique_ptr<VideoBackend>(backend));
  int prepared = 0, ends = 0;
  player.prepareCompleted.Subscribe([&](VideoPlayer&) { ++prepared; });
  player.loopPointReached.Subscribe([&](VideoPlayer&) { ++ends; });
  player.SetUrl("/data/video_wood.mp4");
  player.Prepare();
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_EQ(player.TargetTexture(), TextureId::None);
  Frames(3);
  ASSERT_TRUE(player.IsPrepared());
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(graphics.TextureSize(player.TargetTexture()), glm::ivec2(4, 2));
  // The first picture is in the texture as soon as preparing is done, before Play.
  EXPECT_EQ(ShownFrame(player), 0);

  player.Play();
  Frames(30);  // 0.5 s
  EXPECT_EQ(ShownFrame(player), 5);
  // 90 frames in all are 1.5 s, half a second past the end, so a repeated end report would show in
  // the count.
  Frames(60);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(ShownFrame(player), 9) << "it rests on the last frame";
  EXPECT_EQ(backend->opened, std::vector<std::string>{"/data/video_wood.mp4"});
}

TEST_F(VideoPlayerTest, ALoopingVideoReachesItsLoopPointEachTime) {
  ctx.SetService<VideoBackend>(std::make_unique<FakeVideoBackend>());
  int ends = 0;
  player.loopPointReached.Subscribe([&](VideoPlayer&) { ++ends; });
  player.SetUrl("/data/video_bottle.mp4");
  player.SetLooping(true);
  player.Play();    // prepares first
  // Three frames to prepare, then 2.5 s: the ends at 1 s and 2 s are counted, and the 0.5 s left
  // over shows frame 5.
  Frames(3 + 150);  // 2.5 s of a 1 s video
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(ShownFrame(player), 5);

  player.Stop();
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_NE(player.TargetTexture(), TextureId::None) << "the last frame stays shown";
  TextureId texture = player.TargetTexture();
  // Stop drops the stream but keeps the texture, so the owner has to release it separately; after
  // that its id finds nothing.
  player.ReleaseTargetTexture();
  EXPECT_EQ(player.TargetTexture(), TextureId::None);
  EXPECT_EQ(graphics.FindTexture(texture), nullptr);
}

// No VideoBackend is installed here. Five frames run to show that the failure isn't repeated on
// each one; the listener gets the bare reason, while the log adds the URL.
TEST_F(VideoPlayerTest, WithoutADecoderPreparingFailsOnceAndIsLogged) {
  std::vector<std::string> errors;
  player.errorReceived.Subscribe([&](VideoPlayer&, const std::string& e) { errors.push_back(e); });
  player.SetUrl("/data/video_wood.mp4");
  player.Prepare();
  Frames(5);
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(errors, std::vector<std::string>{"no video decoder"});
  EXPECT_EQ(warnings, std::vector<std::string>{"[VideoPlayer] no video decoder (/data/video_wood.mp4)"});
}

}  // namespace
}  // namespace engine
