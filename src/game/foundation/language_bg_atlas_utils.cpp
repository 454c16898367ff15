/*
 * Chooses the sprite from the language in force at the moment of enabling; it doesn't listen for
 * language changes, so a switch shows only at the next enabling.
 */
#include "game/foundation/language_bg_atlas_utils.h"

#include <algorithm>
#include <cctype>

#include "engine/core/context.h"
#include "engine/scene/node.h"
#include "game/foundation/atlas_util.h"
#include "game/foundation/language_manager.h"

void LanguageBgAtlasUtils::OnEnable() {
  if (!image) image = GetNode().Get<engine::UiImage>();
  const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_Language();
  if (!image || !atlas) return;
  std::string language = LanguageManager::GetLanguage();
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // With imageName "title" and language "FR" this looks for "title_fr", then "title_en"; if both
  // are absent, SetSprite receives null.
  const engine::Sprite* sprite = atlas->Find(imageName + "_" + language);
  if (!sprite) sprite = atlas->Find(imageName + "_en");
  image->SetSprite(sprite);
  if (needNativeSize) image->SetNativeSize();
}
