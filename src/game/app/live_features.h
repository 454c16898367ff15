// Plugs the live features' models (event windows, win streak, leaderboard)
// into the hooks through which the player data and the level call them.
#pragma once

void PlugLiveFeatures();
