/*
 * Refuses an empty image, then passes tightly packed four-byte pixels to stb_image_write and turns
 * its zero return into an error text.
 */
#include "desktop/gl/png_writer.h"

#include <stb/stb_image_write.h>

namespace desktop {

std::optional<std::string> WritePng(const std::filesystem::path& file, const engine::Image& image) {
  if (image.Empty()) return "nothing has been drawn yet";
  if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return "cannot write " + file.string();
  return std::nullopt;
}

}  // namespace desktop
