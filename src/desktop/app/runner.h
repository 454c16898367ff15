// The runner: one place that makes the engine's Context, hands it
// everything from outside (frame time, wall clock and time zone, seed,
// screen, input, data folder and preference store, resources, renderer,
// sound, host bridge),
// starts the game and runs its frames. The window (main.cpp) and the driver
// are thin shells on it, so the same seed, clock and input give the same
// game with or without a window.
//
// A runner holds the lock on its data folder for its whole life: a second
// one on the same folder, in this process or another, is refused. Quitting
// flushes the preference store, tears the Context down as a closed game
// does, and releases the lock, so a test can launch, quit and relaunch in
// one process. Runners nest: the Context made last is current.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/app/game_entry.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/graphics/image_prefetch.h"
#include "engine/media/audio_backend.h"
#include "engine/storage/data_folder.h"

namespace engine {
class FileSystem;
class Input;
class PreferenceStore;
class RenderBackend;
}  // namespace engine

namespace desktop {

inline constexpr std::string_view kAppName = "tumblecomb";

struct RunnerOptions {
  // The persistent data folder; none: the default one (XDG).
  std::optional<std::filesystem::path> dataFolder;
  // The shipped assets; none: found from the executable's folder upwards.
  std::optional<std::filesystem::path> assetsRoot;
  // Files here take the place of the shipped ones of the same path.
  std::filesystem::path assetsOverride;
  uint64_t seed = 0;
  // The wall clock at launch, ms since the epoch (UTC); none: the system's.
  std::optional<int64_t> wallClockMillis;
  glm::ivec2 screenSize{720, 1280};  // pixels
  bool developer = false;            // the host allows the developer panel
  int64_t levelEnd = 0;              // the remote-config value of "level_end"
  // Nobody is at the window (the driver): the stand-in for the Android
  // side ends advertisements by itself and only logs web pages.
  bool scripted = false;
  // Records stored, as the game stores them, before the start scene loads.
  std::vector<std::pair<std::string, std::string>> records;
  // Draws the frames; none: frames are built but not drawn. Must outlive
  // the runner.
  engine::RenderBackend* renderer = nullptr;
  // Makes what plays the sounds, once the Context exists (it may log);
  // none: silence that keeps time (NullAudioBackend).
  std::function<std::unique_ptr<engine::AudioBackend>()> makeSound;
  // Makes the file system for the data folder and the assets, once the
  // Context exists; none: the real one. Tests give one that fails chosen
  // calls.
  std::function<std::unique_ptr<engine::FileSystem>()> makeFiles;
  // Registers the game; none: RegisterGame. Tests of the shell give a
  // bare one.
  std::function<void(engine::Context&, RecordWriter&, RecordReader&)> game;
  // Log entries go to stderr, and to this too when it is set.
  bool logToStderr = true;
  std::function<void(engine::LogLevel, std::string_view)> logSink;
  // Images already decoding (PrefetchImages), which the game takes in place
  // of decoding them again; none: each is decoded when first loaded.
  std::unique_ptr<engine::ImagePrefetch> imagePrefetch;
};

// Starts decoding the images at resource paths `paths` ("Atlas/ui") on a
// worker thread, from the shipped assets a runner finds without an assets
// root given: their half-size copies where there are some, when `halfSize`
// (the screen will take those, engine::SetHalfSizeArt). Made before the
// Context, it logs nothing; an image it can't find or decode is loaded as
// usual when asked for.
std::unique_ptr<engine::ImagePrefetch> PrefetchImages(const std::vector<std::string_view>& paths, bool halfSize);

class Runner {
 public:
  struct Launched {
    std::unique_ptr<Runner> runner;
    std::string error;  // why there is none: the data folder is in use, ...
  };
  static Launched Launch(RunnerOptions options);
  // Quits if Quit has not run yet.
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs one frame of `realSeconds` of wall time. True when it was drawn
  // (false when nothing changed, or there is no renderer).
  // A drawn frame is handed to `show` (the window's swap) before the store
  // writes what the frame changed, so the picture never waits on the disk.
  bool Frame(double realSeconds, const std::function<void()>& show = {});
  // The real time the last Frame took, in seconds: its update (every phase,
  // the draw list built) and its drawing (handing the list to the renderer).
  struct FrameTimes {
    double update = 0;
    double draw = 0;
  };
  FrameTimes LastFrameTimes() const { return lastFrame_; }
  // Whether a tween is running or waiting to start: frames soon to come
  // will likely change the picture even if the last one did not.
  bool Animating();
  // Pause (window minimised, focus lost) and resume: the Android side's
  // activity messages, and each flushes the store.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // Writes the store now (the window lost the focus). True when saved.
  bool Flush();
  // The drawable changed size; the screen follows and the next frame draws.
  void Resize(glm::ivec2 pixels);
  // The window lost its picture (exposed, restored): the next frame draws.
  void Redraw();
  // Quits as a closed window does: the activity's last messages, then the
  // store is flushed, the game torn down and the data folder released.
  // Safe to call twice. True when the store's file holds its values.
  bool Quit();
  bool Running() const { return context_ != nullptr; }

  // Valid while running.
  engine::Context& Context() { return *context_; }
  engine::Input& Input();
  engine::PreferenceStore& Store() { return *store_; }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  const RunnerOptions& Options() const { return options_; }

  // A record's text, through the game's own encoding.
  void WriteRecord(std::string_view key, std::string_view text);
  std::optional<std::string> ReadRecord(std::string_view key);

 private:
  explicit Runner(RunnerOptions options) : options_(std::move(options)) {}
  std::string Start();

  RunnerOptions options_;
  std::filesystem::path dataFolder_;
  engine::DataFolderLock lock_;
  std::unique_ptr<engine::Context> context_;
  engine::PreferenceStore* store_ = nullptr;
  RecordWriter writeRecord_;
  RecordReader readRecord_;
  bool paused_ = false;
  FrameTimes lastFrame_;
  uint64_t sceneChanges_ = 0;  // the world's count at the last tidy
};

// The default data folder of this game, or none when neither XDG_DATA_HOME
// nor HOME gives one.
std::optional<std::filesystem::path> DefaultGameDataFolder();

}  // namespace desktop
