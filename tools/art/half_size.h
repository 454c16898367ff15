// The half-size copy of a picture made at twice its design size: the game
// loads it where a screen shows a design unit in at most one pixel, for the
// same look in a quarter of the memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top first, straight alpha
};

// Each texel the mean of a 2 × 2 block, its colour weighted by alpha so
// that transparent texels don't darken the edges. An odd last column or row
// is repeated: the copy is half the size rounded up.
Rgba HalfSize(const Rgba& image);

// Reads a PNG and writes its half-size copy. None on success, else the error.
std::optional<std::string> WriteHalfSizePng(const std::filesystem::path& in, const std::filesystem::path& out);

}  // namespace art
