/*
 * Shows the win streak layer on request, provided the event entity allows its entry.
 */
#include "game/screens/winstreak/activity_entry_helper.h"

#include "game/layers/ui_manager.h"
#include "game/progress/event_entity.h"

namespace ActivityEntryHelper {

void OpenWinStreakLayer() {
  // Otherwise nothing opens, and the caller isn't told.
  if (EventEntity::Instance().IsNeedShowEventEnter(GameEventEnum::winStreak))
    UIManager::Instance()->Show(Consts::Layer::WinStreakLayer);
}

}  // namespace ActivityEntryHelper
