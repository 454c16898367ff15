// A file system in memory that fails on demand: one chosen call, every call
// from a chosen one on (a crash: nothing after it reaches the disk), every
// write (a full disk), every change (a read-only disk), or the reads of one
// file. Calls that can fail are counted from 1.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/file_system.h"

namespace engine::test {

// Files and folders live in two containers keyed by the same normalised path text. Calls that can
// fail go through Step before they change either, so an injected failure changes nothing, apart
// from WriteFile, which can leave half its data. Put, Get and Kind skip Step: they neither count
// nor fail.
class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem() { dirs_.insert("/"); }

  // Test set-up, not counted.
  void Put(const std::filesystem::path& path, std::string data) {
    // Makes the folders too, unlike WriteFile, which fails when the parent is absent.
    MakeParents(Key(path));
    files_[Key(path)] = std::move(data);
  }
  std::optional<std::string> Get(const std::filesystem::path& path) const {
    auto it = files_.find(Key(path));
    return it == files_.end() ? std::nullopt : std::optional(it->second);
  }

  // The nth failing-capable call from now fails once with `kind`.
  void FailCall(int n, FileErrorKind kind = FileErrorKind::Other) { failAt_ = calls_ + n, failKind_ = kind; }
  // The nth call from now and all after fail; a write that is the nth call
  // leaves half its data behind, as a torn write would.
  void CrashAt(int n) { crashAt_ = calls_ + n; }
  // Ends the crash only; the files stay as the crash left them, and the call count runs on.
  void Recover() { crashAt_ = 0; }
  // With 3 calls made, CrashAt(2) sets crashAt_ to 5, and this turns true once the fifth call is
  // made.
  bool Crashed() const { return crashAt_ != 0 && calls_ >= crashAt_; }
  void SetFull(bool full) { full_ = full; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Affects ReadFile alone, and holds until mended. It is checked before the lookup, so it also
  // applies to a path with no file.
  void FailReadsOf(const std::filesystem::path& path, FileErrorKind kind) { unreadable_[Key(path)] = kind; }
  void MendReadsOf(const std::filesystem::path& path) { unreadable_.erase(Key(path)); }

  int Calls() const { return calls_; }
  int WriteCalls() const { return writes_; }

  FileResult<std::string> ReadFile(const std::filesystem::path& path) override {
    if (auto fault = Step(false)) return *fault;
    std::string key = Key(path);
    if (auto it = unreadable_.find(key); it != unreadable_.end()) return Fail(it->second, "read", key);
    auto it = files_.find(key);
    if (it == files_.end()) return Fail(FileErrorKind::NotFound, "read", key);
    return it->second;
  }

  FileStatus WriteFile(const std::filesystem::path& path, std::string_view data) override {
    ++writes_;
    std::string key = Key(path);
    // Step has not counted this call yet, hence the + 1. It must be worked out first, since calls_
    // moves on inside Step.
    bool crashNow = crashAt_ != 0 && calls_ + 1 == crashAt_;
    bool parentOk = dirs_.count(Parent(key)) != 0;
    if (auto fault = Step(true)) {
      // The half replaces the old contents, so a torn write loses them too; 11 bytes leave 5.
      if ((crashNow || full_) && parentOk && !readOnly_) files_[key] = std::string(data.substr(0, data.size() / 2));
      return *fault;
    }
    if (!parentOk) return Fail(FileErrorKind::NotFound, "open", key);
    if (dirs_.count(key)) return Fail(FileErrorKind::Other, "open", key);
    if (full_) {
      files_[key] = std::string(data.substr(0, data.size() / 2));
      return Fail(FileErrorKind::NoSpace, "write", key);
    }
    files_[key] = std::string(data);
    return {};
  }

  FileKind Kind(const std::filesystem::path& path) override {
    std::string key = Key(path);
    if (files_.count(key)) return FileKind::File;
    if (dirs_.count(key)) return FileKind::Directory;
    return FileKind::None;
  }

  FileStatus Remove(const std::filesystem::path& path) override {
    if (auto fault = Step(true)) return *fault;
    std::string key = Key(path);
    if (files_.erase(key)) return {};
    if (dirs_.count(key) && Children(key).empty()) {
      dirs_.erase(key);
      return {};
    }
    return Fail(FileErrorKind::NotFound, "remove", key);
  }

  FileStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (auto fault = Step(true)) return *fault;
    std::string a = Key(from), b = Key(to);
    auto it = files_.find(a);
    if (it == files_.end() || !dirs_.count(Parent(b))) return Fail(FileErrorKind::NotFound, "rename", a);
    if (dirs_.count(b)) return Fail(FileErrorKind::Other, "rename", b);
    // Taken out before the erase, which ends it. Erasing before storing also lets a rename onto
    // itself keep the file, and an existing target file is replaced.
    std::string data = std::move(it->second);
    files_.erase(it);
    files_[b] = std::move(data);
    return {};
  }

  FileStatus MakeDirectories(const std::filesystem::path& path) override {
    if (auto fault = Step(true)) return *fault;
    std::string key = Key(path);
    // An existing folder needs no space, so it succeeds even on a full disk.
    if (full_ && !dirs_.count(key)) return Fail(FileErrorKind::NoSpace, "make folder", key);
    MakeParents(key);
    dirs_.insert(key);
    return {};
  }

  FileResult<std::vector<std::string>> List(const std::filesystem::path& folder) override {
    if (auto fault = Step(false)) return *fault;
    std::string key = Key(folder);
    if (!dirs_.count(key)) return Fail(FileErrorKind::NotFound, "list", key);
    auto names = Children(key);
    return std::vector<std::string>(names.begin(), names.end());
  }

  FileStatus SyncDirectory(const std::filesystem::path& folder) override {
    // Passed as no change, so a read-only disk does not refuse it; it still counts and can crash.
    if (auto fault = Step(false)) return *fault;
    if (!dirs_.count(Key(folder))) return Fail(FileErrorKind::NotFound, "sync folder", Key(folder));
    return {};
  }

  FileResult<std::filesystem::path> RealPath(const std::filesystem::path& path) override {
    if (auto fault = Step(false)) return *fault;
    if (Kind(path) == FileKind::None) return Fail(FileErrorKind::NotFound, "resolve", Key(path));
    return std::filesystem::path(Key(path));
  }

 private:
  // Gives different spellings of a path one key: relative paths are taken from the root, and
  // a/../b/ becomes /b. The size test keeps / itself from becoming empty.
  static std::string Key(const std::filesystem::path& path) {
    std::string key = (std::filesystem::path("/") / path).lexically_normal().generic_string();
    if (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
  }
  static std::string Parent(const std::string& key) {
    return std::filesystem::path(key).parent_path().generic_string();
  }
  static FileStatus Fail(FileErrorKind kind, std::string_view what, const std::string& key) {
    return FileStatus::Fail(kind, std::string(what) + " " + key + ": failed");
  }
  void MakeParents(const std::string& key) {
    for (auto p = std::filesystem::path(key).parent_path(); !p.empty(); p = p.parent_path()) {
      dirs_.insert(p.generic_string());
      // The parent of / is / again, so the loop would not end without this.
      if (p == p.root_path()) break;
    }
  }
  std::set<std::string> Children(const std::string& dir) const {
    std::set<std::string> names;
    for (const auto& [key, data] : files_)
      if (Parent(key) == dir) names.insert(std::filesystem::path(key).filename().string());
    // The root is its own parent, so without the key != dir test a listing of / would hold itself.
    for (const auto& key : dirs_)
      if (key != dir && Parent(key) == dir) names.insert(std::filesystem::path(key).filename().string());
    return names;
  }
  // Counts the call; a failure when one is due.
  std::optional<FileStatus> Step(bool changes) {
    // Counted before the checks, so failed calls count as well. The crash comes first, then the
    // single failure, then read-only; a full disk is left to WriteFile and MakeDirectories, as
    // only they need space.
    ++calls_;
    if (crashAt_ != 0 && calls_ >= crashAt_) return FileStatus::Fail(FileErrorKind::Other, "crashed");
    if (calls_ == failAt_) return FileStatus::Fail(failKind_, "injected failure");
    if (changes && readOnly_) return FileStatus::Fail(FileErrorKind::ReadOnly, "read-only file system");
    return std::nullopt;
  }

  std::map<std::string, std::string> files_;
  std::set<std::string> dirs_;
  std::map<std::string, FileErrorKind> unreadable_;
  int calls_ = 0, writes_ = 0;
  // 0 means off: calls_ is at least 1 by the time Step compares.
  int failAt_ = 0, crashAt_ = 0;
  FileErrorKind failKind_ = FileErrorKind::Other;
  bool full_ = false, readOnly_ = false;
};

}  // namespace engine::test
