/*
 * Asks the ad service for a rewarded advertisement and funnels each ending into one callback. A
 * ready advertisement goes straight to `show`; otherwise the service waits, and either `show` or
 * the toast follows.
 */
#include "game/screens/results/rewarded_request.h"

#include <memory>

#include "game/foundation/language_manager.h"
#include "game/services/ad_android_util.h"
#include "game/services/service_hooks.h"

void RequestRewardedAd(std::string_view placement, std::optional<std::string> revenueTag,
                       std::function<bool()> stillWanted, std::function<void(RewardedOutcome)> done) {
  // One answer, whichever way and however often it comes.
  auto answered = std::make_shared<bool>(false);
  // The lambda is copied into several callbacks; the shared flag lets whichever copy answers first
  // silence the others.
  auto answer = [answered, done = std::move(done)](RewardedOutcome outcome) {
    if (*answered) return;
    *answered = true;
    if (done) done(outcome);
  };
  AdAndroidUtil* ads = AdAndroidUtil::s_instance();
  if (!ads) {
    answer(RewardedOutcome::NotShown);
    return;
  }
  // Owns a copy of the placement, since the caller's view may be gone after the wait. The service
  // is looked up again for the same reason.
  auto show = [placement = std::string(placement), revenueTag, answer] {
    AdAndroidUtil* service = AdAndroidUtil::s_instance();
    if (!service) {
      answer(RewardedOutcome::NotShown);
      return;
    }
    service->ShowRewardedAd(
        placement, [answer](bool rewarded) { answer(rewarded ? RewardedOutcome::Rewarded : RewardedOutcome::Skipped); },
        revenueTag);
  };
  ads->RequestRewardAd(true);
  if (ads->IsHaveRewardedAd()) {
    show();
    return;
  }
  ads->RequestRewardAdWaiting(
      true,
      [show, stillWanted, answer] {
        // An empty `stillWanted` counts as still wanted.
        if (stillWanted && !stillWanted()) {
          answer(RewardedOutcome::NotShown);
          return;
        }
        show();
      },
      [answer] {
        ServiceHooks::ShowToast(LanguageManager::GetValueByKey("ads_not_ready"));
        answer(RewardedOutcome::NotShown);
      });
}
