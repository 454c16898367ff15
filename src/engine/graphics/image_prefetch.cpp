/*
 * Reads and decodes images on one worker thread and hands each result back through a promise and
 * its future. Add creates an entry, reserves its pixel memory and queues a pointer to it; Run pops
 * the pointers in order and fulfils each promise; Take blocks on the matching future. The mutex
 * covers just the queue and the stop flag, so an entry's file and storage must be complete before
 * it is queued.
 */
#include "engine/graphics/image_prefetch.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

std::optional<Image> ReadAndDecode(const std::filesystem::path& file, std::vector<uint8_t> storage) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return DecodeImage(bytes, nullptr, std::move(storage));
}

// Room for the pixels of the PNG `file`; none for a file that is not one.
std::vector<uint8_t> Reserve(const std::filesystem::path& file) {
  std::vector<uint8_t> storage;
  std::array<uint8_t, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return storage;
  // Nothing for a header that claims more than any shipped image holds.
  constexpr size_t kMostBytes = size_t{1} << 28;
  // Reserving sets capacity only, the size stays zero. A 1024 × 512 image gets 1024 * 512 * 4 =
  // 2097152 bytes; the limit is 67108864 pixels, which 8192 × 8192 just meets.
  if (auto size = PngSize(head); size && static_cast<size_t>(size->first) * size->second <= kMostBytes / 4)
    storage.reserve(static_cast<size_t>(size->first) * size->second * 4);
  return storage;
}

}  // namespace

ImagePrefetch::ImagePrefetch(std::vector<File> files) {
  worker_ = std::thread([this] { Run(); });
  Add(std::move(files));
}

ImagePrefetch::~ImagePrefetch() {
  {
    // An entry the worker has already popped is no longer in the queue, so its promise isn't set a
    // second time here, which would throw.
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Nobody waits on the files not started: Take runs on this thread.
    for (Entry* entry : queue_) entry->promise.set_value(std::nullopt);
    queue_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void ImagePrefetch::Add(std::vector<File> files) {
  if (files.empty()) return;
  std::vector<Entry*> added;
  for (File& file : files) {
    Entry& entry = entries_.emplace_back();
    entry.file = std::move(file);
    entry.image = entry.promise.get_future();
    entry.storage = Reserve(entry.file.where);
    added.push_back(&entry);
  }
  {
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.end(), added.begin(), added.end());
  }
  wake_.notify_all();
}

void ImagePrefetch::Run() {
  for (;;) {
    Entry* entry = nullptr;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      entry = queue_.front();
      queue_.pop_front();
    }
    try {
      // Runs without the lock, so a long decode doesn't hold up Add.
      entry->promise.set_value(ReadAndDecode(entry->file.where, std::move(entry->storage)));
    } catch (...) {  // out of memory: LoadImage tries again itself
      entry->promise.set_value(std::nullopt);
    }
  }
}

bool ImagePrefetch::Has(std::string_view path) const {
  for (const Entry& entry : entries_)
    if (!entry.taken && entry.file.path == path) return true;
  return false;
}

std::optional<Image> ImagePrefetch::Take(std::string_view path, const std::filesystem::path& resolved) {
  for (Entry& entry : entries_) {
    if (entry.taken || entry.file.path != path) continue;
    // Marked before the wait because a future gives its value once. A mismatch below uses the
    // entry up too.
    entry.taken = true;
    std::optional<Image> image = entry.image.get();
    std::error_code error;
    // Compares the files themselves, not the spelling of their paths; a file that can't be checked
    // counts as a mismatch.
    if (!std::filesystem::equivalent(resolved, entry.file.where, error) || error) return std::nullopt;
    return image;
  }
  return std::nullopt;
}

}  // namespace engine
