/*
 * Halves an RGBA picture with integer arithmetic; WriteHalfSizePng decodes the file, passes it
 * through HalfSize and encodes the result.
 */
#include "half_size.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>

namespace art {

Rgba HalfSize(const Rgba& image) {
  Rgba half;
  // An empty picture gives an empty copy; past this point the clamps below can't reach -1.
  if (image.width <= 0 || image.height <= 0) return half;
  half.width = (image.width + 1) / 2;
  half.height = (image.height + 1) / 2;
  half.pixels.resize(static_cast<size_t>(half.width) * half.height * 4);
  // Clamping repeats an odd last column or row: 5 columns give 3, and the third reads columns 4
  // and 5, where 5 falls back to 4.
  auto at = [&](int x, int y) {
    x = std::min(x, image.width - 1);
    y = std::min(y, image.height - 1);
    return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
  };
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      const uint8_t* block[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                 at(2 * x + 1, 2 * y + 1)};
      unsigned alpha = 0, plain[3] = {0, 0, 0}, weighted[3] = {0, 0, 0};
      for (const uint8_t* p : block) {
        alpha += p[3];
        for (int c = 0; c < 3; ++c) {
          plain[c] += p[c];
          weighted[c] += p[c] * p[3];
        }
      }
      uint8_t* out = &half.pixels[(static_cast<size_t>(y) * half.width + x) * 4];
      // One texel of red 200 and alpha 255 among three clear black ones gives (51000 + 127) / 255
      // = 200, where a plain mean would give 50. When all four are clear there is no weight to
      // divide by, so the plain mean is used.
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>(alpha ? (weighted[c] + alpha / 2) / alpha : (plain[c] + 2) / 4);
      out[3] = static_cast<uint8_t>((alpha + 2) / 4);
    }
  return half;
}

std::optional<std::string> WriteHalfSizePng(const std::filesystem::path& in, const std::filesystem::path& out) {
  Rgba image;
  int channels = 0;
  stbi_uc* data = stbi_load(in.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return "cannot read " + in.string() + ": " + stbi_failure_reason();
  image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  const Rgba half = HalfSize(image);
  // The error is dropped on purpose of the next step: a bare file name has no folder to make, and
  // a folder that is still missing makes the write fail.
  std::error_code ec;
  std::filesystem::create_directories(out.parent_path(), ec);
  if (!stbi_write_png(out.c_str(), half.width, half.height, 4, half.pixels.data(), half.width * 4))
    return "cannot write " + out.string();
  return std::nullopt;
}

}  // namespace art
