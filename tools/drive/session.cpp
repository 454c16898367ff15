/*
 * Starts one headless run of the game and keeps what a script asks about it: frames, log, sounds
 * and pictures. Open builds the session through Start, which prepares the data folder, window and
 * renderer before launching the runner that uses them; the destructor takes them down in reverse.
 * A missing renderer does not stop the run, but a failed data folder or launch does. Log and
 * sounds gather during frames and are handed over when taken.
 */
#include "session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "desktop/app/quit_signals.h"
#include "desktop/gl/gl_backend.h"
#include "desktop/gl/png_writer.h"
#include "desktop/window/window.h"
#include "engine/graphics/graphics.h"
#include "engine/media/null_audio_backend.h"
#include "engine/media/recording_audio_backend.h"
#include "game/app/register_game.h"

namespace drive {

namespace fs = std::filesystem;

Session::Opened Session::Open(DriveOptions options) {
  std::unique_ptr<Session> session(new Session());
  std::string error = session->Start(std::move(options));
  if (!error.empty()) return {nullptr, std::move(error)};
  return {std::move(session), {}};
}

// Returns an empty string on success and the error otherwise. On an error Open drops the
// half-built session, whose destructor still removes a temporary folder already recorded in
// tempFolder_.
std::string Session::Start(DriveOptions options) {
  options_ = std::move(options);
  // Headless whatever the machine has; a caller may still choose otherwise.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  desktop::RunnerOptions run;
  if (options_.dataFolder) {
    run.dataFolder = *options_.dataFolder;
  } else {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "tumblecomb-drive-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so the pattern is recorded only
    // after the call.
    if (!mkdtemp(pattern.data()))
      return "Cannot make a temporary data folder in " + fs::path(pattern).parent_path().string();
    tempFolder_ = pattern;
    run.dataFolder = tempFolder_;
  }

  // As the game does: the first screens' art decodes while the window opens.
  if (!options_.game)
    run.imagePrefetch =
        desktop::PrefetchImages(ImagesToDecodeAhead(), HalfSizeArtFits(options_.size.x, options_.size.y));

  desktop::WindowOptions window;
  window.size = options_.size;
  window.visible = false;
  window.resizable = false;
  auto opened = options_.draw ? desktop::Window::Open(window) : desktop::Window::Opened{};
  if (!options_.draw) {
    noRenderer_ = "this run was opened without drawing";
  } else if (opened.window) {
    window_ = std::move(opened.window);
    auto made = desktop::GlBackend::Create(window_->DrawableSize());
    if (made.backend) backend_ = std::move(made.backend);
    else noRenderer_ = made.error;
  } else {
    noRenderer_ = opened.error;
  }
  if (!backend_ && options_.draw && options_.logToStderr)
    std::fprintf(stderr, "drive: running without a renderer: %s\n", noRenderer_.c_str());

  // The runner's side owns the recorder; sounds_ is a plain pointer to it for TakeSounds. This
  // lambda and the log sink hold `this`, which stays put because Open creates the session on the
  // heap.
  run.makeSound = [this] {
    auto recorder = std::make_unique<engine::RecordingAudioBackend>(std::make_unique<engine::NullAudioBackend>());
    sounds_ = recorder.get();
    return recorder;
  };
  // Null when there is no renderer; noRenderer_ then holds the reason for WriteShot to report.
  run.renderer = backend_.get();
  run.assetsOverride = options_.assets;
  run.records = options_.records;
  run.seed = options_.seed;
  run.wallClockMillis = options_.wallClockMillis;
  run.screenSize = options_.size;
  run.developer = options_.developer;
  run.scripted = true;
  run.logToStderr = options_.logToStderr;
  run.game = options_.game;
  run.makeFiles = options_.makeFiles;
  run.logSink = [this](engine::LogLevel level, std::string_view text) {
    // The oldest half goes at once, so the copying stays linear in entries.
    if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
    log_.push_back({level, std::string(text)});
  };
  auto launched = desktop::Runner::Launch(std::move(run));
  if (!launched.runner) return launched.error;
  runner_ = std::move(launched.runner);
  return {};
}

// The runner goes before the renderer it was given, the renderer before its window, and the folder
// last, once the runner has finished with it.
Session::~Session() {
  Quit();
  runner_.reset();
  backend_.reset();
  window_.reset();
  if (!tempFolder_.empty()) {
    std::error_code ec;
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    fs::remove_all(tempFolder_, ec);
  }
}

void Session::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count && !desktop::QuitSignalled(); ++i) {
    runner_->Frame(options_.frameSeconds);
    const desktop::Runner::FrameTimes took = runner_->LastFrameTimes();
    FrameStats& stats = frameStats_;
    ++stats.frames;
    stats.longestUpdate = std::max(stats.longestUpdate, took.update);
    stats.longestDraw = std::max(stats.longestDraw, took.draw);
    // The longest single frame, not the sum of the two maxima: frames of 5 + 1 and 2 + 6 ms give
    // 5, 6 and 8, not 11.
    stats.longestFrame = std::max(stats.longestFrame, took.update + took.draw);
  }
}

// Flips y by the current height: at 1280 pixels, y = 100 from the top becomes 1180 from the
// bottom.
glm::vec2 Session::ScreenPoint(double x, double y) const {
  return {static_cast<float>(x), static_cast<float>(options_.size.y - y)};
}

glm::dvec2 Session::PixelPoint(glm::vec2 screen) const { return {screen.x, options_.size.y - screen.y}; }

void Session::Resize(glm::ivec2 pixels) {
  // ScreenPoint and PixelPoint read this size, so it must change together with the renderer and
  // the runner.
  options_.size = pixels;
  if (backend_) backend_->Resize(pixels);
  runner_->Resize(pixels);
}

std::optional<std::string> Session::WriteShot(const fs::path& file) {
  if (!backend_) return "no renderer: " + noRenderer_;
  if (runner_->Context().Service<engine::Graphics>().FramesDrawn() == 0) RunFrames(1);
  return desktop::WritePng(file, backend_->ReadPixels());
}

std::vector<std::string> Session::TakeSounds() {
  std::vector<std::string> names;
  // Once the runner has stopped, the answer is empty and sounds_ is not touched.
  if (!runner_->Running()) return names;
  for (auto& played : sounds_->TakePlayed()) names.push_back(std::move(played.name));
  return names;
}

// Without a runner, as after a failed Start, there is nothing to save and the answer is true; the
// destructor relies on this.
bool Session::Quit() { return runner_ ? runner_->Quit() : true; }

}  // namespace drive
