/*
 * Loads standalone pictures through a cache in the current Context, and sets up image nodes and
 * their placement. A path is tried once per Context: a failed load is kept as well, so later calls
 * return null without another try or log line.
 */
#include "game/screens/main/menu_art.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/layers/kit/theme.h"

namespace {

struct MenuPictures {
  // An empty optional marks a path that failed to load. Map elements never move, so pointers
  // already handed out stay valid as more paths are added.
  std::map<std::string, std::optional<engine::Sprite>, std::less<>> loaded;
};

}  // namespace

const engine::Sprite* MenuPicture(std::string_view path) {
  auto& pictures = engine::Context::Current().Service<MenuPictures>();
  auto it = pictures.loaded.find(path);
  if (it == pictures.loaded.end()) {
    std::optional<engine::Sprite> sprite = engine::LoadSprite(path);
    if (!sprite) engine::LogWarning("[Menu] picture not found: " + std::string(path));
    it = pictures.loaded.emplace(std::string(path), std::move(sprite)).first;
  }
  return it->second ? &*it->second : nullptr;
}

namespace menu_art {

engine::UiImage& Picture(engine::Node& node, const engine::Sprite* sprite) {
  auto& image = node.Add<engine::UiImage>();
  image.SetPixelsPerUnitMultiplier(theme::kArtScale);
  image.raycastTarget = false;
  if (sprite) {
    image.SetSprite(sprite);
    if (sprite->Sliced()) image.SetType(engine::ImageType::Sliced);
    else image.SetPreserveAspect(true);
  }
  return image;
}

engine::Node& Place(engine::Node& node, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
  node.SetAnchors(anchor, anchor);
  node.SetSizeDelta(size);
  node.SetAnchoredPosition(at);
  return node;
}

}  // namespace menu_art
