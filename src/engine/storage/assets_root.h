// Finding the shipped assets from the executable, so that the game runs from
// any working directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class FileSystem;

// The folder of the running executable, from /proc/self/exe; empty when the
// link cannot be read.
std::optional<std::filesystem::path> ExecutableFolder();

// The folder named `name` in `start` or in the nearest of its parents that
// has one: beside an installed executable, or at the top of the source tree
// above a build folder. Empty when no folder up to the file system's root
// has one.
std::optional<std::filesystem::path> FindAssetsRoot(FileSystem& files, const std::filesystem::path& start,
                                                    std::string_view name = "assets");

}  // namespace engine
