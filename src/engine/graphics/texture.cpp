#include "engine/graphics/texture.h"

#include <stb/stb_image.h>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace engine {

uint32_t Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

namespace {
std::optional<Image> Decode(std::span<const uint8_t> bytes, const std::string& what) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    LogWarning(fmt::format("Cannot decode image {}: {}", what, stbi_failure_reason()));
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return image;
}
}  // namespace

std::optional<Image> LoadImage(std::string_view path) {
  auto* resources = Context::Current().FindService<Resources>();
  if (!resources) return std::nullopt;
  static constexpr std::string_view kExtensions[] = {".png", ".jpg"};
  auto bytes = resources->LoadBytes(path, kExtensions);
  if (!bytes) return std::nullopt;
  return Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), std::string(path));
}

}  // namespace engine
