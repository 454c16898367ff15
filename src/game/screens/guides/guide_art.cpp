/*
 * Loads a guide picture on its first request and answers later ones from a map held as a service
 * of the current Context. A failed load is kept as an empty entry, so it isn't tried again.
 */
#include "game/screens/guides/guide_art.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace {

struct GuidePictures {
  // Map entries stay put as others are added, so pointers already handed out remain good while the
  // service lives.
  std::map<std::string, std::optional<engine::Sprite>, std::less<>> loaded;
};

}  // namespace

const engine::Sprite* GuidePicture(std::string_view path) {
  auto& ctx = engine::Context::Current();
  auto* pictures = ctx.FindService<GuidePictures>();
  if (!pictures) {
    ctx.SetService(std::make_unique<GuidePictures>());
    pictures = ctx.FindService<GuidePictures>();
  }
  auto it = pictures->loaded.find(path);
  if (it == pictures->loaded.end()) {
    std::optional<engine::Sprite> sprite = engine::LoadSprite(path);
    if (!sprite) engine::LogWarning("[Guide] picture not found: " + std::string(path));
    it = pictures->loaded.emplace(std::string(path), std::move(sprite)).first;
  }
  return it->second ? &*it->second : nullptr;
}
