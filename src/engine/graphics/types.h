// Small types shared by the draw list, the resources and the back end: ids
// of registered meshes and textures, packed colours and texture rectangles.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

namespace engine {

// Registered once with Graphics (graphics.h), then referred to by id.
// None (0) is never a valid id.
enum class MeshId : uint32_t { None = 0 };
enum class TextureId : uint32_t { None = 0 };

// A colour as four bytes, red in the lowest byte (the order the GPU reads
// them from memory).
using Rgba8 = uint32_t;

// Each channel 0..1, clamped, rounded to the nearest byte.
Rgba8 PackColor(const glm::vec4& color);
glm::vec4 UnpackColor(Rgba8 color);
// 0xRRGGBB as written in a palette, fully opaque.
glm::vec4 ColorFromHex(uint32_t rgb, float alpha = 1.0f);

inline constexpr Rgba8 kWhite8 = 0xFFFFFFFFu;

// A rectangle of texture coordinates, 0..1 across the texture: u0, v0 is
// the corner at the image's top left, u1, v1 at its bottom right (images are
// uploaded top row first, so v grows down the image).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  friend bool operator==(const UvRect&, const UvRect&) = default;
};

// How a batch is blended over what is already drawn.
enum class BlendMode : uint8_t {
  Alpha,     // straight alpha
  Additive,  // glows and sparks
};

}  // namespace engine
