// The live features' openers that every entry button calls.
#pragma once

namespace ActivityEntryHelper {

// The ladder, when its entry shows (the season runs, or a reward waits).
void OpenWinStreakLayer();
// The board screen while a board runs or waits for its result, else the join dialog.
void OpenRankLayer();

}  // namespace ActivityEntryHelper
