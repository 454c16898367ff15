/*
 * Builds the small pieces the guide dialogs have in common: a box with a fixed layout size, a
 * picture that hides itself without a sprite, and a text set by language key.
 */
#include "game/screens/guides/guide_templates.h"

#include "engine/ui/layout_element.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/ui_language_text.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/kit/theme.h"

namespace guide_kit {

engine::Node& FixedBox(engine::Node& parent, std::string name, glm::vec2 size) {
  engine::Node& node = kit::Box(parent, std::move(name), size);
  auto& element = node.Add<engine::LayoutElement>();
  element.SetPreferredWidth(size.x);
  element.SetPreferredHeight(size.y);
  // The minimum equals the preferred size, so a crowded column can't squeeze the box.
  element.SetMinWidth(size.x);
  element.SetMinHeight(size.y);
  return node;
}

engine::UiImage& PictureImage(engine::Node& node, const engine::Sprite* sprite) {
  auto& image = node.Add<engine::UiImage>();
  image.SetPreserveAspect(true);
  image.raycastTarget = false;
  image.SetSprite(sprite);
  // Without a sprite the image is switched off instead of drawing an empty rectangle.
  image.SetEnabled(sprite != nullptr);
  return image;
}

void ShowKey(engine::Text* text, std::string_view key) {
  if (!text) return;
  if (auto* language = text->GetNode().Get<UILanguageText>()) language->key = std::string(key);
  text->SetText(LanguageManager::GetValueByKey(key));
}

}  // namespace guide_kit
