// The leaderboard's art: the sprites of the atlas "Atlas/rank" (names start
// "rank_"), the tier icons of the game atlas, the prize boxes of the box
// atlas, and the ten avatars, plain images at "headIcon/1" to "headIcon/10".
// Loaded once per run and kept, so images may point at them.
#pragma once

#include <string_view>

#include "engine/graphics/sprite.h"

namespace rank_art {

// A sprite of "Atlas/rank", any other name of the kit's atlas; null when
// the atlas or the sprite is missing.
const engine::Sprite* Sprite(std::string_view name);
// The avatar of that number ("1" to "10"); null for another text or a
// missing image.
const engine::Sprite* HeadIcon(std::string_view number);
// The icon of a reward type (0 gold, 1 hammer, 2 bomb, 3 light ball) from
// the game atlas; null for another type, which keeps the icon shown.
const engine::Sprite* RewardIcon(int rewardType);

namespace sprite {
inline constexpr std::string_view Trophy = "rank_trophy";
inline constexpr std::string_view Row = "rank_row";  // 9-sliced rows
inline constexpr std::string_view RowMe = "rank_row_me";
inline constexpr std::string_view RowHalloween = "rank_row_halloween";
inline constexpr std::string_view RowChristmas = "rank_row_christmas";
inline constexpr std::string_view Card = "rank_card";  // 9-sliced frames, one a look
inline constexpr std::string_view CardHalloween = "rank_card_halloween";
inline constexpr std::string_view CardChristmas = "rank_card_christmas";
inline constexpr std::string_view BarTrack = "rank_bar_track";  // 9-sliced
inline constexpr std::string_view BarFill = "rank_bar_fill";
inline constexpr std::string_view Check = "rank_check";
inline constexpr std::string_view Info = "rank_info";
inline constexpr std::string_view Tiers = "rank_tiers";
inline constexpr std::string_view Bubble = "rank_bubble";  // 9-sliced
inline constexpr std::string_view Pumpkin = "rank_pumpkin";
inline constexpr std::string_view Moon = "rank_moon";
inline constexpr std::string_view Pine = "rank_pine";
inline constexpr std::string_view Snow = "rank_snow";
}  // namespace sprite

// "rank_place_1" to "rank_place_3".
std::string_view PlaceBadge(int place);
// The closed prize box of row index 0 to 2: "0_close" to "2_close" of the box
// atlas; null for another index or a missing sprite.
const engine::Sprite* BoxClose(int index);

}  // namespace rank_art
