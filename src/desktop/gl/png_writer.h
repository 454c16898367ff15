// Writes an image as a PNG (the driver's `shot`).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/graphics/texture.h"

namespace desktop {

// None on success, else what went wrong.
std::optional<std::string> WritePng(const std::filesystem::path& file, const engine::Image& image);

}  // namespace desktop
