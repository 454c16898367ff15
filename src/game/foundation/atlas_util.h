// The game's sprite atlases, each loaded by path on first use and then kept
// for the run. A getter whose atlas can't be loaded returns null and tries
// again on the next call.
#pragma once

#include <string_view>

#include "engine/graphics/sprite.h"

namespace AtlasUtil {

inline constexpr std::string_view kGameAtlasPath = "Atlas/game";

const engine::SpriteAtlas* GetAtlas_main();      // "Atlas/main"
const engine::SpriteAtlas* GetAtlas_game();      // "Atlas/game"
const engine::SpriteAtlas* GetAtlas_Commmon();   // "Atlas/common"
const engine::SpriteAtlas* GetAtlas_Language();  // "Atlas/LanguageBg"
const engine::SpriteAtlas* GetAtlas_box();       // "Atlas/box"

}  // namespace AtlasUtil
