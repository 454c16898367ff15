// One run of the game under the driver: an unseen window with the real
// renderer (when OpenGL ES can be had), the runner, a sound recorder, and
// what the game logged since it was last asked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/app/runner.h"
#include "engine/core/log.h"

namespace desktop {
class GlBackend;
class Window;
}  // namespace desktop

namespace engine {
class FileSystem;
class RecordingAudioBackend;
}  // namespace engine

namespace drive {

struct DriveOptions {
  std::optional<std::filesystem::path> dataFolder;  // none: a fresh temporary one
  std::filesystem::path assets;                     // override folder; empty: none
  std::vector<std::pair<std::string, std::string>> records;
  uint64_t seed = 0;
  std::optional<int64_t> wallClockMillis;  // none: the system clock
  glm::ivec2 size{720, 1280};
  bool developer = false;
  // The length of each frame: a slow phone's are longer.
  double frameSeconds = 1.0 / 60.0;
  // False: no window and no renderer, so no shots; for runs that only play,
  // which then skip the drawing of every frame.
  bool draw = true;
  bool logToStderr = true;
  // The file system; none: the real one (see RunnerOptions::makeFiles).
  std::function<std::unique_ptr<engine::FileSystem>()> makeFiles;
  // Registers the game; none: the game's own (RegisterGame).
  std::function<void(engine::Context&, RecordWriter&, RecordReader&)> game;
};

struct LogEntry {
  engine::LogLevel level;
  std::string text;
};

class Session {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;  // the usual frame

  struct Opened {
    std::unique_ptr<Session> session;
    std::string error;
  };
  static Opened Open(DriveOptions options);
  // Quits the game if it still runs, then removes a temporary data folder.
  ~Session();

  desktop::Runner& Runner() { return *runner_; }
  const DriveOptions& Options() const { return options_; }

  // Runs frames of FrameSeconds(); stops early when a quit signal arrives.
  void RunFrames(int64_t count);
  // The frames run since the last call and the longest real time one of
  // them took, in seconds: to update, to draw, and the two together.
  struct FrameStats {
    int64_t frames = 0;
    double longestUpdate = 0;
    double longestDraw = 0;
    double longestFrame = 0;
  };
  FrameStats TakeFrameStats() { return std::exchange(frameStats_, {}); }
  double FrameSeconds() const { return options_.frameSeconds; }
  // Pixels from the top left, as commands give them, to the engine's
  // screen points (origin lower left).
  glm::vec2 ScreenPoint(double x, double y) const;
  // And back.
  glm::dvec2 PixelPoint(glm::vec2 screen) const;
  // The window took a new size in pixels, as a desktop window can: the
  // renderer, the game's screen and the commands' points follow it.
  void Resize(glm::ivec2 pixels);

  // The real renderer's last frame, drawing one first if none was drawn;
  // an error when there is no renderer.
  std::optional<std::string> WriteShot(const std::filesystem::path& file);

  // What the game logged since the last call: the latest kLogLimit entries,
  // so a long script that never asks keeps a bounded list.
  static constexpr size_t kLogLimit = 4096;
  std::vector<LogEntry> TakeLog() { return std::exchange(log_, {}); }
  std::vector<std::string> TakeSounds();

  // Quits as a closed window does; true when the store was saved.
  bool Quit();

 private:
  Session() = default;
  std::string Start(DriveOptions options);

  DriveOptions options_;
  std::filesystem::path tempFolder_;
  std::unique_ptr<desktop::Window> window_;
  std::unique_ptr<desktop::GlBackend> backend_;
  std::string noRenderer_;  // why there is no renderer
  engine::RecordingAudioBackend* sounds_ = nullptr;
  std::unique_ptr<desktop::Runner> runner_;
  std::vector<LogEntry> log_;
  FrameStats frameStats_;
};

}  // namespace drive
