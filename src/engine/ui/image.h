// Images: a sprite drawn whole, 9-sliced or partly filled; and RawImage, a
// texture drawn through a rectangle of its coordinates (a video frame).
// Without a sprite an image is a plain rectangle of its colour.
#pragma once

#include <optional>

#include "engine/graphics/sprite.h"
#include "engine/graphics/ui_geometry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

// Named apart from the decoded pixels of graphics/texture.h (Image).
class UiImage : public Graphic, public ILayoutElement {
  ENGINE_COMPONENT(UiImage)
 public:
  // The sprite is copied; null clears it.
  const Sprite* GetSprite() const { return sprite_ ? &*sprite_ : nullptr; }
  void SetSprite(const Sprite* sprite);
  // Shown in place of the sprite while set (a selectable's sprite swap).
  void SetOverrideSprite(const Sprite* sprite);
  const Sprite* ActiveSprite() const;

  ImageType Type() const { return type_; }
  void SetType(ImageType type);
  // Simple and filled: fit the sprite's proportions inside the rectangle,
  // placed by the pivot.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  // Sliced: draw the middle part.
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on);
  // Filled: how much shows (0..1), from where and which way (ui_geometry.h).
  float FillAmount() const { return fill_.amount; }
  void SetFillAmount(float amount);
  FillMethod GetFillMethod() const { return fill_.method; }
  void SetFillMethod(FillMethod method);
  int FillOrigin() const { return fill_.origin; }
  void SetFillOrigin(int origin);
  bool FillClockwise() const { return fill_.clockwise; }
  void SetFillClockwise(bool clockwise);
  // Sprite texels per canvas unit, for slice borders and native size.
  float PixelsPerUnitMultiplier() const { return pixelsPerUnit_; }
  void SetPixelsPerUnitMultiplier(float multiplier);

  // Sizes the rectangle to the sprite (its anchors meet first). Nothing
  // without a sprite.
  void SetNativeSize();

  // Layout: the sprite's size is the preferred size.
  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Rect DrawRect(const Sprite* sprite) const;
  std::optional<Sprite> sprite_;
  std::optional<Sprite> override_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  Fill fill_{};
  float pixelsPerUnit_ = 1;
};

class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage)
 public:
  TextureId Texture() const { return texture_; }
  void SetTexture(TextureId texture);
  // Which part of the texture shows (graphics/types.h).
  const UvRect& GetUvRect() const { return uv_; }
  void SetUvRect(const UvRect& uv);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  TextureId texture_ = TextureId::None;
  UvRect uv_{};
};

// Appends a quad of `rect` (node-local) to vh, uvs as in graphics/types.h.
void AddRectQuad(VertexHelper& vh, const Rect& rect, UvRect uv, Rgba8 color, TextureId texture);

}  // namespace engine
