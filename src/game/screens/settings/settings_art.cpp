/*
 * Routes sprite names by prefix alone, so a settings-atlas picture is found only under a "Quon_"
 * name; avatar 3 becomes "headIcon/3".
 */
#include "game/screens/settings/settings_art.h"

#include <string>

#include "game/layers/kit/sprites.h"

namespace settings_art {

const engine::Sprite* Sprite(std::string_view name) {
  return name.starts_with("Quon_") ? kit::AtlasSprite("Atlas/settings", name) : kit::UiSprite(name);
}

const engine::Sprite* HeadIcon(int number) { return kit::ImageSprite("headIcon/" + std::to_string(number)); }

}  // namespace settings_art
