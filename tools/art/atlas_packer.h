// Packs rasterised sprites into one atlas image and its JSON index, for the
// art build step. Sprite metadata comes from the SVG source's root element:
//   data-slice="T R B L"  9-slice border in pixels, in CSS order (one value
//                         for all four, two for vertical and horizontal)
//   data-pivot="X Y"      pivot, fractions from the lower left (default 0.5)
//   data-ppu="N"          pixels per world unit (default 100)
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct SpriteMeta {
  std::array<float, 4> border{0, 0, 0, 0};  // left, bottom, right, top
  std::array<float, 2> pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
};

// The metadata of an SVG's root element; defaults where an attribute is
// missing or unreadable.
SpriteMeta ReadSvgMeta(std::string_view svg);

struct SpriteInput {
  std::string name;              // the key in the index
  std::filesystem::path image;   // the rasterised PNG
  std::filesystem::path source;  // the SVG it came from, for its metadata
};

struct PackOptions {
  int padding = 2;     // texels between sprites; the edge is repeated into it
  int maxSize = 4096;  // largest side of the atlas
};

// Writes the atlas PNG and the index. None on success, else the error.
std::optional<std::string> PackAtlas(std::string_view name, std::vector<SpriteInput> sprites,
                                     const PackOptions& options, const std::filesystem::path& pngOut,
                                     const std::filesystem::path& jsonOut);

}  // namespace art
