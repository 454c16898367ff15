/*
 * Keeps one slot per atlas in a service of the current Context, and each getter passes its slot
 * and path to a shared loader.
 */
#include "game/foundation/atlas_util.h"

#include <optional>

#include "engine/core/context.h"

namespace {

// An empty slot means that its atlas isn't loaded, whether never asked for or failed.
struct AtlasSlots {
  std::optional<engine::SpriteAtlas> atlas_main, atlas_game, atlas_common, atlas_Language, atlas_box;
};

const engine::SpriteAtlas* Slot(std::optional<engine::SpriteAtlas> AtlasSlots::*slot, std::string_view path) {
  auto& held = engine::Context::Current().Service<AtlasSlots>().*slot;
  if (!held) held = engine::LoadSpriteAtlas(path);
  // Points into the slot itself, so callers don't own the atlas and mustn't delete it.
  return held ? &*held : nullptr;
}

}  // namespace

namespace AtlasUtil {

const engine::SpriteAtlas* GetAtlas_main() { return Slot(&AtlasSlots::atlas_main, "Atlas/main"); }
const engine::SpriteAtlas* GetAtlas_game() { return Slot(&AtlasSlots::atlas_game, kGameAtlasPath); }
const engine::SpriteAtlas* GetAtlas_Commmon() { return Slot(&AtlasSlots::atlas_common, "Atlas/common"); }
const engine::SpriteAtlas* GetAtlas_Language() { return Slot(&AtlasSlots::atlas_Language, "Atlas/LanguageBg"); }
const engine::SpriteAtlas* GetAtlas_box() { return Slot(&AtlasSlots::atlas_box, "Atlas/box"); }

}  // namespace AtlasUtil
