/*
 * Finds sprites in the win-streak atlas and builds the nodes and images that show them. The loaded
 * atlas and the names already reported live in the Context's Loaded service, which Sprite fills on
 * its first call. Its null result may go straight into Picture, which then adds an image without a
 * sprite.
 */
#include "game/screens/winstreak/ws_art.h"

#include <optional>
#include <set>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/layers/kit/theme.h"

namespace ws_art {

namespace {

struct Loaded {
  bool tried = false;
  std::optional<engine::SpriteAtlas> atlas;
  std::set<std::string, std::less<>> missing;
};

}  // namespace

const engine::Sprite* Sprite(std::string_view name) {
  Loaded& loaded = engine::Context::Current().Service<Loaded>();
  if (!loaded.tried) {
    // Set before the load, so a failed load isn't tried again.
    loaded.tried = true;
    loaded.atlas = engine::LoadSpriteAtlas("Atlas/winstreak");
    if (!loaded.atlas) engine::LogWarning("[WinStreak] no atlas Atlas/winstreak");
  }
  const engine::Sprite* found = loaded.atlas ? loaded.atlas->Find(name) : nullptr;
  // The insert succeeds once per name, so repeated lookups log one warning.
  if (!found && loaded.atlas && loaded.missing.emplace(name).second)
    engine::LogWarning("[WinStreak] no sprite " + std::string(name));
  return found;
}

engine::UiImage& Picture(engine::Node& node, const engine::Sprite* sprite) {
  auto& image = node.Add<engine::UiImage>();
  image.SetPixelsPerUnitMultiplier(theme::kArtScale);
  image.raycastTarget = false;
  if (sprite) {
    image.SetSprite(sprite);
    if (sprite->Sliced()) image.SetType(engine::ImageType::Sliced);
  }
  return image;
}

engine::Node& Place(engine::Node& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.SetAnchors(anchor, anchor);
  node.SetSizeDelta(size);
  node.SetAnchoredPosition(at);
  return node;
}

}  // namespace ws_art
