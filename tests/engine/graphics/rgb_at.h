// Reading a drawn picture's pixels in tests.
#pragma once

#include "engine/graphics/texture.h"

namespace engine::test {

struct Rgb {
  int r, g, b;
};

// The colour at a pixel, rows counted from the top as ReadPixels gives them.
inline Rgb At(const Image& image, int x, int yFromTop) {
  const uint32_t p = image.Pixel(x, yFromTop);
  return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
}

}  // namespace engine::test
