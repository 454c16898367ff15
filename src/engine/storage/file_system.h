// The one seam through which the engine touches files. The real one is
// PosixFileSystem; tests put in one that fails a chosen call, to show what a
// full disk, a read-only disk or a crash in the middle of a save leaves
// behind. Every call reports failure as a value, never by throwing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FileErrorKind {
  None,
  NotFound,  // the file or a folder on its path does not exist
  NoSpace,   // the disk or the quota is full
  ReadOnly,  // the file system is mounted read-only
  Denied,    // permissions
  Other,
};

// The outcome of a call: ok, or what failed, naming the path.
struct FileStatus {
  FileErrorKind kind = FileErrorKind::None;
  std::string text;  // empty when ok

  bool Ok() const { return kind == FileErrorKind::None; }
  explicit operator bool() const { return Ok(); }
  static FileStatus Fail(FileErrorKind kind, std::string text) { return {kind, std::move(text)}; }
};

// A value, or the status that explains why there is none.
template <class T>
struct FileResult {
  std::optional<T> value;
  FileStatus status;

  explicit operator bool() const { return value.has_value(); }
  FileResult() = default;
  FileResult(T v) : value(std::move(v)) {}
  FileResult(FileStatus s) : status(std::move(s)) {}
};

enum class FileKind { None, File, Directory, Other };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole file, as bytes.
  virtual FileResult<std::string> ReadFile(const std::filesystem::path& path) = 0;
  // Creates or truncates the file, writes all of data and syncs it to the
  // disk before returning. On failure the file may hold part of data.
  virtual FileStatus WriteFile(const std::filesystem::path& path, std::string_view data) = 0;
  // What is at path, following symbolic links; None when nothing is.
  virtual FileKind Kind(const std::filesystem::path& path) = 0;
  // A file or an empty folder.
  virtual FileStatus Remove(const std::filesystem::path& path) = 0;
  // Replaces `to` if it exists, in one step.
  virtual FileStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // The folder and any missing parents; ok when it already exists.
  virtual FileStatus MakeDirectories(const std::filesystem::path& path) = 0;
  // The names in a folder, sorted, without "." and "..".
  virtual FileResult<std::vector<std::string>> List(const std::filesystem::path& folder) = 0;
  // Makes the renames and creations in a folder durable.
  virtual FileStatus SyncDirectory(const std::filesystem::path& folder) = 0;
  // The absolute path with every symbolic link resolved.
  virtual FileResult<std::filesystem::path> RealPath(const std::filesystem::path& path) = 0;

  bool Exists(const std::filesystem::path& path) { return Kind(path) != FileKind::None; }

  // Replaces the file so that a crash at any moment leaves either the old or
  // the new contents: data goes to TempPath(path) and is synced, the current
  // file (if any) is renamed to BackupPath(path), the temp file is renamed
  // over the path, and the folder is synced. Between the two renames the
  // path is briefly missing and its backup holds the old contents, so a
  // reader that finds no file, or a damaged one, takes the backup.
  FileStatus WriteAtomic(const std::filesystem::path& path, std::string_view data);

  static std::filesystem::path TempPath(const std::filesystem::path& path);
  static std::filesystem::path BackupPath(const std::filesystem::path& path);
};

// The real file system, through POSIX calls.
class PosixFileSystem final : public FileSystem {
 public:
  FileResult<std::string> ReadFile(const std::filesystem::path& path) override;
  FileStatus WriteFile(const std::filesystem::path& path, std::string_view data) override;
  FileKind Kind(const std::filesystem::path& path) override;
  FileStatus Remove(const std::filesystem::path& path) override;
  FileStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  FileStatus MakeDirectories(const std::filesystem::path& path) override;
  FileResult<std::vector<std::string>> List(const std::filesystem::path& folder) override;
  FileStatus SyncDirectory(const std::filesystem::path& folder) override;
  FileResult<std::filesystem::path> RealPath(const std::filesystem::path& path) override;
};

// The current Context's file system: the one the host installed with
// SetService<FileSystem>, else a PosixFileSystem made on first use.
FileSystem& Files();

}  // namespace engine
