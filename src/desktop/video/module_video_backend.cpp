#include "desktop/video/module_video_backend.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "desktop/video/video_module_api.h"
#include "engine/core/log.h"
#include "engine/storage/assets_root.h"

namespace desktop {

namespace fs = std::filesystem;

// The module file, loaded by the first stream's worker: loading pulls in
// the decoding libraries, some tens of milliseconds that the game's thread
// should not wait for. It is unloaded again when the last stream closes:
// the libraries hold some tens of MiB, and a guide video is seen now and
// then, not all the time.
struct VideoModule {
  explicit VideoModule(fs::path path) : file(std::move(path)) {}
  ~VideoModule() {
    if (library) dlclose(library);
  }

  // A stream that will use the module; Release once its worker has ended.
  void Acquire() {
    std::lock_guard lock(mutex);
    ++users;
  }
  // Unloads the module when no stream is left to use it, unless it could
  // not be loaded: that is remembered. Any thread; no function of the
  // module may run after the last Release.
  void Release() {
    std::lock_guard lock(mutex);
    if (--users > 0 || failed) return;
    if (library) dlclose(library);
    library = nullptr;
    api = nullptr;
    tried = false;
  }

  // The decoder's functions, loading the module at the first call after it
  // was unloaded. Null, with the reason in `why`, when it can't be loaded.
  // Any thread.
  const TumblecombVideoModuleApi* Load(std::string& why) {
    std::lock_guard lock(mutex);
    if (!tried) {
      tried = true;
      LoadLocked();
      failed = api == nullptr;
    }
    why = error;
    return api;
  }

  bool Loaded() {
    std::lock_guard lock(mutex);
    return api != nullptr;
  }

  void LoadLocked() {
    library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      error = "cannot load " + file.string() + ": " + (why ? why : "unknown error");
      return;
    }
    auto entry = reinterpret_cast<TumblecombVideoEntry>(dlsym(library, TUMBLECOMB_VIDEO_ENTRY));
    if (!entry) {
      error = file.string() + " has no " TUMBLECOMB_VIDEO_ENTRY;
      return;
    }
    api = entry(TUMBLECOMB_VIDEO_API_VERSION);
    if (!api) error = file.string() + " is of another version";
  }

  const fs::path file;
  std::mutex mutex;
  int users = 0;
  bool tried = false;
  void* library = nullptr;
  const TumblecombVideoModuleApi* api = nullptr;
  std::string error;
  std::atomic<bool> failed = false;  // tried, and it could not be loaded
};

namespace {

constexpr int kErrorSize = 256;
// Frames decoded ahead of playback: two thirds of a tenth of a second at
// 30 fps, while one takes a millisecond or two to decode; under 2 MiB at
// 480 × 480.
constexpr size_t kFramesAhead = 2;
// A lap of a file whose frames claim no length still takes this long, so
// looping can't spin.
constexpr double kShortestLap = 1.0 / 60;
constexpr double kEpsilon = 1e-6;

// What the worker hands to playback: a picture, or the end of a lap.
struct Decoded {
  uint64_t generation = 0;  // Rewind starts a new one; older items are dropped
  bool end = false;
  double seconds = 0;  // a picture's start, or the lap's length at the end
  engine::Image image;
};

class ModuleVideoStream final : public engine::VideoStream {
 public:
  ModuleVideoStream(std::shared_ptr<VideoModule> module, fs::path file)
      : module_(std::move(module)), file_(std::move(file)) {
    module_->Acquire();
    worker_ = std::thread([this] { Run(); });
  }

  ~ModuleVideoStream() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    // After the join, so that nothing the worker's thread left for its exit
    // runs into unloaded code; a few milliseconds on this thread.
    module_->Release();
  }

  engine::VideoPrepare Poll() override {
    std::lock_guard lock(mutex_);
    if (!error_.empty()) return engine::VideoPrepare::Failed;
    return ready_ ? engine::VideoPrepare::Ready : engine::VideoPrepare::Preparing;
  }

  std::string Error() const override {
    std::lock_guard lock(mutex_);
    return error_;
  }

  int Width() const override {
    std::lock_guard lock(mutex_);
    return ready_ ? width_ : 0;
  }

  int Height() const override {
    std::lock_guard lock(mutex_);
    return ready_ ? height_ : 0;
  }

  Step Advance(double seconds, bool loop) override {
    Step step;
    std::unique_lock lock(mutex_);
    if (!ready_) return step;
    position_ += std::max(0.0, seconds);
    bool consumed = false;
    while (!queue_.empty()) {
      Decoded& item = queue_.front();
      if (item.generation != generation_) {
        queue_.pop_front();
        consumed = true;
        continue;
      }
      if (position_ + kEpsilon < item.seconds) break;
      if (!item.end) {
        step.frame = std::move(item.image);
        queue_.pop_front();
        consumed = true;
        continue;
      }
      // The end of a lap.
      if (!endReported_) step.reachedEnd = true;
      if (!loop) {
        position_ = item.seconds;
        endReported_ = true;
        break;
      }
      position_ -= std::max(item.seconds, kShortestLap);
      endReported_ = false;
      queue_.pop_front();
      consumed = true;
    }
    lock.unlock();
    if (consumed) wake_.notify_all();
    return step;
  }

  // The first picture comes again once the decoder has it, a few
  // milliseconds on: no copy of it is kept for the whole clip.
  void Rewind() override {
    {
      std::lock_guard lock(mutex_);
      ++generation_;
      queue_.clear();
      position_ = 0;
      endReported_ = false;
    }
    wake_.notify_all();
  }

 private:
  // The worker: opens the file, then keeps the queue filled, lap after lap.
  void Run() {
    std::string why;
    const TumblecombVideoModuleApi* loaded = module_->Load(why);
    if (!loaded) return Fail(why);
    const TumblecombVideoModuleApi& api = *loaded;
    char error[kErrorSize] = {};
    TumblecombVideoDecoder* decoder = api.open(file_.c_str(), error, kErrorSize);
    if (!decoder) return Fail(error);
    const int width = api.width(decoder), height = api.height(decoder);
    uint64_t generation = 0;
    double lapEnd = 0;
    bool first = true;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || queue_.size() < kFramesAhead || generation != generation_; });
        if (stop_) break;
        if (generation != generation_) {
          generation = generation_;
          lock.unlock();
          if (api.rewind(decoder, error, kErrorSize) != 0) break;
          lapEnd = 0;
          continue;
        }
      }
      Decoded item;
      item.image.width = width;
      item.image.height = height;
      item.image.rgba.resize(static_cast<size_t>(width) * height * 4);
      double start = 0, length = 0;
      const int got = api.next(decoder, item.image.rgba.data(), &start, &length, error, kErrorSize);
      if (got == TUMBLECOMB_VIDEO_FRAME) {
        item.seconds = start;
        lapEnd = std::max(lapEnd, start + std::max(0.0, length));
      } else if (first) {
        // Not a single picture: nothing to show.
        api.close(decoder);
        return Fail(got == TUMBLECOMB_VIDEO_END ? "the file holds no picture" : error);
      } else {
        // The end, or a damaged rest of the file, which ends the lap too.
        item = Decoded{};
        item.end = true;
        item.seconds = std::max(lapEnd, kShortestLap);
      }
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
        if (generation != generation_) continue;  // rewound meanwhile: rewind the decoder next
        item.generation = generation;
        if (first) {
          first = false;
          width_ = width;
          height_ = height;
          ready_ = true;
        }
        queue_.push_back(std::move(item));
      }
      if (got != TUMBLECOMB_VIDEO_FRAME) {
        // The next lap follows at once; it is shown only when playback loops.
        if (api.rewind(decoder, error, kErrorSize) != 0) break;
        lapEnd = 0;
      }
    }
    api.close(decoder);
  }

  void Fail(const std::string& why) {
    std::lock_guard lock(mutex_);
    error_ = why.empty() ? "cannot decode " + file_.string() : why;
  }

  std::shared_ptr<VideoModule> module_;
  fs::path file_;
  std::thread worker_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  // Under mutex_.
  bool stop_ = false;
  bool ready_ = false;
  std::string error_;
  int width_ = 0;
  int height_ = 0;
  std::deque<Decoded> queue_;
  uint64_t generation_ = 0;
  double position_ = 0;  // seconds into the current lap
  bool endReported_ = false;
};

// The module's file in the first of `folders` that has it.
std::optional<fs::path> FindModule(const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) {
    std::error_code ec;
    if (fs::is_regular_file(folder / TUMBLECOMB_VIDEO_MODULE_FILE, ec)) return folder / TUMBLECOMB_VIDEO_MODULE_FILE;
  }
  return std::nullopt;
}

}  // namespace

ModuleVideoBackend::ModuleVideoBackend(std::vector<fs::path> folders) : folders_(std::move(folders)) {
  if (folders_.empty())
    if (auto exe = engine::ExecutableFolder()) folders_ = {*exe, exe->parent_path()};
}

ModuleVideoBackend::~ModuleVideoBackend() = default;

bool ModuleVideoBackend::Loaded() const { return module_ && module_->Loaded(); }

std::unique_ptr<engine::VideoStream> ModuleVideoBackend::Open(const fs::path& file) {
  if (!module_) {
    if (auto found = FindModule(folders_)) {
      module_ = std::make_shared<VideoModule>(*found);
    } else {
      std::string where;
      for (const fs::path& folder : folders_) where += (where.empty() ? "" : ", ") + folder.string();
      engine::LogWarning("[Video] no video decoder: no " TUMBLECOMB_VIDEO_MODULE_FILE " in " +
                         (where.empty() ? std::string("any folder") : where));
      return nullptr;
    }
  }
  if (module_->failed) {
    std::string why;
    module_->Load(why);
    engine::LogWarning("[Video] no video decoder: " + why);
    return nullptr;
  }
  return std::make_unique<ModuleVideoStream>(module_, file);
}

}  // namespace desktop
