/*
 * Checks the event and leaderboard state when called, then has the UI manager show the matching
 * layer.
 */
#include "game/screens/activity/activity_entry_helper.h"

#include "game/layers/ui_manager.h"
#include "game/progress/event_entity.h"
#include "game/progress/rank_manager.h"

namespace ActivityEntryHelper {

void OpenWinStreakLayer() {
  // Checked again here, so a press after the entry has expired opens nothing.
  if (EventEntity::Instance().IsNeedShowEventEnter(GameEventEnum::winStreak))
    UIManager::Instance()->Show(Consts::Layer::WinStreakLayer);
}

void OpenRankLayer() {
  const RankManager& rank = RankManager::Instance();
  const bool board = rank.IsInActiveRank() || rank.IsUnsettled();
  UIManager::Instance()->Show(board ? Consts::Layer::RankMainLayer : Consts::Layer::RankEntranceLayer);
}

}  // namespace ActivityEntryHelper
