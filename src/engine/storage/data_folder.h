// The persistent data folder: where it is by default, the lock that keeps a
// second running copy off it, and the service through which the rest of the
// engine and the game learn where it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/appName, else $HOME/.local/share/appName. An XDG_DATA_HOME
// that is empty or relative is ignored, as the XDG rules say. Empty when
// neither variable gives an absolute folder.
std::optional<std::filesystem::path> DefaultDataFolder(std::string_view appName, const char* xdgDataHome,
                                                       const char* home);
// The same, from this process's environment (falling back to the password
// database's home folder when HOME is unset).
std::optional<std::filesystem::path> DefaultDataFolder(std::string_view appName);

// Holds an exclusive flock on `folder`/.lock for as long as it lives. The
// folder is made if missing. A second holder, in this process or another,
// is refused with a message naming the folder (and the holder's process id
// when the lock file gives it).
class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  explicit operator bool() const { return Held(); }
  // Why the lock is not held; empty when it is.
  const std::string& Error() const { return error_; }
  void Release();

 private:
  friend DataFolderLock AcquireDataFolderLock(const std::filesystem::path& folder);
  int fd_ = -1;
  std::string error_;
};

DataFolderLock AcquireDataFolderLock(const std::filesystem::path& folder);

// Where this run keeps its files: the host sets it once at launch, before
// the preference store is made. Files the game writes beside the store
// (copied videos, a settlement file) go here.
class DataFolder {
 public:
  const std::filesystem::path& Path() const { return path_; }
  void SetPath(std::filesystem::path path) { path_ = std::move(path); }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
