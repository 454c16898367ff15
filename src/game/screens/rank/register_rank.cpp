/*
 * Makes the leaderboard's three screens available by registering each builder under its layer's
 * template path, and fills the OpenRankLayer hook, so that code knowing only the live feature port
 * can open the board through ActivityEntryHelper.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/activity/activity_entry_helper.h"
#include "game/screens/rank/rank_layers.h"
#include "game/screens/rank/rank_templates.h"
#include "game/screens/screen_templates.h"

void RegisterRankScreens(engine::World& world) {
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::RankEntranceLayer), BuildRankEntranceLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::RankMainLayer), BuildRankMainLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::RankGuideLayer), BuildRankGuideLayer);
  GetLiveFeatureHooks().OpenRankLayer = [] { ActivityEntryHelper::OpenRankLayer(); };
}
