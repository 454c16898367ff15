/*
 * Tests the desktop runner by launching whole games on temporary data folders, and the wall
 * clock's parsing and local time rule on their own. The runner tests cover storage across quit,
 * pause and relaunch, the lock on a data folder, the clock and screen size handed in, the choice
 * of half-size art, and the order of showing a frame and saving. Each declares its folder before
 * its runner, so the runner is destroyed first.
 */
#include "desktop/app/runner.h"

#include "../../engine/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "desktop/app/wall_clock.h"
#include "engine/graphics/render_backend.h"
#include "engine/graphics/texture.h"
#include "engine/storage/preference_store.h"
#include "game/app/register_game.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

using engine::test::TempFolder;

// A refused launch gives a null runner, with the reason in `error` when the caller asks for it.
std::unique_ptr<Runner> Launch(const fs::path& folder, std::string* error = nullptr) {
  RunnerOptions options;
  options.dataFolder = folder;
  options.logToStderr = false;
  auto launched = Runner::Launch(std::move(options));
  if (error) *error = launched.error;
  return std::move(launched.runner);
}

TEST(Runner, KeepsWhatWasStoredAcrossQuitAndRelaunchInOneProcess) {
  TempFolder data;
  auto first = Launch(data.Path());
  ASSERT_TRUE(first);
  first->WriteRecord("PassLevelCount", "3");
  // No frame ran, so only the flush on quit can have written it.
  EXPECT_TRUE(first->Quit());
  EXPECT_FALSE(first->Running());
  // Destroys the first runner before the relaunch, so the second can only know the value from the
  // folder.
  first.reset();

  auto second = Launch(data.Path());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->ReadRecord("PassLevelCount"), "3");
  // A key never written reads as nullopt, which keeps it apart from a stored empty text.
  EXPECT_EQ(second->ReadRecord("Missing"), std::nullopt);
}

TEST(Runner, RefusesASecondGameOnTheSameDataFolderAndSaysWhy) {
  TempFolder data;
  auto first = Launch(data.Path());
  ASSERT_TRUE(first);
  std::string error;
  EXPECT_FALSE(Launch(data.Path(), &error));
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  EXPECT_NE(error.find(data.Path().string()), std::string::npos) << error;
  // The first runs on undisturbed, and once it has quit the folder is free.
  first->Frame(1.0 / 60);
  // `first` is still alive at the next launch, so it is Quit that must free the folder, not the
  // destructor.
  first->Quit();
  EXPECT_TRUE(Launch(data.Path()));
}

TEST(Runner, FlushesTheStoreOnPauseAndOnResume) {
  TempFolder data;
  auto runner = Launch(data.Path());
  ASSERT_TRUE(runner);
  runner->WriteRecord("Gold", "10");
  // Without this check, a store that never became dirty would pass the next one with no flush at
  // all.
  ASSERT_TRUE(runner->Store().Dirty());
  runner->SetPaused(true);
  EXPECT_FALSE(runner->Store().Dirty());
  // Written while paused, so the resume has a change of its own to flush.
  runner->WriteRecord("Gold", "20");
  runner->SetPaused(false);
  EXPECT_FALSE(runner->Store().Dirty());
}

TEST(Runner, HandsInTheWallClockAndScreenSize) {
  TempFolder data;
  RunnerOptions options;
  options.dataFolder = data.Path();
  options.logToStderr = false;
  options.wallClockMillis = 1'000'000;
  options.screenSize = {360, 640};
  auto runner = Runner::Launch(std::move(options)).runner;
  ASSERT_TRUE(runner);
  // 60 frames of 1/60 s make one second: 1,000,000 ms becomes 1,001,000. The tolerance of 1 ms
  // absorbs rounding in the summed fractions.
  for (int i = 0; i < 60; ++i) runner->Frame(1.0 / 60);
  // The wall clock advances with the frames' real time.
  EXPECT_NEAR(static_cast<double>(runner->Context().Time().UtcMillis()), 1'001'000.0, 1.0);
}

// The art's half-size copies wherever a design unit takes at most a pixel,
// kept to the screen as the window changes size.
TEST(Runner, TakesHalfSizeArtOnlyWhileTheScreenIsNoLargerThanTheDesign) {
  struct Case {
    int width, height;
    bool half;
  } cases[] = {{720, 1280, true},  {709, 1260, true},  {360, 640, true},
               {1440, 1280, true}, {800, 1422, false}, {1080, 1920, false}};
  // 1440x1280 is twice as wide as 720x1280 and still takes half-size art, so extra width alone
  // does not rule it out. 800x1422 is about 1.11 times as large both ways, and does.
  for (const Case& c : cases) EXPECT_EQ(HalfSizeArtFits(c.width, c.height), c.half) << c.width << "x" << c.height;

  TempFolder data;
  RunnerOptions options;
  options.dataFolder = data.Path();
  options.logToStderr = false;
  options.screenSize = {720, 1280};
  auto runner = Runner::Launch(std::move(options)).runner;
  ASSERT_TRUE(runner);
  EXPECT_TRUE(engine::HalfSizeArt()) << "from the first scene on";
  runner->Resize({1080, 1920});
  // The choice is checked after a frame has run at the new size, here and again after shrinking.
  runner->Frame(1.0 / 60);
  EXPECT_FALSE(engine::HalfSizeArt());
  runner->Resize({709, 1260});
  runner->Frame(1.0 / 60);
  EXPECT_TRUE(engine::HalfSizeArt());
}

// Takes every frame and draws nothing, so that frames count as drawn.
struct BlankRenderer final : engine::RenderBackend {
  void UploadTexture(engine::TextureId, const engine::TexturePixels&) override {}
  void DestroyTexture(engine::TextureId) override {}
  void UploadMesh(engine::MeshId, const engine::MeshData&) override {}
  void DestroyMesh(engine::MeshId) override {}
  void Draw(const engine::DrawList&) override {}
  glm::ivec2 FrameSize() const override { return {720, 1280}; }
  engine::Image ReadPixels() override { return {}; }
};

TEST(Runner, ShowsAFrameBeforeTheStoreWritesWhatItChanged) {
  TempFolder data;
  // Declared before the runner, which is given a pointer to it, so that it outlives the runner.
  BlankRenderer renderer;
  RunnerOptions options;
  options.dataFolder = data.Path();
  options.logToStderr = false;
  options.renderer = &renderer;
  auto runner = Runner::Launch(std::move(options)).runner;
  ASSERT_TRUE(runner);
  runner->WriteRecord("Gold", "10");
  runner->Store().Save();
  int shown = 0;
  bool unsavedWhenShown = false;
  // The callback looks at the store at the moment the frame is shown. A store still dirty there
  // means the frame did not wait for the write that Save asked for.
  ASSERT_TRUE(runner->Frame(1.0 / 60, [&] {
    ++shown;
    unsavedWhenShown = runner->Store().Dirty();
  }));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(unsavedWhenShown) << "the picture waited for the disk";
  // The write runs on a worker; a later frame takes its outcome.
  for (int frame = 0; frame < 500 && runner->Store().Dirty(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    runner->Frame(1.0 / 60);
  }
  EXPECT_FALSE(runner->Store().Dirty()) << "what Save asked for was never written";
}

TEST(WallClock, ParsesTheTimesTheDriverTakes) {
  struct Case {
    const char* text;
    std::optional<int64_t> millis;
  };
  // Offsets are taken off to reach UTC: 14:00+02:00 and 11:30-00:30 are both 12:00Z, the latter
  // also without seconds. A bare date means midnight UTC, 43,200,000 ms before that noon. Zero is
  // a valid time, the epoch itself, so a refusal has to be nullopt; an impossible date, hour 24
  // and trailing text are refused.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2026-10-21T12:00:00Z", 1792584000000},
      {"2026-10-21T12:00:00.25Z", 1792584000250},
      {"2026-10-21T14:00:00+02:00", 1792584000000},
      {"2026-10-21T11:30-00:30", 1792584000000},
      {"2026-10-21", 1792540800000},
      {"1969-12-31T23:59:59Z", -1000},
      {"2026-02-30T00:00:00Z", std::nullopt},
      {"2026-10-21T24:00:00Z", std::nullopt},
      {"2026-10-21T12:00:00", std::nullopt},  // no zone: ambiguous
      {"2026-10-21T12:00:00Zjunk", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUtcTime(c.text), c.millis) << c.text;
}

TEST(WallClock, LocalTimeFollowsTz) {
  const char* before = getenv("TZ");
  // Copied because setenv may invalidate the text that getenv returned. Afterwards `before` serves
  // only to tell whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("TZ", "XYZ-2", 1);  // POSIX rule: two hours east of UTC, no zone files needed
  // The rule is fetched anew after each change of TZ. It gives seconds east of UTC: 2 * 3600 =
  // 7200.
  EXPECT_EQ(LocalZoneRule()(1792584000), 7200);
  setenv("TZ", "UTC0", 1);
  EXPECT_EQ(LocalZoneRule()(1792584000), 0);
  // A variable that was unset is removed again rather than left empty, and tzset makes the C
  // library take the restored zone, so later tests in this process are not affected.
  if (before) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace desktop
