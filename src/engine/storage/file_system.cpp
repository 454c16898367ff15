/*
 * Turns POSIX and std::filesystem calls into FileStatus and FileResult values, and builds the save
 * that keeps a backup on top of them. WriteAtomic uses only the virtual calls, so a substituted
 * FileSystem sees each of its steps and can fail any one. Errno sorts an error number into a
 * FileErrorKind and names the path, while Fd closes descriptors on early returns. Files() hands
 * out the current Context's instance, installing a PosixFileSystem when there is none.
 */
#include "engine/storage/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/context.h"

namespace engine {

namespace fs = std::filesystem;

FileStatus FileSystem::WriteAtomic(const fs::path& path, std::string_view data) {
  const fs::path temp = TempPath(path);
  if (FileStatus written = WriteFile(temp, data); !written) {
    Remove(temp);  // best effort: a partial temp file is never read
    return written;
  }
  // With no current file there is nothing to back up, as on a first save. After a crash between
  // the two renames this check also leaves the existing backup alone, which is then the only copy
  // of the old contents.
  if (Kind(path) == FileKind::File) {
    if (FileStatus kept = Rename(path, BackupPath(path)); !kept) return kept;
  }
  if (FileStatus moved = Rename(temp, path); !moved) return moved;
  fs::path folder = path.parent_path();
  // A bare name such as "save.dat" has an empty parent, which can't be opened, so "." stands for
  // it.
  return SyncDirectory(folder.empty() ? fs::path(".") : folder);
}

// Appends to the whole name, so "save.json" gives "save.json.tmp" in the same folder. The renames
// thus stay inside one folder, and one SyncDirectory covers them.
fs::path FileSystem::TempPath(const fs::path& path) {
  fs::path temp = path;
  temp += ".tmp";
  return temp;
}

fs::path FileSystem::BackupPath(const fs::path& path) {
  fs::path backup = path;
  backup += ".bak";
  return backup;
}

namespace {

FileErrorKind KindOfErrno(int error) {
  switch (error) {
    case 0: return FileErrorKind::Other;  // a failure without a reason is still one
    case ENOENT:
    case ENOTDIR: return FileErrorKind::NotFound;
    case ENOSPC:
    case EDQUOT: return FileErrorKind::NoSpace;
    case EROFS: return FileErrorKind::ReadOnly;
    case EACCES:
    case EPERM: return FileErrorKind::Denied;
    default: return FileErrorKind::Other;
  }
}

// The default argument reads errno at the call, before the string work in the body can change it.
FileStatus Errno(std::string_view what, const fs::path& path, int error = errno) {
  std::string text(what);
  text += ' ';
  text += path.string();
  text += ": ";
  text += std::strerror(error);
  return FileStatus::Fail(KindOfErrno(error), std::move(text));
}

FileStatus FromErrorCode(std::string_view what, const fs::path& path, const std::error_code& ec) {
  // Only these two categories carry errno values; a code from another one is reported as EIO,
  // which KindOfErrno maps to Other.
  return Errno(what, path,
               ec.category() == std::generic_category() || ec.category() == std::system_category() ? ec.value() : EIO);
}

// Closes on every path out of a function.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // Reports the error of close itself, which may be the first sign of a
  // failed write on some file systems.
  int Close() {
    int result = ::close(fd);
    // Cleared even when close fails, so the destructor can't close the same number again after it
    // has been reused.
    fd = -1;
    return result;
  }
};

}  // namespace

FileResult<std::string> PosixFileSystem::ReadFile(const fs::path& path) {
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) return Errno("open", path);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return Errno("stat", path);
  // Opening a folder for reading can succeed, so it is turned away here.
  if (!S_ISREG(info.st_mode)) return FileStatus::Fail(FileErrorKind::Other, "read " + path.string() + ": not a file");
  std::string data;
  // The size is only a hint for the allocation; the loop reads until the end, even if the file has
  // grown since.
  data.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Errno("read", path);
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

FileStatus PosixFileSystem::WriteFile(const fs::path& path, std::string_view data) {
  Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.fd < 0) return Errno("open", path);
  const char* at = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(file.fd, at, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Errno("write", path);
    }
    // One write may take only part of the data: if 4 of 10 bytes go out, the next round starts at
    // the fifth with 6 left.
    at += n;
    left -= static_cast<size_t>(n);
  }
  // WriteAtomic relies on this: the data must be on the disk before the rename gives it the real
  // name.
  if (::fsync(file.fd) != 0) return Errno("sync", path);
  if (file.Close() != 0) return Errno("close", path);
  return {};
}

FileKind PosixFileSystem::Kind(const fs::path& path) {
  struct stat info {};
  // Any failure of stat gives None, not only a missing path.
  if (::stat(path.c_str(), &info) != 0) return FileKind::None;
  if (S_ISREG(info.st_mode)) return FileKind::File;
  if (S_ISDIR(info.st_mode)) return FileKind::Directory;
  return FileKind::Other;
}

FileStatus PosixFileSystem::Remove(const fs::path& path) {
  if (std::remove(path.c_str()) != 0) return Errno("remove", path);
  return {};
}

FileStatus PosixFileSystem::Rename(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return Errno("rename " + from.string() + " to", to);
  return {};
}

FileStatus PosixFileSystem::MakeDirectories(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return FromErrorCode("make folder", path, ec);
  return {};
}

FileResult<std::vector<std::string>> PosixFileSystem::List(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return FromErrorCode("list", folder, ec);
  std::vector<std::string> names;
  // On an error, increment sets ec and turns the iterator into the end one, so the loop stops and
  // the check below tells a failure from a finished listing.
  for (; it != fs::directory_iterator(); it.increment(ec)) names.push_back(it->path().filename().string());
  if (ec) return FromErrorCode("list", folder, ec);
  // The system returns entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

FileStatus PosixFileSystem::SyncDirectory(const fs::path& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return Errno("open folder", folder);
  // Some file systems cannot sync a folder; their renames are as durable as
  // they get, so that is not a failure.
  if (::fsync(dir.fd) != 0 && errno != EINVAL && errno != ENOTSUP) return Errno("sync folder", folder);
  return {};
}

FileResult<fs::path> PosixFileSystem::RealPath(const fs::path& path) {
  std::error_code ec;
  fs::path real = fs::canonical(path, ec);
  if (ec) return FromErrorCode("resolve", path, ec);
  return real;
}

FileSystem& Files() {
  Context& context = Context::Current();
  // A host's own FileSystem has to be set before the first call to be used from the start.
  if (auto* files = context.FindService<FileSystem>()) return *files;
  context.SetService<FileSystem>(std::make_unique<PosixFileSystem>());
  return *context.FindService<FileSystem>();
}

}  // namespace engine
