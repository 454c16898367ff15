/*
 * Draws sprites and plain textures as meshes. The setters compare first and mark the graphic dirty
 * only on a real change; OnPopulateMesh later turns the settings into vertices. Simple images and
 * RawImage add one quad, while sliced and filled ones are drawn into the UI system's scratch list
 * and copied over by TakeScratch. The override sprite, when set, stands in for the normal one in
 * both drawing and preferred size.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include "engine/core/context.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Corners go clockwise from the bottom left, with y upwards. Texture v runs the other way, so the
// bottom corners take v1.
void AddRectQuad(VertexHelper& vh, const Rect& rect, UvRect uv, Rgba8 color, TextureId texture) {
  // The image's top (v0) at the rectangle's top.
  const UIVertex corners[4] = {
      {{rect.x, rect.y, 0}, color, {uv.u0, uv.v1}, {0, 0}, texture},
      {{rect.x, rect.y + rect.height, 0}, color, {uv.u0, uv.v0}, {0, 0}, texture},
      {{rect.x + rect.width, rect.y + rect.height, 0}, color, {uv.u1, uv.v0}, {0, 0}, texture},
      {{rect.x + rect.width, rect.y, 0}, color, {uv.u1, uv.v1}, {0, 0}, texture},
  };
  vh.AddQuad(corners);
}

namespace {

// Copies what a ui_geometry helper drew into the scratch list.
void TakeScratch(const DrawList& scratch, VertexHelper& vh, TextureId texture) {
  // Scratch indices count from 0, so they are shifted past the vertices already in the mesh: with
  // 4 there, index 2 becomes 6.
  const auto base = static_cast<uint32_t>(vh.VertexCount());
  for (const UiVertex& v : scratch.UiVertices()) vh.AddVert({{v.position, 0}, v.color, v.uv, {0, 0}, texture});
  std::span<const uint32_t> indices = scratch.UiIndices();
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    vh.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
}

// Code that sets the same sprite every frame must not rebuild every frame.
bool Same(const std::optional<Sprite>& held, const Sprite* sprite) {
  // Two missing sprites are equal; one missing and one present are not.
  if (!held || !sprite) return !held && !sprite;
  return held->texture == sprite->texture && held->x == sprite->x && held->y == sprite->y &&
         held->width == sprite->width && held->height == sprite->height && held->border == sprite->border &&
         held->textureSize == sprite->textureSize && held->pivot == sprite->pivot && held->name == sprite->name;
}

}  // namespace

// Keeps a copy and compares by content, so the caller's sprite may go away afterwards and another
// object with equal fields changes nothing.
void UiImage::SetSprite(const Sprite* sprite) {
  if (Same(sprite_, sprite)) return;
  if (sprite) {
    // The preferred size comes from the sprite's size, so swapping in one of equal size redraws
    // without a new layout.
    const bool sizeChanged = !sprite_ || sprite_->Size() != sprite->Size();
    sprite_ = *sprite;
    if (sizeChanged) SetLayoutDirty();
  } else {
    sprite_.reset();
    SetLayoutDirty();
  }
  SetVerticesDirty();
}

void UiImage::SetOverrideSprite(const Sprite* sprite) {
  if (Same(override_, sprite)) return;
  if (sprite) override_ = *sprite;
  else override_.reset();
  SetVerticesDirty();
}

// Points into this image's own storage, so don't hold it across a call that sets or clears a
// sprite.
const Sprite* UiImage::ActiveSprite() const {
  if (override_) return &*override_;
  return sprite_ ? &*sprite_ : nullptr;
}

void UiImage::SetType(ImageType type) {
  if (type == type_) return;
  type_ = type;
  SetVerticesDirty();
}

void UiImage::SetPreserveAspect(bool on) {
  if (on == preserveAspect_) return;
  preserveAspect_ = on;
  SetVerticesDirty();
}

void UiImage::SetFillCenter(bool on) {
  if (on == fillCenter_) return;
  fillCenter_ = on;
  SetVerticesDirty();
}

void UiImage::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 again and again on a full image doesn't rebuild
  // it.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fill_.amount) return;
  fill_.amount = amount;
  SetVerticesDirty();
}

void UiImage::SetFillMethod(FillMethod method) {
  if (method == fill_.method) return;
  fill_.method = method;
  SetVerticesDirty();
}

void UiImage::SetFillOrigin(int origin) {
  if (origin == fill_.origin) return;
  fill_.origin = origin;
  SetVerticesDirty();
}

void UiImage::SetFillClockwise(bool clockwise) {
  if (clockwise == fill_.clockwise) return;
  fill_.clockwise = clockwise;
  SetVerticesDirty();
}

void UiImage::SetPixelsPerUnitMultiplier(float multiplier) {
  // The lower limit keeps the divisions by this value, in the preferred size, native size and
  // slicing, away from zero. Both layout and mesh depend on it, so both are marked.
  multiplier = std::max(multiplier, 0.01f);
  if (multiplier == pixelsPerUnit_) return;
  pixelsPerUnit_ = multiplier;
  SetAllDirty();
}

void UiImage::SetNativeSize() {
  const Sprite* sprite = ActiveSprite();
  if (!sprite) return;
  Node& node = GetNode();
  const RectData& r = node.RectTransform();
  // Brings both anchors together at the minimum, since only then is the size delta the size
  // itself. A 200 x 100 sprite with a multiplier of 2 then gives 100 x 50.
  SetAnchorsIfChanged(node, r.anchorMin, r.anchorMin);
  SetSizeDeltaIfChanged(node, sprite->Size() / pixelsPerUnit_);
}

float UiImage::PreferredWidth() const {
  const Sprite* sprite = ActiveSprite();
  return sprite ? static_cast<float>(sprite->width) / pixelsPerUnit_ : 0;
}

float UiImage::PreferredHeight() const {
  const Sprite* sprite = ActiveSprite();
  return sprite ? static_cast<float>(sprite->height) / pixelsPerUnit_ : 0;
}

// The rectangle drawn: the node's, or with preserveAspect the largest part
// of it in the sprite's proportions, placed by the pivot.
Rect UiImage::DrawRect(const Sprite* sprite) const {
  Rect rect = GetNode().LocalRect();
  // Without a sprite or with an empty side there is no ratio to keep, and the divisions below
  // would be by zero.
  if (!preserveAspect_ || !sprite || sprite->width <= 0 || sprite->height <= 0 || rect.width <= 0 || rect.height <= 0)
    return rect;
  const float spriteRatio = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  const float rectRatio = rect.width / rect.height;
  const glm::vec2 pivot = GetNode().RectTransform().pivot;
  // The sprite is wider in proportion, so the width stays and the height shrinks. A 4:1 sprite in
  // a 200 x 100 rectangle gets height 50, and pivot.y = 0.5 moves it up by 25.
  if (spriteRatio > rectRatio) {
    const float h = rect.width / spriteRatio;
    rect.y += (rect.height - h) * pivot.y;
    rect.height = h;
  } else {
    // Here the height stays: a square sprite in 200 x 100 gets width 100, and pivot.x = 0.5 moves
    // it right by 50.
    const float w = rect.height * spriteRatio;
    rect.x += (rect.width - w) * pivot.x;
    rect.width = w;
  }
  return rect;
}

void UiImage::OnPopulateMesh(VertexHelper& vh) {
  const Sprite* sprite = ActiveSprite();
  const TextureId texture = sprite ? sprite->texture : TextureId::None;
  const UvRect uv = sprite ? sprite->Uv() : UvRect{};
  const Rgba8 color = PackedColor();
  switch (type_) {
    case ImageType::Simple: AddRectQuad(vh, DrawRect(sprite), uv, color, texture); break;
    case ImageType::Sliced: {
      // A sprite that isn't sliced is stretched as one quad. Neither path uses DrawRect, so
      // preserveAspect has no effect on this type.
      if (!sprite || !sprite->Sliced()) {
        AddRectQuad(vh, GetNode().LocalRect(), uv, color, texture);
        break;
      }
      NineSlice slice = sprite->Slice(1.0f / pixelsPerUnit_);
      slice.fillCenter = fillCenter_;
      // The list is shared, so it is cleared before use and its content copied out at once, before
      // another image draws into it.
      DrawList& scratch = TheUi().ScratchList();
      scratch.Clear();
      AddNineSlice(scratch, texture, GetNode().LocalRect(), uv, slice, color);
      TakeScratch(scratch, vh, texture);
      break;
    }
    case ImageType::Filled: {
      DrawList& scratch = TheUi().ScratchList();
      scratch.Clear();
      // The fill works on the rectangle after preserveAspect, so the amount is a share of the
      // drawn sprite and not of the node.
      AddFilled(scratch, texture, DrawRect(sprite), uv, fill_, color);
      TakeScratch(scratch, vh, texture);
      break;
    }
  }
}

void RawImage::SetTexture(TextureId texture) {
  if (texture == texture_) return;
  texture_ = texture;
  SetVerticesDirty();
}

void RawImage::SetUvRect(const UvRect& uv) {
  if (uv == uv_) return;
  uv_ = uv;
  SetVerticesDirty();
}

// Always covers the node's whole rectangle; to keep a texture's proportions, the node or the uv
// rectangle has to be set to suit.
void RawImage::OnPopulateMesh(VertexHelper& vh) {
  AddRectQuad(vh, GetNode().LocalRect(), uv_, PackedColor(), texture_);
}

}  // namespace engine
