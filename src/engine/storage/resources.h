// Resources by path: "datas/level", "BoardConfig/Level_7", "Sounds/btn.ogg".
// A path names a file under the assets root, with or without its extension;
// an optional override folder is looked in first, so a file there takes the
// place of the shipped one (the driver's --assets).
//
// A path is a list of names joined by '/': no leading '/', no empty name,
// no "." or "..", no backslash, no NUL; and the file it finds, with every
// symbolic link resolved, must lie inside the folder it was found in. A path
// that breaks these rules is logged as an error and finds nothing. A path
// that simply names no file finds nothing without a log: the caller knows
// whether that is a fault.
//
// The host makes the service and installs it:
//   ctx.SetService(std::make_unique<Resources>(Files(), FindAssetsRoot(...), overrideDir));
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class FileSystem;

class Resources {
 public:
  // The extensions LoadText tries, in order, after the path as given.
  static constexpr std::string_view kTextExtensions[] = {".json", ".txt"};

  // No root: every lookup finds nothing.
  Resources() = default;
  // `files` must outlive the service. An empty override means none.
  Resources(FileSystem& files, std::filesystem::path root, std::filesystem::path overrideFolder = {});

  const std::filesystem::path& Root() const { return root_; }
  const std::filesystem::path& OverrideFolder() const { return override_; }

  // The file for a path: in the override folder, then under the root, the
  // path as given and then with each extension in order ("datas/level"
  // finds "datas/level.json" before "datas/level.txt"). Folders never match.
  std::optional<std::filesystem::path> ResolveFile(std::string_view path,
                                                   std::span<const std::string_view> extensions) const;
  std::optional<std::filesystem::path> ResolveFile(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions) const {
    return ResolveFile(path, std::span(extensions.begin(), extensions.size()));
  }

  // The text of a file found with kTextExtensions, without a leading UTF-8
  // byte order mark. Empty when not found or unreadable (the latter logged).
  std::optional<std::string> LoadText(std::string_view path) const;
  // The bytes of the file the path names as given, or with one of the
  // extensions.
  std::optional<std::string> LoadBytes(std::string_view path, std::span<const std::string_view> extensions = {}) const;
  // Whether LoadText would find a file.
  bool Exists(std::string_view path) const { return ResolveFile(path, kTextExtensions).has_value(); }

  // The rule above, without touching the disk.
  static bool IsSafePath(std::string_view path);

 private:
  std::optional<std::filesystem::path> FindIn(const std::filesystem::path& folder, std::string_view path,
                                              std::span<const std::string_view> extensions) const;
  std::optional<std::string> Read(const std::filesystem::path& file) const;

  FileSystem* files_ = nullptr;
  std::filesystem::path root_;
  std::filesystem::path override_;
};

}  // namespace engine
