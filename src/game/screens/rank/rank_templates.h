// The templates of the leaderboard's screens.
#pragma once

#include "engine/scene/node.h"

void BuildRankEntranceLayer(engine::Node& root);
void BuildRankMainLayer(engine::Node& root);
void BuildRankGuideLayer(engine::Node& root);
