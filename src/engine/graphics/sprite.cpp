/*
 * Turns images and a JSON index into sprites, and works out the texture coordinates that sprites
 * are drawn with. LoadSpriteAtlas reads the index and the image, registers the texture with
 * Graphics, then passes its id and size to ParseSpriteAtlas, which stamps both on every sprite it
 * builds. LoadSprite does the same for a lone image without an index. Loading needs a current
 * Context, while parsing needs only its arguments.
 */
#include "engine/graphics/sprite.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/storage/resources.h"

namespace engine {

UvRect Sprite::Uv() const {
  // Without a texture size there is nothing to divide by, so the default rectangle is returned.
  if (textureSize.x <= 0 || textureSize.y <= 0) return {};
  const float tw = static_cast<float>(textureSize.x), th = static_cast<float>(textureSize.y);
  // Texels become fractions of the whole texture: x 64 and width 32 in a texture 256 wide give
  // 0.25 to 0.375.
  return {x / tw, y / th, (x + width) / tw, (y + height) / th};
}

NineSlice Sprite::Slice(float scale) const {
  NineSlice slice;
  slice.border = border * scale;
  // Only the drawn border grows with `scale`; the texture part stays in unscaled texels. A left
  // border of 8 at scale 2 in a 64-wide texture draws 16 pixels from 0.125 of the width.
  if (textureSize.x > 0 && textureSize.y > 0) {
    const glm::vec2 t(textureSize);
    slice.uvBorder = {border.x / t.x, border.y / t.y, border.z / t.x, border.w / t.y};
  }
  return slice;
}

void SpriteAtlas::Add(Sprite sprite) {
  // The key is a copy of its own, so moving the sprite into the map can't empty it.
  std::string name = sprite.name;
  sprites_[name] = std::move(sprite);
}

std::optional<SpriteAtlas> ParseSpriteAtlas(std::string_view name, std::string_view json, TextureId texture,
                                            glm::ivec2 textureSize) {
  // With exceptions off, malformed text gives a discarded value, tested below.
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
    LogWarning(fmt::format("Atlas {}: the index is not valid JSON with a list of sprites", name));
    return std::nullopt;
  }
  SpriteAtlas atlas(std::string(name), texture, textureSize);
  // at() and get() throw on a missing key or a wrong type, so one bad entry drops the whole atlas
  // rather than leaving it partly filled.
  try {
    for (const auto& item : doc["sprites"]) {
      Sprite s;
      s.name = item.at("name").get<std::string>();
      s.texture = texture;
      s.textureSize = textureSize;
      s.x = item.at("x").get<int>();
      s.y = item.at("y").get<int>();
      s.width = item.at("w").get<int>();
      s.height = item.at("h").get<int>();
      if (item.contains("pivot")) s.pivot = {item["pivot"].at(0).get<float>(), item["pivot"].at(1).get<float>()};
      if (item.contains("border")) {
        const auto& b = item["border"];
        s.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
      }
      if (item.contains("ppu")) s.pixelsPerUnit = item["ppu"].get<float>();
      atlas.Add(std::move(s));
    }
  } catch (const nlohmann::json::exception& e) {
    LogWarning(fmt::format("Atlas {}: {}", name, e.what()));
    return std::nullopt;
  }
  return atlas;
}

std::optional<SpriteAtlas> LoadSpriteAtlas(std::string_view path) {
  auto* resources = Context::Current().FindService<Resources>();
  std::optional<std::string> index;
  if (resources) index = resources->LoadText(path);
  if (!index) {
    LogWarning(fmt::format("Atlas {} has no index", path));
    return std::nullopt;
  }
  int scale = 1;
  std::optional<Image> image = LoadImage(path, &scale);
  if (!image) {
    LogWarning(fmt::format("Atlas {} has no image", path));
    return std::nullopt;
  }
  // The index counts the texels of the full-size art, whichever was loaded.
  const glm::ivec2 size = glm::ivec2(image->width, image->height) * scale;
  auto& graphics = Context::Current().Service<Graphics>();
  // Reloadable, so a screen's atlas can be released while no screen shows it.
  const TextureId texture =
      graphics.AddTexture(std::move(*image), {}, [file = std::string(path)] { return LoadImage(file); });
  auto atlas = ParseSpriteAtlas(path, *index, texture, size);
  // The sprites need the texture's id, so it is registered before parsing and must be taken back
  // when parsing fails.
  if (!atlas) graphics.RemoveTexture(texture);
  return atlas;
}

std::optional<Sprite> LoadSprite(std::string_view path, TextureOptions options) {
  int scale = 1;
  std::optional<Image> image = LoadImage(path, &scale);
  if (!image) return std::nullopt;
  Sprite sprite;
  // "Images/img_wood" is named "img_wood"; a path without a slash is used whole.
  const auto slash = path.rfind('/');
  sprite.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // The full-size art's texels, so that a sprite measures the same at
  // either size.
  sprite.textureSize = glm::ivec2(image->width, image->height) * scale;
  sprite.width = sprite.textureSize.x;
  sprite.height = sprite.textureSize.y;
  // The reload callback holds its own copy of the path, since the caller's view may be gone when
  // it runs.
  sprite.texture = Context::Current().Service<Graphics>().AddTexture(
      std::move(*image), options, [file = std::string(path)] { return LoadImage(file); });
  return sprite;
}

}  // namespace engine
