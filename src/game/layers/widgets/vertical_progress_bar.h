// A vertical bar filled from the bottom by `progress` (0..1). Its image's
// material gets "_Progress" and "_Border" (the sprite's slice border over
// its size: left/width, bottom/height, right/width, top/height); the bar
// draws the image squeezed to that height, its rounded caps kept whole.
#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/mesh_effect.h"

// The values a UI material's shader reads, by name. `writes` counts the
// values set, so a caller can tell that nothing was touched.
struct UiMaterial {
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, glm::vec4, std::less<>> vectors;
  int writes = 0;

  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, const glm::vec4& value);
  float GetFloat(std::string_view name, float fallback = 0) const;
  glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0)) const;
};

class VerticalProgressBar : public engine::MeshEffect {
  ENGINE_COMPONENT(VerticalProgressBar)

 public:
  float progress = 0.7f;  // may be animated from outside; taken over each frame
  float cachedProgress = 0;
  engine::Handle<engine::UiImage> image;
  UiMaterial material;  // the image's rendering material

  float Progress() const { return progress; }
  // A different value updates the material at once.
  void SetProgress(float value);

  void ModifyMesh(engine::VertexHelper& vh) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpdateMaterial();
  void UpdateBorder();
};
