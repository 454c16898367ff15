/*
 * Shrinks an image vertically to show progress while its end caps keep their height. Awake,
 * SetProgress and Update pass a changed value to UpdateMaterial, which stores the border fractions
 * and the progress in `material` and calls Refresh. ModifyMesh then reads those stored values back
 * and moves the vertices.
 */
#include "game/layers/widgets/vertical_progress_bar.h"

#include <algorithm>

void UiMaterial::SetFloat(std::string_view name, float value) {
  floats[std::string(name)] = value;
  ++writes;
}

void UiMaterial::SetVector(std::string_view name, const glm::vec4& value) {
  vectors[std::string(name)] = value;
  ++writes;
}

float UiMaterial::GetFloat(std::string_view name, float fallback) const {
  auto it = floats.find(name);
  return it == floats.end() ? fallback : it->second;
}

glm::vec4 UiMaterial::GetVector(std::string_view name, const glm::vec4& fallback) const {
  auto it = vectors.find(name);
  return it == vectors.end() ? fallback : it->second;
}

void VerticalProgressBar::Awake() {
  image = GetNode().Get<engine::UiImage>();
  if (!image) return;
  cachedProgress = progress;
  UpdateMaterial();
}

void VerticalProgressBar::SetProgress(float value) {
  if (value == progress) return;
  progress = value;
  // Kept in step here so that the next Update does not write the same value again.
  cachedProgress = value;
  UpdateMaterial();
}

void VerticalProgressBar::Update() {
  if (!image || progress == cachedProgress) return;
  cachedProgress = progress;
  UpdateMaterial();
}

void VerticalProgressBar::UpdateMaterial() {
  if (!image) return;
  UpdateBorder();
  material.SetFloat("_Progress", progress);
  Refresh();
}

void VerticalProgressBar::UpdateBorder() {
  const engine::Sprite* sprite = image->GetSprite();
  // A sprite without a size would divide by zero; the `_Border` set before stays.
  if (!sprite || sprite->width <= 0 || sprite->height <= 0) return;
  const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
  material.SetVector("_Border",
                     {sprite->border.x / w, sprite->border.y / h, sprite->border.z / w, sprite->border.w / h});
}

// What the material's shader does: the image shows from its bottom up to
// the progress, the bottom and top borders kept whole and the middle
// squeezed between them.
void VerticalProgressBar::ModifyMesh(engine::VertexHelper& vh) {
  if (!image || vh.VertexCount() == 0) return;
  // The stored progress may lie outside 0..1; it is limited only here, so 1.4 draws a full bar.
  const float p = std::clamp(material.GetFloat("_Progress", progress), 0.0f, 1.0f);
  if (p <= 0) {
    vh.Clear();
    return;
  }
  const engine::Rect rect = GetNode().LocalRect();
  const glm::vec4 border = material.GetVector("_Border");
  // A cap takes at most half the height, so on a very short bar the two meet and `middle` is 0.
  const float bottomCap = std::min(border.y * rect.height, rect.height / 2);
  const float topCap = std::min(border.w * rect.height, rect.height / 2);
  const float middle = std::max(0.0f, rect.height - bottomCap - topCap);
  // With height 100 from y 0, caps of 10 and p 0.25, `middle` is 80 and `lowered` 60: the top edge
  // drops from 100 to 40, and a vertex at 50 goes to 10 + 40 × 0.25 = 20.
  const float lowered = middle * (1 - p);
  const float low = rect.y + bottomCap, high = rect.y + rect.height - topCap;
  for (engine::UIVertex& v : vh.Vertices()) {
    float& y = v.position.y;
    if (y >= high) {
      y -= lowered;
    } else if (y > low) {
      y = low + (y - low) * p;
    }
  }
}
