// The art of the settings, language and profile dialogs: the switch
// pictures of the atlas "Atlas/settings", the kit's atlas for the rest
// (their names start "set_"), and the ten avatars, plain images at
// "headIcon/1" to "headIcon/10". All are loaded once per run and kept, so
// the sprites stay where images point at them.
#pragma once

#include <string_view>

#include "engine/graphics/sprite.h"

namespace settings_art {

inline constexpr int kHeadIconCount = 10;

// A switch picture ("Quon_…") of "Atlas/settings", any other name of the
// kit's atlas; null when the atlas or the sprite is missing.
const engine::Sprite* Sprite(std::string_view name);
// The avatar of that number; null, also on later calls, when its image is
// missing.
const engine::Sprite* HeadIcon(int number);

namespace sprite {
inline constexpr std::string_view MusicOn = "Quon_MusicOn";
inline constexpr std::string_view MusicOff = "Quon_MusicOff";
inline constexpr std::string_view SoundOn = "Quon_SoundOn";
inline constexpr std::string_view SoundOff = "Quon_SoundOff";
inline constexpr std::string_view VibrateOn = "Quon_VibrateOn";
inline constexpr std::string_view VibrateOff = "Quon_VibrateOff";
inline constexpr std::string_view Check = "set_check";       // a green tick in a white ring
inline constexpr std::string_view ArrowUp = "set_arrow_up";  // scroll buttons
inline constexpr std::string_view ArrowDown = "set_arrow_down";
inline constexpr std::string_view Globe = "set_globe";
inline constexpr std::string_view Pencil = "set_pencil";
inline constexpr std::string_view Star = "set_star";
inline constexpr std::string_view Field = "set_field";       // 9-sliced: a sunken cream well
inline constexpr std::string_view RowOff = "set_row_cream";  // 9-sliced list rows
inline constexpr std::string_view RowOn = "set_row_honey";
inline constexpr std::string_view AvatarSlot = "set_avatar_slot";  // a round tile under an avatar
inline constexpr std::string_view AvatarRing = "set_avatar_ring";  // the chosen avatar's honey ring
}  // namespace sprite

}  // namespace settings_art
