// The game's only door to advertisements and attribution events: rewarded
// advertisements (a revive, triple coins, free coins, a wheel spin), the
// banner, and the milestone levels reported once per install. The work
// itself happens on the Android side; a callback of a rewarded
// advertisement runs one frame after the Android side reports its close.
//
// The rewarded flow of every caller: the button sound, then
// RequestRewarded, which answers each request once, whatever the Android
// side sends, and keeps one request of a placement open at a time. It lives
// as long as the run, so an answer arrives also after its screen has gone.
#pragma once

#include <functional>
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

// How a rewarded request ended.
enum class RewardedOutcome {
  Rewarded,  // watched to the end: grant the reward
  Skipped,   // shown but not completed (left early, replaced, or the show failed): grant nothing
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
  // The callback runs once: true only when the reward was earned; false
  // when the advertisement was left early, when a later show replaces it
  // unanswered, or when the Android side fails to show it. No revenue tag
  // is passed as null.
  void ShowRewardedAd(std::string_view from, std::function<void(bool)> callback,
                      std::optional<std::string> revenueValueList);
  // Loading is the Android side's own business: no effect.
  void RequestRewardAd(bool initiative);
  // Waits up to kRewardWaitSeconds for an advertisement, then runs exactly
  // one action: OnLoadAdSuccess as soon as one is ready, else onLoadAdFail.
  void RequestRewardAdWaiting(bool initiative, std::function<void()> OnLoadAdSuccess,
                              std::function<void()> onLoadAdFail);
  // The whole flow after the button sound: "reward_click" with
  // `clickMethod`, RequestRewardAd; show at once when ready, else wait,
  // showing when one loads (unless `stillWanted` says no longer) or
  // toasting "ads_not_ready". `done` runs exactly once, one frame or more
  // later. While a request of the same placement is open (waiting or
  // shown), starts nothing and answers false.
  bool RequestRewarded(std::string_view from, std::string_view clickMethod, std::optional<std::string> revenueValueList,
                       std::function<bool()> stillWanted, std::function<void(RewardedOutcome)> done);
  // A request of that placement waits for an advertisement or for its close.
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
  engine::Routine CoWaitForRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail);
  void PassToNativeCall(std::string_view logName, std::string_view method);

  engine::HostClass admob_;
  engine::HostClass nativeCall_;
  std::set<std::string, std::less<>> openPlacements_;
};
