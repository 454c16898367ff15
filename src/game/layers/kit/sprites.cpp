/*
 * Looks up sprites by name or path through one cache taken from the current engine context. Named
 * lookups pass through FindOrReport, which turns a missing atlas or sprite into null plus a
 * warning, while plain images have their own map. A failed load is stored as an empty optional, so
 * it is not tried again.
 */
#include "game/layers/kit/sprites.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/foundation/atlas_util.h"

namespace {

// Node-based maps: the atlases and images keep their addresses, which
// images hold on to.
struct KitArt {
  std::map<std::string, std::optional<engine::SpriteAtlas>, std::less<>> atlases;  // tried once a path
  std::map<std::string, std::optional<engine::Sprite>, std::less<>> images;
  // One set for all atlases: a name missing from two of them is logged only the first time.
  std::set<std::string, std::less<>> missing;  // sprite names already reported
};

KitArt& Art() { return engine::Context::Current().Service<KitArt>(); }

const engine::SpriteAtlas* Atlas(std::string_view path) {
  auto& atlases = Art().atlases;
  auto it = atlases.find(path);
  if (it == atlases.end()) it = atlases.emplace(std::string(path), engine::LoadSpriteAtlas(path)).first;
  return it->second ? &*it->second : nullptr;
}

const engine::Sprite* FindOrReport(const engine::SpriteAtlas* atlas, std::string_view name) {
  // A null atlas counts as a miss, so each name asked of it is reported once.
  if (const engine::Sprite* found = atlas ? atlas->Find(name) : nullptr) return found;
  if (Art().missing.insert(std::string(name)).second) engine::LogWarning("[kit] no sprite named " + std::string(name));
  return nullptr;
}

}  // namespace

namespace kit {

const engine::SpriteAtlas* UiAtlas() { return Atlas(kUiAtlasPath); }

const engine::Sprite* UiSprite(std::string_view name) { return FindOrReport(UiAtlas(), name); }

const engine::Sprite* CommonSprite(std::string_view name) { return FindOrReport(AtlasUtil::GetAtlas_Commmon(), name); }

const engine::Sprite* AtlasSprite(std::string_view atlas, std::string_view name) {
  // An empty name returns before Atlas runs, so it does not load the atlas either.
  return name.empty() ? nullptr : FindOrReport(Atlas(atlas), name);
}

const engine::Sprite* ImageSprite(std::string_view path) {
  auto& images = Art().images;
  auto it = images.find(path);
  if (it == images.end()) {
    std::optional<engine::Sprite> sprite = engine::LoadSprite(path);
    if (!sprite) engine::LogWarning("[kit] no picture at " + std::string(path));
    it = images.emplace(std::string(path), std::move(sprite)).first;
  }
  return it->second ? &*it->second : nullptr;
}

void PrefetchImageSprite(std::string_view path) {
  // A path that failed before is also in the map, so it is not prefetched again.
  if (!Art().images.contains(path)) engine::PrefetchImage(path);
}

}  // namespace kit
