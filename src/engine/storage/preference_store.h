// The key-value store of ints, floats and strings in which the game keeps
// the player's progress. It lives in memory and in one file in the data
// folder, written between frames only:
//   - at the end of a frame in which Save() was called, else within
//     flushDelaySeconds of real time after the first unsaved change;
//   - by Flush(), which the host calls on pause and on quit;
//   - through FileSystem::WriteAtomic, so a kill at any moment leaves the
//     old file or the new one, never a mix.
// A file that fails to parse or its checksum is set aside as
// "<file>.damaged" with a warning, and its backup is read instead. A file
// that cannot be read at all (its permissions, say) is never renamed,
// replaced or deleted: the store plays from its backup, or from nothing,
// writes nothing for the rest of the run and logs how to get it back. A write
// that fails (full or read-only disk) logs an error once, keeps the values
// in memory, leaves the last good file alone and is tried again after
// retrySeconds, doubling up to maxRetrySeconds.
// With writeInBackground the Save phase only snapshots the values and a
// worker thread writes them, one write at a time, so a slow disk never holds
// up a frame; its outcome is taken up in a later Save phase. Flush still
// writes at once, after waiting for the write in flight.
//
// The host makes the store and installs it as a service of the Context:
//   ctx.SetService(std::make_unique<PreferenceStore>(Files(), folder / "preferences.json"));
// and the game reaches it with Context::Current().Service<PreferenceStore>().
// Without one installed, that call makes a store that keeps values in memory
// only. Values keep the order in which their keys were first set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/storage/file_system.h"

namespace engine {

class Context;

using PreferenceValue = std::variant<int32_t, float, std::string>;

struct PreferenceStoreOptions {
  double flushDelaySeconds = 1.0;  // real seconds from a change to its write
  double retrySeconds = 1.0;       // first wait after a failed write
  double maxRetrySeconds = 8.0;    // the longest wait between tries
  // The FileSystem must then take calls from another thread.
  bool writeInBackground = false;
};

class PreferenceStore {
 public:
  // Keeps values in memory only; Save and Flush do nothing.
  PreferenceStore();
  // Reads `file` (or its backup) now and registers on the current Context's
  // Save phase. `files` and the Context must outlive the store.
  PreferenceStore(FileSystem& files, std::filesystem::path file, PreferenceStoreOptions options = {});
  // Flushes what is unsaved.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The value under key when it is of that type, else the default.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // The value under key, of whatever type; null when there is none.
  const PreferenceValue* Find(std::string_view key) const;

  // A key that is not valid UTF-8 is refused with an error in the log.
  // Setting the value a key already holds changes nothing.
  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

  bool HasKey(std::string_view key) const;
  // Every key, in the order it was first set.
  std::vector<std::string> Keys() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Asks for the values to be written at the end of this frame.
  void Save();
  // Writes now if anything is unsaved, whatever the wait after a failure.
  // True when the file then holds the values in memory.
  bool Flush();

  // Something changed since the last good write.
  bool Dirty() const { return dirty_ || inFlight_.valid(); }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Set(std::string_view key, PreferenceValue value);
  void Load();
  void Touch();
  double Now() const;
  void OnSavePhase();
  bool WriteNow();
  void StartBackgroundWrite();
  void FinishWrite(const FileStatus& status);
  void TakeFinishedWrite(bool wait);

  FileSystem* files_ = nullptr;
  Context* context_ = nullptr;
  std::filesystem::path file_;
  PreferenceStoreOptions options_;
  OrderedMap<std::string, PreferenceValue> values_;
  bool dirty_ = false;
  bool saveRequested_ = false;
  bool writesBlocked_ = false;              // the file or its backup exists but could not be read
  double changedAt_ = 0;                    // real seconds of the first unsaved change
  int failures_ = 0;                        // failed writes in a row
  double nextAttempt_ = 0;                  // real seconds, while failures_ > 0
  std::future<FileStatus> inFlight_;        // the worker's write, while it runs or is untaken
  std::shared_ptr<PreferenceStore*> self_;  // lets the Save handler outlive the store
};

}  // namespace engine
