/*
 * Climbs from a starting folder towards the root until a folder of the wanted name turns up,
 * asking the FileSystem passed in at each level.
 */
#include "engine/storage/assets_root.h"

#include <system_error>

#include "engine/storage/file_system.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  return exe.parent_path();
}

std::optional<fs::path> FindAssetsRoot(FileSystem& files, const fs::path& start, std::string_view name) {
  fs::path dir = start.lexically_normal();
  // A trailing slash leaves an empty last part: "/a/b/" becomes "/a/b", or the climb would look
  // there twice.
  if (dir.has_filename() == false && dir.has_parent_path() && dir != dir.root_path()) dir = dir.parent_path();
  for (;;) {
    fs::path candidate = dir / name;
    if (files.Kind(candidate) == FileKind::Directory) return candidate;
    if (!dir.has_parent_path() || dir.parent_path() == dir) return std::nullopt;
    dir = dir.parent_path();
  }
}

}  // namespace engine
