#include "game/layers/kit/sprites.h"

#include <optional>
#include <set>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/foundation/atlas_util.h"

namespace {

struct KitAtlas {
  std::optional<engine::SpriteAtlas> atlas;
  bool tried = false;
  std::set<std::string, std::less<>> missing;  // names already reported
};

KitAtlas& Kit() { return engine::Context::Current().Service<KitAtlas>(); }

const engine::Sprite* FindOrReport(const engine::SpriteAtlas* atlas, std::string_view name) {
  if (const engine::Sprite* found = atlas ? atlas->Find(name) : nullptr) return found;
  KitAtlas& kit = Kit();
  if (kit.missing.insert(std::string(name)).second) engine::LogWarning("[kit] no sprite named " + std::string(name));
  return nullptr;
}

}  // namespace

namespace kit {

const engine::SpriteAtlas* UiAtlas() {
  KitAtlas& kit = Kit();
  if (!kit.tried) {
    kit.tried = true;
    kit.atlas = engine::LoadSpriteAtlas("Atlas/ui");
  }
  return kit.atlas ? &*kit.atlas : nullptr;
}

const engine::Sprite* UiSprite(std::string_view name) { return FindOrReport(UiAtlas(), name); }

const engine::Sprite* CommonSprite(std::string_view name) { return FindOrReport(AtlasUtil::GetAtlas_Commmon(), name); }

}  // namespace kit
