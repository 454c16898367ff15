#include "game/screens/settings/settings_art.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/context.h"
#include "game/layers/kit/sprites.h"

namespace settings_art {

namespace {

struct Loaded {
  bool atlasTried = false;
  std::optional<engine::SpriteAtlas> atlas;
  std::map<int, std::optional<engine::Sprite>> heads;  // node-based: addresses stay put
};

Loaded& State() { return engine::Context::Current().Service<Loaded>(); }

}  // namespace

const engine::Sprite* Sprite(std::string_view name) {
  if (!name.starts_with("Quon_")) return kit::UiSprite(name);
  Loaded& loaded = State();
  if (!loaded.atlasTried) {
    loaded.atlasTried = true;
    loaded.atlas = engine::LoadSpriteAtlas("Atlas/settings");
  }
  return loaded.atlas ? loaded.atlas->Find(name) : nullptr;
}

const engine::Sprite* HeadIcon(int number) {
  auto& slot = State().heads;
  auto it = slot.find(number);
  if (it == slot.end()) it = slot.emplace(number, engine::LoadSprite("headIcon/" + std::to_string(number))).first;
  return it->second ? &*it->second : nullptr;
}

}  // namespace settings_art
