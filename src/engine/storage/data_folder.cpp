/*
 * Picks the data folder from environment values and guards it with an flock on a file inside it.
 * AcquireDataFolderLock hands back a DataFolderLock in every case: holding the descriptor on
 * success, or holding only the error text on failure. The lock lasts as long as that descriptor
 * stays open, so moving the object moves the lock, and Release or the destructor ends it.
 */
#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> DefaultDataFolder(std::string_view appName, const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / appName;
  if (home && home[0] == '/') return fs::path(home) / ".local" / "share" / appName;
  return std::nullopt;
}

std::optional<fs::path> DefaultDataFolder(std::string_view appName) {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    // A relative HOME is replaced too, not only an unset one.
    if (const passwd* entry = ::getpwuid(::getuid())) home = entry->pw_dir;
  }
  return DefaultDataFolder(appName, std::getenv("XDG_DATA_HOME"), home);
}

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far must go first, or overwriting fd_ would leave its descriptor open and
    // its folder locked.
    Release();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::move(other.error_);
  }
  return *this;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

namespace {

std::string HolderOf(int fd) {
  char buffer[32] = {};
  ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // Accepts digits only: "412\n" gives "412", while "41x" gives an empty string and the message
  // leaves the process out.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
  return text;
}

}  // namespace

DataFolderLock AcquireDataFolderLock(const fs::path& folder) {
  DataFolderLock lock;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    lock.error_ = "Cannot make the data folder " + folder.string() + ": " + ec.message();
    return lock;
  }
  const fs::path file = folder / ".lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    lock.error_ = "Cannot open the lock file of the data folder " + folder.string() + ": " + std::strerror(errno);
    return lock;
  }
  // LOCK_NB makes a second copy fail at once instead of waiting for the first to end.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since the calls below may change errno.
    int error = errno;
    if (error == EWOULDBLOCK) {
      std::string holder = HolderOf(fd);
      lock.error_ = "The data folder " + folder.string() + " is in use by another running copy of the game" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    ". Close it, or choose another data folder.";
    } else {
      lock.error_ = "Cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
    }
    ::close(fd);
    return lock;
  }
  // The holder's process id, for the message a second copy gives. Failing to
  // write it costs only that detail.
  std::string pid = std::to_string(::getpid()) + "\n";
  // Done only once the lock is held, so a refused copy can't wipe the holder's id. Emptying the
  // file first keeps digits of a longer old id from trailing a shorter new one.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  lock.fd_ = fd;
  return lock;
}

}  // namespace engine
