// The game's only door to advertisements and attribution events: rewarded
// advertisements (a revive, triple coins, free coins, a wheel spin), the
// banner, and the milestone levels reported once per install. The work
// itself happens on the Android side; a callback of a rewarded
// advertisement runs one frame after the Android side reports its close.
//
// The rewarded flow of every caller: the button sound, then
// RequestRewarded, which pays each request at most once, whatever the
// Android side sends, and keeps one request of a placement open at a time.
// It lives as long as the run, so an answer arrives also after its screen
// has gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/component.h"

// The rewarded placements (the `from` of ShowRewardedAd).
namespace RewardPlacement {
inline constexpr std::string_view Revive = "Revive";           // level fail screen; revenue tag
inline constexpr std::string_view CoinTriple = "coin_triple";  // level success screen; revenue tag
inline constexpr std::string_view CoinFree = "coin_free";      // free-coins page; no tag
inline constexpr std::string_view SpinWheel = "spinWheel";     // spin wheel; no tag
}  // namespace RewardPlacement

// How a rewarded request was answered.
enum class RewardedOutcome {
  Rewarded,  // watched to the end: grant the reward
  Skipped,   // shown and closed not completed (or the show failed): grant nothing now; a
             // "1" that comes later for the same advertisement still answers Rewarded
  NotShown,  // none loaded in time (the toast was shown), or no longer wanted
};

class AdAndroidUtil : public engine::Component {
  ENGINE_COMPONENT(AdAndroidUtil)
 public:
  // How long RequestRewardAdWaiting waits for an advertisement, real seconds.
  static constexpr double kRewardWaitSeconds = 2.0;

  // The registered component; null while there is none.
  static AdAndroidUtil* s_instance();
  // Milestone level to its attribution token (22 levels, a build setting).
  static const engine::OrderedMap<int, std::string>& levelCompleteEventTokenMap();
  // "game_over;game_over;{level}": the revenue tag of the two level-end
  // placements.
  static std::string RevenueTag(int level);

  // Whether a rewarded advertisement can be shown now.
  bool IsHaveRewardedAd();
  // Stores the callback in the receiver, then asks for the advertisement.
  // The callback runs on every close until a later show replaces it: true
  // only when the reward was earned. It runs with false when a later show
  // replaces it, and once when the Android side fails to show it. No
  // revenue tag is passed as null.
  void ShowRewardedAd(std::string_view from, std::function<void(bool)> callback,
                      std::optional<std::string> revenueValueList);
  // Loading is the Android side's own business: no effect.
  void RequestRewardAd(bool initiative);
  // Waits up to kRewardWaitSeconds for an advertisement, then runs exactly
  // one action: OnLoadAdSuccess as soon as one is ready, else onLoadAdFail.
  void RequestRewardAdWaiting(bool initiative, std::function<void()> OnLoadAdSuccess,
                              std::function<void()> onLoadAdFail);
  // The whole flow after the button sound: "reward_click" with
  // `clickMethod` on every press, RequestRewardAd; show at once when ready,
  // else wait, showing when one loads or toasting "ads_not_ready". Once
  // `stillWanted` says no while it waits, it is withdrawn: NotShown, no
  // show, no toast. `done` runs one frame or more later: once with
  // NotShown or Rewarded, or with Skipped at the first close that isn't a
  // reward and then, should a "1" still come for it, with Rewarded. While
  // a request of the same placement waits or is shown without a close,
  // starts nothing and answers false.
  bool RequestRewarded(std::string_view from, std::string_view clickMethod, std::optional<std::string> revenueValueList,
                       std::function<bool()> stillWanted, std::function<void(RewardedOutcome)> done);
  // A request of that placement waits for an advertisement, or is shown and
  // has had no close yet.
  bool IsRewardedOpen(std::string_view from) const;

  void UpdateBannerVisiable(bool isVisible);
  // Once at start; nothing comes back.
  void CallAdjustAttributionNetwork();
  // True on the first launch. No effect.
  void SetNewUserShowReAdFlag(bool isNewUserOrAdUser);

  // The attribution event of a milestone level, once per install; other
  // levels send nothing.
  void TrackLevelCompleteEvent(int level);
  // Once per install: the record named after the token is set to 1 after
  // the event has been sent. Nothing without the advertisement class.
  void TrackEvent(std::string_view eventToken, std::string_view eventValue);

  // The activity's life, passed on to the native-call class (stop and start
  // are only logged).
  void InitLauncher();
  void OnActivityPause();
  void OnActivityResume();
  void OnActivityDestroy();
  void OnActivityStop();
  void OnActivityStart();

 protected:
  void Awake() override;
  // SetNewUserShowReAdFlag with whether this is the first launch (the
  // launch count, which counts this one, below 2).
  void Start() override;

 private:
  struct RewardedRequest;
  engine::Routine CoWaitForRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail);
  engine::Routine CoWithdrawWhenUnwanted(std::shared_ptr<RewardedRequest> request);
  // The answers of a request; `owner` is null once the component has gone.
  static void AnswerNotShown(AdAndroidUtil* owner, RewardedRequest& request);
  static void AnswerClose(AdAndroidUtil* owner, RewardedRequest& request, bool rewarded);
  void PassToNativeCall(std::string_view logName, std::string_view method);

  engine::HostClass admob_;
  engine::HostClass nativeCall_;
  std::set<std::string, std::less<>> openPlacements_;
};
