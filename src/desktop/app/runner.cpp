#include "desktop/app/runner.h"

#include <malloc.h>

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

namespace {

// Blocks of a MiB and more (decoded atlases, the renderer's textures, video
// pictures) get pages of their own, handed back when freed: with the heap's
// default, one such block freed raises the bar, later ones stay in the heap
// (a worker thread's own, for a decode ahead), and memory keeps growing from
// level to level. Set before any thread allocates one.
void KeepLargeBlocksApart() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

}  // namespace

std::unique_ptr<engine::ImagePrefetch> PrefetchImages(const std::vector<std::string_view>& paths, bool halfSize) {
  KeepLargeBlocksApart();
  engine::PosixFileSystem files;
  const std::optional<fs::path> exe = engine::ExecutableFolder();
  const std::optional<fs::path> root = exe ? engine::FindAssetsRoot(files, *exe) : std::nullopt;
  if (!root) return nullptr;
  // The first file LoadImage would try under the root; LoadImage itself
  // checks that it finds the same one.
  std::vector<engine::ImagePrefetch::File> found;
  for (std::string_view path : paths) {
    if (!engine::Resources::IsSafePath(path)) continue;
    for (std::string_view extension : {"", ".png", ".jpg"}) {
      fs::path file = *root / fs::path(path);
      file += extension;
      if (files.Kind(file) != engine::FileKind::File) continue;
      if (fs::path half = engine::HalfSizeFile(file); halfSize && files.Kind(half) == engine::FileKind::File)
        found.push_back({std::string(path) + ".half", std::move(half)});
      else found.push_back({std::string(path), std::move(file)});
      break;
    }
  }
  return std::make_unique<engine::ImagePrefetch>(std::move(found));
}

Runner::Launched Runner::Launch(RunnerOptions options) {
  std::unique_ptr<Runner> runner(new Runner(std::move(options)));
  std::string error = runner->Start();
  if (!error.empty()) return {nullptr, std::move(error)};
  return {std::move(runner), {}};
}

Runner::~Runner() { Quit(); }

std::string Runner::Start() {
  KeepLargeBlocksApart();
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
  if (options_.imagePrefetch) ctx.SetService(std::move(options_.imagePrefetch));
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
  // The disk's own file system takes calls from any thread, so a save never
  // holds up a frame; one a caller made (a test's faulty disk) stays on the
  // game thread.
  engine::PreferenceStoreOptions saving;
  saving.writeInBackground = !options_.makeFiles;
  ctx.SetService(std::make_unique<engine::PreferenceStore>(files, dataFolder_ / "preferences.json", saving));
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

bool Runner::Frame(double realSeconds, const std::function<void()>& show) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  const auto begin = Clock::now();
  engine::Context& ctx = *context_;
  ctx.Time().BeginFrame(realSeconds);
  // Every phase but the last, the store's write, which waits for the show.
  static_assert(static_cast<int>(engine::Phase::Save) + 1 == static_cast<int>(engine::Phase::Count));
  for (int p = 0; p < static_cast<int>(engine::Phase::Save); ++p) ctx.RunPhase(static_cast<engine::Phase>(p));
  const auto built = Clock::now();
  engine::Graphics& graphics = ctx.Service<engine::Graphics>();
  const bool drawn = graphics.Submit();
  const auto submitted = Clock::now();
  if (drawn && show) show();
  const auto saving = Clock::now();
  ctx.RunPhase(engine::Phase::Save);
  const auto saved = Clock::now();
  // After a scene change the textures that neither this scene nor the last
  // one drew go (they load again when drawn), and the heap hands its free
  // pages back, so that memory stays flat from level to level. Counted as
  // drawing time.
  if (const uint64_t changes = engine::TheWorld().SceneChanges(); changes != sceneChanges_) {
    sceneChanges_ = changes;
    if (options_.renderer) graphics.ReleaseUnusedTextures();
    malloc_trim(0);
  }
  lastFrame_ = {Seconds(built - begin + (saved - saving)).count(),
                Seconds(submitted - built + (Clock::now() - saved)).count()};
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

void Runner::Redraw() {
  if (context_) context_->Service<engine::Graphics>().Invalidate();
}

engine::Input& Runner::Input() { return context_->Service<engine::Input>(); }

void Runner::WriteRecord(std::string_view key, std::string_view text) { writeRecord_(*store_, key, text); }

std::optional<std::string> Runner::ReadRecord(std::string_view key) { return readRecord_(*store_, key); }

}  // namespace desktop
