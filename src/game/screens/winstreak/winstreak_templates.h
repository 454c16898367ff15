// The templates of the win-streak screens.
#pragma once

#include "engine/scene/node.h"

// The ladder: sky, hills, rail, balloon, boxes, big prize and step panel.
void BuildWinStreakLayer(engine::Node& root);
// The box-opening popup.
void BuildWinStreakBoxRewardLayer(engine::Node& root);
// The rules popup with its pages.
void BuildWinStreakTipLayer(engine::Node& root);
