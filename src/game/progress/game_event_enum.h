// The ids of the event windows: the win streak, the weekly leaderboard and
// its two seasonal boards.
#pragma once

enum class GameEventEnum { winStreak = 1, rank = 2, rank_halloween = 3, rank_Christmas = 4 };
