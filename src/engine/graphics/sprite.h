// Sprites: a rectangle of a texture with a pivot, an optional 9-slice
// border and a scale; atlases of them by name, loaded from the packed PNG
// and JSON index that the art build writes ("Atlas/main").
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/types.h"
#include "engine/graphics/ui_geometry.h"

namespace engine {

struct Sprite {
  std::string name;
  TextureId texture = TextureId::None;
  glm::ivec2 textureSize{0};  // texels of the whole texture
  // Texels within the texture, from its top-left corner.
  int x = 0, y = 0, width = 0, height = 0;
  glm::vec2 pivot{0.5f};  // fraction of the rectangle from its lower left
  // 9-slice border, texels: left, bottom, right, top. Zero: not sliced.
  glm::vec4 border{0};
  float pixelsPerUnit = 100;  // texels per world unit, for sprites in 3D

  glm::vec2 Size() const { return {width, height}; }
  bool Sliced() const { return border != glm::vec4(0); }
  UvRect Uv() const;
  // The border drawn `scale` screen pixels per texel.
  NineSlice Slice(float scale = 1) const;
};

class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  SpriteAtlas(std::string name, TextureId texture, glm::ivec2 textureSize)
      : name_(std::move(name)), texture_(texture), textureSize_(textureSize) {}

  const std::string& Name() const { return name_; }
  TextureId Texture() const { return texture_; }
  glm::ivec2 TextureSize() const { return textureSize_; }

  // Null when the atlas has no sprite of that name.
  const Sprite* Find(std::string_view name) const { return sprites_.Find(std::string(name)); }
  void Add(Sprite sprite);
  size_t Size() const { return sprites_.Size(); }
  auto begin() const { return sprites_.begin(); }
  auto end() const { return sprites_.end(); }

 private:
  std::string name_;
  TextureId texture_ = TextureId::None;
  glm::ivec2 textureSize_{0};
  OrderedMap<std::string, Sprite> sprites_;
};

// The sprites of an index (the art build's JSON) over a texture already
// registered. Empty, with a warning, when the text is malformed.
std::optional<SpriteAtlas> ParseSpriteAtlas(std::string_view name, std::string_view json, TextureId texture,
                                            glm::ivec2 textureSize);

// Loads an atlas by resource path ("Atlas/main"): its .png becomes a texture
// of the Context's Graphics and its .json the index. Empty when either file
// is missing (a warning is logged) or malformed.
std::optional<SpriteAtlas> LoadSpriteAtlas(std::string_view path);

// A plain image by resource path ("Images/img_wood") as one sprite covering
// its whole texture. Empty when it is missing or can't be decoded.
std::optional<Sprite> LoadSprite(std::string_view path, TextureOptions options = {});

}  // namespace engine
