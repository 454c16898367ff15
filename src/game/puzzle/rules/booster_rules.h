// What each booster clears, as plain rules: the hammer the tapped pile, the
// bomb the tapped pile and its neighbours, the light ball the top run of
// the tapped colour on every pile. Groups are whole piles or top runs,
// popped top first.
#pragma once

#include <vector>

#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/clear_rules.h"

// The tap changes nothing and the booster stays armed: the cell is not on
// the board, or a light ball meets a pile topped by an obstacle.
bool BoosterRefusesTap(BoosterType booster, const CellKey& clicked, const PileMap& piles);

// The groups a booster clears from the tapped cell; empty when it finds
// nothing (then no booster is spent).
std::vector<ClearGroup> BuildBoosterGroups(BoosterType booster, const CellKey& clicked, const BoardTopology& board,
                                           const PileMap& piles);

// Only the light ball's clear deals hits to neighbouring obstacles.
inline bool BoosterAppliesObstacleSplash(BoosterType booster) { return booster == BoosterType::LightBall; }
