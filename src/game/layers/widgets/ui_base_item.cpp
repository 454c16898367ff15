/*
 * Fills a reward item's icon and count from its type. IconName maps the type to a sprite name, and
 * InitView looks that name up in the common atlas.
 */
#include "game/layers/widgets/ui_base_item.h"

#include <fmt/format.h>

#include "game/foundation/atlas_util.h"

std::string_view UIBaseItem::IconName(ItemType itemType) {
  switch (itemType) {
    case ItemType::Gold: return "Drumvek_Coin";
    case ItemType::Hammer: return "Drumvek_IconHammer";
    case ItemType::Bomb: return "Drumvek_IconTNT";
    case ItemType::LightBall: return "Drumvek_IconDisscoball";
  }
  // Reached only by a value outside the enumerators; InitView then returns before it touches the
  // icon or the count.
  return {};
}

void UIBaseItem::InitView(ItemType itemType, int64_t num) {
  const std::string_view name = IconName(itemType);
  if (name.empty()) return;
  if (engine::UiImage* icon = img_icon.Get()) {
    const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_Commmon();
    // If the atlas or sprite is not found the previous icon stays, but the count is still updated.
    if (const engine::Sprite* sprite = atlas ? atlas->Find(name) : nullptr) icon->SetSprite(sprite);
  }
  if (engine::Text* text = TextNumber.Get()) text->SetText(fmt::format("x{0}", num));
}
