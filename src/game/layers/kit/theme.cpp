/*
 * Turns a palette value and an alpha into engine colour channels.
 */
#include "game/layers/kit/theme.h"

#include "engine/graphics/types.h"

namespace theme {

glm::vec4 Color(uint32_t rgb, float alpha) { return engine::ColorFromHex(rgb, alpha); }

}  // namespace theme
