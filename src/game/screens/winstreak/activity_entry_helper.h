// The live features' openers that the entry buttons call.
#pragma once

namespace ActivityEntryHelper {

// The ladder, when its entry shows (the season runs, or a reward waits).
void OpenWinStreakLayer();

}  // namespace ActivityEntryHelper
