#include "desktop/video/module_video_backend.h"

#include "../../engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "desktop/app/runner.h"
#include "engine/core/context.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::VideoPrepare;
using engine::VideoStream;

constexpr double kFrame = 1.0 / 60;

fs::path Video(const char* name) { return fs::path(TUMBLECOMB_SOURCE_DIR) / "assets/Videos" / name; }

// Polls as the player does, once a frame, for at most five seconds of wall
// time.
VideoPrepare WaitPrepared(VideoStream& stream) {
  for (int i = 0; i < 5000; ++i) {
    if (VideoPrepare state = stream.Poll(); state != VideoPrepare::Preparing) return state;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return VideoPrepare::Preparing;
}

struct Played {
  int frames = 0;         // steps that gave a picture
  int ends = 0;           // steps that passed the end
  double firstEnd = -1;   // game seconds at the first end
  double lastFrame = -1;  // game seconds of the last picture
  engine::Image last;
};

// Plays `seconds` of game time in frames of 1/60 s, giving the worker a
// moment between frames as a real frame would; with `untilEnds`, stops once
// the end has been passed that many times.
Played Play(VideoStream& stream, double seconds, bool loop, int untilEnds = 0) {
  Played played;
  for (double t = kFrame; t <= seconds + 1e-9; t += kFrame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    auto step = stream.Advance(kFrame, loop);
    if (step.frame) {
      ++played.frames;
      played.lastFrame = t;
      played.last = std::move(*step.frame);
    }
    if (step.reachedEnd) {
      if (played.ends++ == 0) played.firstEnd = t;
      if (played.ends == untilEnds) break;
    }
  }
  return played;
}

class VideoBackend : public ::testing::Test {
 protected:
  VideoBackend() {
    ctx.Logger().AddSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
  }

  // Opens a file and waits until it is ready; the first frame in `first`.
  std::unique_ptr<VideoStream> OpenReady(const fs::path& file, engine::Image* first = nullptr) {
    auto stream = backend.Open(file);
    if (!stream) return nullptr;
    EXPECT_EQ(WaitPrepared(*stream), VideoPrepare::Ready) << stream->Error();
    auto step = stream->Advance(0, false);
    EXPECT_TRUE(step.frame) << "no first frame";
    if (first && step.frame) *first = std::move(*step.frame);
    return stream;
  }

  engine::Context ctx;
  std::vector<std::string> log;
  ModuleVideoBackend backend;
};

class ShippedGuideVideo : public VideoBackend, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedGuideVideo, GivesSquarePicturesOfItsSizeThatChangeAndEnd) {
  engine::Image first;
  auto stream = OpenReady(Video(GetParam()), &first);
  ASSERT_TRUE(stream);
  EXPECT_GE(stream->Width(), 320);
  EXPECT_EQ(stream->Width(), stream->Height());
  EXPECT_EQ(first.width, stream->Width());
  EXPECT_EQ(first.height, stream->Height());
  ASSERT_EQ(first.rgba.size(), static_cast<size_t>(first.width) * first.height * 4);
  EXPECT_EQ(first.rgba[3], 255) << "video pictures are opaque";

  // The clips last a few seconds; a decoder that falls behind on a loaded
  // machine holds playback back, so the end may come later, never sooner.
  Played played = Play(*stream, 30, false);
  EXPECT_GT(played.frames, 30);
  EXPECT_EQ(played.ends, 1) << "the end is passed once, then playback stays on the last picture";
  EXPECT_GT(played.firstEnd, 2.0);
  EXPECT_LE(played.lastFrame, played.firstEnd);
  EXPECT_NE(played.last.rgba, first.rgba) << "the picture never changed";
}

INSTANTIATE_TEST_SUITE_P(Committed, ShippedGuideVideo, ::testing::Values("video_bottle.mp4", "video_wood.mp4"));

TEST_F(VideoBackend, LoopingGoesOnFromTheStartAndRewindShowsTheFirstPictureAgain) {
  engine::Image first;
  auto stream = OpenReady(Video("video_bottle.mp4"), &first);
  ASSERT_TRUE(stream);
  const double lap = Play(*stream, 30, false, 1).firstEnd;
  ASSERT_GT(lap, 0);

  // Past the end without looping: nothing more, however long it runs.
  Played still = Play(*stream, 1, false);
  EXPECT_EQ(still.frames, 0);
  EXPECT_EQ(still.ends, 0);

  stream->Rewind();
  std::optional<engine::Image> again;
  for (int i = 0; i < 500 && !again; ++i) {
    again = stream->Advance(0, true).frame;
    if (!again) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(again) << "no picture after a rewind";
  EXPECT_EQ(again->rgba, first.rgba) << "the first picture, not a later one";

  // Two laps, then pictures again after the second end. A decoder that
  // falls behind on a loaded machine holds playback back, so a lap may take
  // longer than the clip (the first one measured above too), never less than
  // the clip's more than two seconds.
  Played looped = Play(*stream, lap * 20, true, 2);
  EXPECT_EQ(looped.ends, 2);
  EXPECT_GT(looped.firstEnd, 2.0);
  EXPECT_GT(Play(*stream, lap * 10, true, 3).frames, 0);
}

TEST_F(VideoBackend, FilesThatAreNoVideoFailWithAReason) {
  engine::test::TempFolder folder;
  folder.Write("notes.mp4", "not a video at all, only some words\n");
  folder.Write("empty.mp4", "");
  // The first quarter of a real clip: its index is there, most pictures not.
  std::ifstream in(Video("video_wood.mp4"), std::ios::binary);
  std::string clip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(clip.size(), 1000u);
  folder.Write("cut.mp4", clip.substr(0, clip.size() / 4));

  for (const fs::path& file : {folder / "missing.mp4", folder / "notes.mp4", folder / "empty.mp4"}) {
    SCOPED_TRACE(file.filename().string());
    auto stream = backend.Open(file);
    ASSERT_TRUE(stream) << "the decoder loads; the file fails later";
    EXPECT_EQ(WaitPrepared(*stream), VideoPrepare::Failed);
    EXPECT_FALSE(stream->Error().empty());
    EXPECT_EQ(stream->Width(), 0);
    auto step = stream->Advance(1, true);
    EXPECT_FALSE(step.frame);
    EXPECT_FALSE(step.reachedEnd);
    stream->Rewind();
  }

  // A cut-off file plays what it has, then ends, looping or not.
  auto cut = backend.Open(folder / "cut.mp4");
  ASSERT_TRUE(cut);
  if (WaitPrepared(*cut) == VideoPrepare::Ready) {
    EXPECT_GE(Play(*cut, 12, true).ends, 1);
  } else {
    EXPECT_FALSE(cut->Error().empty());
  }
}

TEST_F(VideoBackend, WithoutTheModuleOpenGivesNothingAndSaysWhere) {
  engine::test::TempFolder empty;
  ModuleVideoBackend lost({empty.Path()});
  EXPECT_EQ(lost.Open(Video("video_wood.mp4")), nullptr);
  EXPECT_FALSE(lost.Loaded());
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find(empty.Path().string()), std::string::npos) << log.back();
}

// Whether this process has the decoder module or the decoding libraries
// mapped.
bool DecoderMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("tumblecomb_video") != std::string::npos || line.find("libavcodec") != std::string::npos) return true;
  return false;
}

// The sanitized run preloads a dlclose that keeps libraries loaded, so that
// leak reports can name them.
bool LibrariesKeptLoaded() {
  const char* preload = std::getenv("LD_PRELOAD");
  return preload && *preload;
}

// Runs in a fresh copy of the test program, so that no earlier test can
// have loaded the module.
TEST(VideoModule, IsLoadedAtTheFirstOpenAndNotAtLaunchAndGoesWithTheLastStream) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int failed = 0;
        if (DecoderMapped()) failed |= 1;
        {
          engine::test::TempFolder data;
          RunnerOptions options;
          options.dataFolder = data.Path();
          options.logToStderr = false;
          options.game = [](engine::Context&, RecordWriter&, RecordReader&) {};
          auto launched = Runner::Launch(std::move(options));
          auto* backend = launched.runner ? launched.runner->Context().FindService<engine::VideoBackend>() : nullptr;
          if (!backend) failed |= 2;
          launched.runner->Frame(kFrame);
          if (DecoderMapped()) failed |= 4;
          if (backend) {
            auto stream = backend->Open(Video("video_wood.mp4"));
            if (!stream || WaitPrepared(*stream) != VideoPrepare::Ready) failed |= 8;
            if (!DecoderMapped()) failed |= 16;
            // Its libraries hold tens of MiB that a closed guide video should not keep.
            // (Unless a preload keeps every library, as the leak-checked run does.)
            stream.reset();
            if (DecoderMapped() && !LibrariesKeptLoaded()) failed |= 32;
            stream = backend->Open(Video("video_bottle.mp4"));
            if (!stream || WaitPrepared(*stream) != VideoPrepare::Ready || !stream->Advance(0, false).frame)
              failed |= 64;
          }
        }
        std::fflush(nullptr);
        std::_Exit(failed);
      },
      ::testing::ExitedWithCode(0), "")
      << "1: mapped before the launch, 2: the runner installs no back end, 4: mapped by the launch, 8: the clip "
         "doesn't open, 16: not mapped after opening, 32: still mapped once the stream is closed, 64: a later clip "
         "doesn't open";
}

}  // namespace
}  // namespace desktop
