/*
 * Finds a wheel sprite by name, loading the atlas at the first request. A failed load is
 * remembered as well, so later requests return null without trying again.
 */
#include "game/screens/spinwheel/spin_wheel_art.h"

#include <optional>

#include "engine/core/context.h"

namespace wheel_art {

namespace {

struct Loaded {
  bool tried = false;
  std::optional<engine::SpriteAtlas> atlas;
};

}  // namespace

const engine::Sprite* Sprite(std::string_view name) {
  Loaded& loaded = engine::Context::Current().Service<Loaded>();
  if (!loaded.tried) {
    loaded.tried = true;
    loaded.atlas = engine::LoadSpriteAtlas("Atlas/wheel");
  }
  return loaded.atlas ? loaded.atlas->Find(name) : nullptr;
}

}  // namespace wheel_art
