// Images decoded ahead of their first use, on a worker thread: a large one
// decodes while the host does other start-up work, such as opening its
// window, and a dialog's pictures while the screen before it plays.
// Installed as a Context service, LoadImage takes an image from here
// when its path finds the very file the prefetch read; otherwise, or when
// the read or the decode failed, LoadImage reads and decodes as usual (and
// logs what went wrong), so a prefetch never changes what is loaded.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/graphics/texture.h"

namespace engine {

class ImagePrefetch {
 public:
  struct File {
    std::string path;             // the resource path LoadImage is asked ("Atlas/ui")
    std::filesystem::path where;  // the file on disk that path is expected to find
  };
  // Starts reading and decoding the files in order, at once. The worker
  // logs nothing and needs no Context. The pixels' memory is reserved on
  // the calling thread, from a PNG's header: a buffer the worker allocated
  // would stay in its own heap once freed, and the game's peak memory with it.
  explicit ImagePrefetch(std::vector<File> files = {});
  // Waits for the file being decoded; the ones not started yet are dropped.
  ~ImagePrefetch();
  // More files, decoded after the ones before. The owner's thread only, as
  // are Has and Take.
  void Add(std::vector<File> files);
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Whether `path` is prefetched and not taken yet.
  bool Has(std::string_view path) const;
  // The image of `path`, once: waits for its decode. None when `path` isn't
  // prefetched or already taken, when `resolved` is another file than the
  // one read, or when that one couldn't be read or decoded.
  std::optional<Image> Take(std::string_view path, const std::filesystem::path& resolved);

 private:
  struct Entry {
    File file;
    std::promise<std::optional<Image>> promise;
    std::future<std::optional<Image>> image;
    std::vector<uint8_t> storage;  // reserved for the pixels
    bool taken = false;
  };
  void Run();

  // The owner's thread adds and takes; the worker only fulfils the promises
  // of the entries it is handed through `queue_`. A list, so that adding
  // moves no entry the worker holds.
  std::list<Entry> entries_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Entry*> queue_;  // under mutex_
  bool stop_ = false;         // under mutex_
  std::thread worker_;
};

}  // namespace engine
