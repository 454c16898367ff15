// The kit's sprites: the atlas "Atlas/ui", drawn from the SVG sources at
// twice the design size (theme::kArtScale texels a unit), and the loaders
// every screen shares for its own atlas and its plain images.
#pragma once

#include <string_view>

#include "engine/graphics/sprite.h"

namespace kit {

inline constexpr std::string_view kUiAtlasPath = "Atlas/ui";

// Loaded on first use and kept for the run; null when it can't be loaded
// (logged once).
const engine::SpriteAtlas* UiAtlas();
// A sprite of the kit's atlas; null, logged once per name, when it has none.
const engine::Sprite* UiSprite(std::string_view name);
// A sprite of the common atlas ("Atlas/common"); null when it has none.
const engine::Sprite* CommonSprite(std::string_view name);
// A sprite of the atlas at `atlas` ("Atlas/rank"), which is loaded on first
// use and kept for the run, so images may point at its sprites. Null when
// the atlas or the sprite is missing, logged once a name; an empty name
// asks for none and is not logged.
const engine::Sprite* AtlasSprite(std::string_view atlas, std::string_view name);
// A plain image by resource path ("Images/img_wood"), loaded on first use
// and kept for the run; null, logged once a path, when it is missing or
// can't be decoded.
const engine::Sprite* ImageSprite(std::string_view path);
// Starts decoding, off the game's thread, a plain image that ImageSprite
// has not loaded yet, for a screen about to ask for it.
void PrefetchImageSprite(std::string_view path);

namespace sprite {
// 9-sliced slabs.
inline constexpr std::string_view ButtonGreen = "btn_green";
inline constexpr std::string_view ButtonViolet = "btn_violet";
inline constexpr std::string_view ButtonRed = "btn_red";
inline constexpr std::string_view ButtonCream = "btn_cream";
inline constexpr std::string_view Card = "card_cream";  // a dialog: cream with a honey rim
inline constexpr std::string_view PanelCream = "panel_cream";
inline constexpr std::string_view PanelViolet = "panel_violet";
inline constexpr std::string_view Ribbon = "ribbon_violet";  // a dialog's title
inline constexpr std::string_view TileCream = "tile_cream";  // an icon button
inline constexpr std::string_view TileViolet = "tile_violet";
inline constexpr std::string_view Pill = "pill_dark";          // coin counter, toast
inline constexpr std::string_view Caption = "caption_violet";  // the label under an icon button
inline constexpr std::string_view BadgeCount = "badge_count";
// Whole sprites.
inline constexpr std::string_view BadgeDot = "badge_dot";
inline constexpr std::string_view CloseButton = "btn_close";
// Icons.
inline constexpr std::string_view IconGear = "icon_gear";
inline constexpr std::string_view IconPlay = "icon_play";
inline constexpr std::string_view IconLock = "icon_lock";
inline constexpr std::string_view IconHome = "icon_home";
inline constexpr std::string_view IconChest = "icon_chest";
// Of the common atlas.
inline constexpr std::string_view Coin = "Drumvek_Coin";
}  // namespace sprite

}  // namespace kit
