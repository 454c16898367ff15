// A rewarded advertisement asked for by the player, as the end screens ask
// for one: shown at once when one is ready, otherwise once one loads within
// the service's wait, else the "ads_not_ready" toast. The answer comes once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class RewardedOutcome {
  Rewarded,  // watched to the end: grant the reward
  Skipped,   // closed early: grant nothing
  NotShown,  // none loaded in time (the toast was shown), no service, or no longer wanted
};

// `stillWanted` is asked before an advertisement that had to be waited for
// is shown; false answers NotShown without showing it. `done` runs exactly
// once, however often the Android side reports the close.
void RequestRewardedAd(std::string_view placement, std::optional<std::string> revenueTag,
                       std::function<bool()> stillWanted, std::function<void(RewardedOutcome)> done);
