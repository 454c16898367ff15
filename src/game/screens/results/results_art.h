// The sprites of the end screens and the loading bar, in the kit's atlas.
#pragma once

#include <string_view>

namespace results_art {
inline constexpr std::string_view Sunburst = "res_sunburst";   // honey rays behind the coins won
inline constexpr std::string_view MovesHex = "res_hex_moves";  // the honey hex of "+5"
inline constexpr std::string_view Heart = "res_heart";
inline constexpr std::string_view Flame = "res_flame";  // the win streak
inline constexpr std::string_view Star = "res_star";
inline constexpr std::string_view Trophy = "res_trophy";       // the leaderboard
inline constexpr std::string_view BarTrack = "res_bar_track";  // 9-sliced
inline constexpr std::string_view BarFill = "res_bar_fill";    // 9-sliced
}  // namespace results_art
