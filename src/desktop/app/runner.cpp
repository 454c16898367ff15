#include "desktop/app/runner.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "desktop/app/wall_clock.h"
#include "desktop/host/desktop_host.h"
#include "desktop/video/module_video_backend.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/random.h"
#include "engine/graphics/graphics.h"
#include "engine/media/audio.h"
#include "engine/media/null_audio_backend.h"
#include "engine/motion/tween_manager.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "engine/storage/assets_root.h"
#include "engine/storage/file_system.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/resources.h"

namespace desktop {

namespace fs = std::filesystem;

std::optional<fs::path> DefaultGameDataFolder() { return engine::DefaultDataFolder(kAppName); }

Runner::Launched Runner::Launch(RunnerOptions options) {
  std::unique_ptr<Runner> runner(new Runner(std::move(options)));
  std::string error = runner->Start();
  if (!error.empty()) return {nullptr, std::move(error)};
  return {std::move(runner), {}};
}

Runner::~Runner() { Quit(); }

std::string Runner::Start() {
  if (options_.dataFolder) {
    dataFolder_ = *options_.dataFolder;
  } else if (auto folder = DefaultGameDataFolder()) {
    dataFolder_ = *folder;
  } else {
    return "No data folder: neither XDG_DATA_HOME nor HOME names one. Choose one with --data-dir.";
  }
  lock_ = engine::AcquireDataFolderLock(dataFolder_);
  if (!lock_) return lock_.Error();

  context_ = std::make_unique<engine::Context>();
  engine::Context& ctx = *context_;
  if (options_.logToStderr)
    ctx.Logger().AddSink([](engine::LogLevel level, std::string_view text) {
      std::fprintf(stderr, "%s: %s: %.*s\n", kAppName.data(), engine::LogLevelName(level),
                   static_cast<int>(text.size()), text.data());
    });
  if (options_.logSink) ctx.Logger().AddSink(options_.logSink);

  engine::Clock& clock = ctx.Time();
  clock.SetWallClock(options_.wallClockMillis.value_or(SystemUtcMillis()));
  clock.SetZone(LocalZoneRule());
  ctx.Rng().Seed(options_.seed);
  engine::TheScreen().SetSize(options_.screenSize.x, options_.screenSize.y);

  // Made in this order, so they go in the reverse one: the scenes first
  // (their OnDestroy may still write records), the files last.
  if (options_.makeFiles) ctx.SetService<engine::FileSystem>(options_.makeFiles());
  engine::FileSystem& files = engine::Files();
  ctx.Service<engine::DataFolder>().SetPath(dataFolder_);
  ctx.SetService(std::make_unique<engine::PreferenceStore>(files, dataFolder_ / "preferences.json"));
  store_ = ctx.FindService<engine::PreferenceStore>();

  std::optional<fs::path> assets = options_.assetsRoot;
  if (!assets)
    if (auto exe = engine::ExecutableFolder()) assets = engine::FindAssetsRoot(files, *exe);
  if (!assets) engine::LogWarning("no assets folder found beside the executable or above it");
  ctx.SetService(std::make_unique<engine::Resources>(files, assets.value_or(fs::path()), options_.assetsOverride));

  auto& graphics = ctx.Service<engine::Graphics>();
  if (options_.renderer) {
    graphics.SetBackend(options_.renderer);
    graphics.SetReleasePixelsOnceUploaded(true);  // the renderer lives as long as the runner
  }
  std::unique_ptr<engine::AudioBackend> sound = options_.makeSound ? options_.makeSound() : nullptr;
  engine::TheAudio().SetBackend(sound ? std::move(sound) : std::make_unique<engine::NullAudioBackend>());
  // Loads its decoder only when a video is first opened.
  ctx.SetService<engine::VideoBackend>(std::make_unique<ModuleVideoBackend>());
  engine::TheInput();
  // The stand-in for the Android side, before anything binds its classes,
  // and made before the scenes so that it outlives them.
  DesktopHostOptions host;
  host.developer = options_.developer;
  host.levelEnd = options_.levelEnd;
  host.scripted = options_.scripted;
  InstallDesktopHost(std::move(host));
  engine::World& world = engine::TheWorld();

  writeRecord_ = [](engine::PreferenceStore& store, std::string_view key, std::string_view text) {
    store.SetString(key, text);
  };
  readRecord_ = [](engine::PreferenceStore& store, std::string_view key) -> std::optional<std::string> {
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetString(key);
  };
  // A game that can't start (a missing or malformed table) stops the launch
  // before anything is written to the records.
  try {
    if (options_.game) options_.game(ctx, writeRecord_, readRecord_);
    else RegisterGame(ctx, writeRecord_, readRecord_);
  } catch (const std::exception& e) {
    return e.what();
  }
  for (const auto& [key, text] : options_.records) writeRecord_(*store_, key, text);
  if (world.HasScene(0)) world.LoadScene(0);
  return {};
}

bool Runner::Frame(double realSeconds) {
  using Seconds = std::chrono::duration<double>;
  const auto begin = std::chrono::steady_clock::now();
  engine::Context& ctx = *context_;
  ctx.Time().BeginFrame(realSeconds);
  ctx.RunFrame();
  const auto built = std::chrono::steady_clock::now();
  const bool drawn = ctx.Service<engine::Graphics>().Submit();
  lastFrame_ = {Seconds(built - begin).count(), Seconds(std::chrono::steady_clock::now() - built).count()};
  return drawn;
}

bool Runner::Animating() {
  auto* tweens = context_ ? context_->FindService<engine::TweenManager>() : nullptr;
  return tweens && tweens->ActiveCount() > 0;
}

void Runner::SetPaused(bool paused) {
  if (paused == paused_ || !context_) return;
  paused_ = paused;
  if (DesktopHost* host = FindDesktopHost(*context_)) {
    if (paused) host->OnWindowHidden();
    else host->OnWindowShown();
  }
  store_->Flush();
}

bool Runner::Flush() { return context_ ? store_->Flush() : true; }

void Runner::Resize(glm::ivec2 pixels) {
  if (!context_) return;
  engine::TheScreen().SetSize(pixels.x, pixels.y);
  context_->Service<engine::Graphics>().Invalidate();
}

bool Runner::Quit() {
  if (!context_) return true;
  if (DesktopHost* host = FindDesktopHost(*context_)) host->OnWindowClosed();
  const bool saved = store_->Flush();
  // The scenes go first, as a closed game's do; the store's own destructor
  // then writes whatever their OnDestroy changed.
  store_ = nullptr;
  context_.reset();
  lock_.Release();
  return saved;
}

engine::Input& Runner::Input() { return context_->Service<engine::Input>(); }

void Runner::WriteRecord(std::string_view key, std::string_view text) { writeRecord_(*store_, key, text); }

std::optional<std::string> Runner::ReadRecord(std::string_view key) { return readRecord_(*store_, key); }

}  // namespace desktop
