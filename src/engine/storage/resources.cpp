/*
 * Turns a resource path into a file on disk and reads it. ResolveFile checks the path's text,
 * searches the override folder and then the root through FindIn, and has Inside check where the
 * found file really lies. LoadText and LoadBytes both go through it before they read, so neither
 * rule can be passed by.
 */
#include "engine/storage/resources.h"

#include "engine/core/log.h"
#include "engine/storage/file_system.h"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(FileSystem& files, fs::path root, fs::path overrideFolder)
    : files_(&files), root_(std::move(root)), override_(std::move(overrideFolder)) {}

// Walks the names between slashes and refuses an empty one, so "/a", "a//b" and "a/" all fail by
// the same test. "a/..b" passes, since only the whole name ".." is refused.
bool Resources::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  for (;;) {
    size_t end = path.find('/', start);
    std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (name.empty() || name == "." || name == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

namespace {

// `file` with its links resolved lies inside `folder` with its links resolved.
bool Inside(FileSystem& files, const fs::path& folder, const fs::path& file) {
  auto realFolder = files.RealPath(folder);
  auto realFile = files.RealPath(file);
  if (!realFolder || !realFile) return false;
  // For the folder /g/assets, the file /g/assets/x/y gives "x/y" and passes, while /g/other/y
  // gives "../other/y" and fails. Both paths must be resolved first, as this step compares text
  // only.
  fs::path relative = realFile.value->lexically_relative(*realFolder.value);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::optional<fs::path> Resources::FindIn(const fs::path& folder, std::string_view path,
                                          std::span<const std::string_view> extensions) const {
  const fs::path given = folder / fs::path(path);
  // Round 0 tries the path as given; round i appends extension i - 1. Appending keeps dots already
  // in the name: "level.1" becomes "level.1.json".
  for (size_t i = 0; i <= extensions.size(); ++i) {
    fs::path candidate = given;
    if (i > 0) candidate += extensions[i - 1];
    if (files_->Kind(candidate) == FileKind::File) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> Resources::ResolveFile(std::string_view path,
                                               std::span<const std::string_view> extensions) const {
  if (!IsSafePath(path)) {
    LogError("[Resources] refused the path \"" + std::string(path) + "\": it must stay inside the assets folder");
    return std::nullopt;
  }
  if (!files_) return std::nullopt;
  // The first folder with a match decides, whichever extension matched: an override "level.txt"
  // wins over a root "level.json".
  for (const fs::path* folder : {&override_, &root_}) {
    if (folder->empty()) continue;
    auto found = FindIn(*folder, path, extensions);
    if (!found) continue;
    if (!Inside(*files_, *folder, *found)) {
      // A link that leads out: refuse rather than fall back, so the fault shows.
      LogError("[Resources] refused \"" + std::string(path) + "\": " + found->string() + " leads outside " +
               folder->string());
      return std::nullopt;
    }
    return found;
  }
  return std::nullopt;
}

// Uses files_ unchecked, so it may be called only with a file that ResolveFile found.
std::optional<std::string> Resources::Read(const fs::path& file) const {
  auto read = files_->ReadFile(file);
  if (!read) {
    LogError("[Resources] " + read.status.text);
    return std::nullopt;
  }
  return std::move(*read.value);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = ResolveFile(path, kTextExtensions);
  if (!file) return std::nullopt;
  auto text = Read(*file);
  // Drops the three bytes of the mark, which a parser could take for content. LoadBytes leaves
  // them in.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<std::string> Resources::LoadBytes(std::string_view path,
                                                std::span<const std::string_view> extensions) const {
  auto file = ResolveFile(path, extensions);
  if (!file) return std::nullopt;
  return Read(*file);
}

}  // namespace engine
