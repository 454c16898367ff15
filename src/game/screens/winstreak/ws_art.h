// The win-streak screens' pictures: sprites of the atlas "Atlas/winstreak"
// (the ws_ sources), and the placing helpers their templates share.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/graphics/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace ws_art {

// A sprite of the win-streak atlas (loaded on first use, kept in the
// Context); null, logged once, when there is none.
const engine::Sprite* Sprite(std::string_view name);

// An image at the art scale that takes no touches; sliced when its sprite is.
engine::UiImage& Picture(engine::Node& node, const engine::Sprite* sprite);
// A child anchored at `anchor` of its parent with a size and an offset.
engine::Node& Place(engine::Node& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at);

}  // namespace ws_art
