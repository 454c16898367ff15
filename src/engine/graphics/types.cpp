/*
 * Converts colours between 0..1 floats and packed bytes; a channel of 0.5 becomes 128 (127.5
 * rounds away from zero) and unpacks to about 0.502, so a round trip is not exact.
 */
#include "engine/graphics/types.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint32_t ToByte(float channel) { return static_cast<uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Rgba8 PackColor(const glm::vec4& color) {
  return ToByte(color.r) | ToByte(color.g) << 8 | ToByte(color.b) << 16 | ToByte(color.a) << 24;
}

glm::vec4 UnpackColor(Rgba8 color) {
  return glm::vec4(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF, color >> 24) / 255.0f;
}

glm::vec4 ColorFromHex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace engine
