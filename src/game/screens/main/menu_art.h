// The menu's pictures: sprites of the kit's atlas, and plain images by
// resource path ("Images/Tessolan_LOGO") loaded once a run and kept in the
// current Context.
#pragma once

#include <string_view>

#include "engine/graphics/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

// Null when the image is missing or can't be decoded (logged once a path).
const engine::Sprite* MenuPicture(std::string_view path);

namespace menu_art {

// An image at the art scale that takes no touches; sliced when its sprite is.
engine::UiImage& Picture(engine::Node& node, const engine::Sprite* sprite);
// Anchors `node` at `anchor` of its parent with a size and an offset.
engine::Node& Place(engine::Node& node, glm::vec2 anchor, glm::vec2 size, glm::vec2 at);

}  // namespace menu_art
