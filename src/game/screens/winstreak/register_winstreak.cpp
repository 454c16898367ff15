/*
 * Wires the win-streak popups into the rest of the game: three layer templates go into the world
 * under their layer paths, and three hooks let other code open the ladder, set its automatic popup
 * flag or show a step's reward.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/activity/activity_entry_helper.h"
#include "game/screens/developer/gm_layer.h"
#include "game/screens/screen_templates.h"
#include "game/screens/winstreak/win_streak_layer.h"
#include "game/screens/winstreak/winstreak_templates.h"

void RegisterWinStreakScreens(engine::World& world) {
  using L = Consts::Layer;
  world.RegisterTemplate(Consts::LayerTemplatePath(L::WinStreakLayer), BuildWinStreakLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(L::WinStreakBoxRewardLayer), BuildWinStreakBoxRewardLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(L::WinStreakTipLayer), BuildWinStreakTipLayer);

  LiveFeatureHooks& live = GetLiveFeatureHooks();
  live.OpenWinStreakLayer = [] { ActivityEntryHelper::OpenWinStreakLayer(); };
  live.SetWinStreakAutoPopup = [](bool on) { WinStreakLayer::isAutoPopup() = on; };
  // The callee checks that the step exists and is pending, so another id opens nothing.
  GetGMHooks().ShowClaimRewardLayer = [](int id) { WinStreakLayer::ShowClaimRewardLayer(id); };
}
