// The wheel's own pictures: the atlas "Atlas/wheel", loaded on first use and
// kept in the current Context.
#pragma once

#include <string_view>

#include "engine/graphics/sprite.h"

namespace wheel_art {

// Null when the atlas or the sprite is missing.
const engine::Sprite* Sprite(std::string_view name);

}  // namespace wheel_art
