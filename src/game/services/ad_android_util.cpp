/*
 * Carries rewarded advertisements, the banner and attribution events to the Android side through
 * host classes bound in Awake. RequestRewarded opens a shared request, then shows at once or
 * waits, while a second routine watches whether the caller still wants it. ShowRewardedAd leaves
 * its callback in ReceiveJavaCall, and a close comes back from there to AnswerClose; a request
 * that gets no show ends in AnswerNotShown. Both answers test the request's over flag, so the path
 * that finishes it first silences the others.
 */
#include "game/services/ad_android_util.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "build_settings.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/services/analytics_events.h"
#include "game/services/android_classes.h"
#include "game/services/instance_slot.h"
#include "game/services/receive_java_call.h"
#include "game/services/service_hooks.h"

namespace {

// Between two looks at whether an advertisement has loaded, real seconds.
constexpr double kReadyPollSeconds = 0.25;

// The frame's wait keeps the callback from running inside the caller's own call. Both parameters
// are taken by value because the coroutine outlives that call. The callback is run unchecked, so
// it must not be empty.
engine::Routine CoAnswerNextFrame(std::function<void(bool)> callback, bool rewarded) {
  co_await engine::NextFrame();
  callback(rewarded);
}

// Turns the build setting into owned strings in a map that the Context keeps, which lets
// levelCompleteEventTokenMap return a reference. A level listed twice would keep its later token.
struct TokenMap {
  engine::OrderedMap<int, std::string> tokens;
  TokenMap() {
    for (const auto& [level, token] : BuildSettings::kLevelCompleteTokens) tokens[level] = std::string(token);
  }
};

}  // namespace

AdAndroidUtil* AdAndroidUtil::s_instance() { return RegisteredInstance<AdAndroidUtil>(); }

const engine::OrderedMap<int, std::string>& AdAndroidUtil::levelCompleteEventTokenMap() {
  return engine::Context::Current().Service<TokenMap>().tokens;
}

std::string AdAndroidUtil::RevenueTag(int level) { return fmt::format("game_over;game_over;{0}", level); }

void AdAndroidUtil::Awake() {
  RegisterInstance(*this);
  admob_ = engine::HostClass::Bind(std::string(AndroidClasses::AdmobLibrary));
  nativeCall_ = engine::HostClass::Bind(std::string(AndroidClasses::JavaCallKorvane));
}

void AdAndroidUtil::Start() { SetNewUserShowReAdFlag(RecordDataManager::Instance()->OpenCount() < 2); }

bool AdAndroidUtil::IsHaveRewardedAd() {
  // A call that fails counts as no advertisement, so a waiting request goes on polling until its
  // deadline.
  return admob_.CallStatic("isRewardedAdLoaded", engine::HostType::Bool).AsBool(false);
}

void AdAndroidUtil::ShowRewardedAd(std::string_view from, std::function<void(bool)> callback,
                                   std::optional<std::string> revenueValueList) {
  ReceiveJavaCall* receiver = ReceiveJavaCall::s_instance();
  if (!receiver) {
    // No close could reach it: shown, it would be watched for nothing.
    engine::LogWarning("AdAndroidUtil.ShowRewardedAd: no receiver, the reward can't arrive");
    // RequestRewarded receives this as a close without a reward, so its caller is told Skipped,
    // not NotShown.
    if (callback) StartRoutine(CoAnswerNextFrame(std::move(callback), false));
    return;
  }
  // An earlier advertisement still unanswered is over: not completed.
  if (auto earlier = std::exchange(receiver->callback_VideoAdClose, std::move(callback)))
    receiver->SafeCall(std::move(earlier), false);
  engine::HostValue tag = revenueValueList ? engine::HostValue(*revenueValueList) : engine::HostValue(nullptr);
  // The callback is already in the receiver here, so even a close that comes at once finds it.
  engine::HostResult shown = admob_.CallStatic("showRewardedAd", engine::HostType::None, {from, tag});
  if (shown) return;
  // Nothing is on screen, so no close will come: it ends here, not completed.
  engine::LogWarning("AdAndroidUtil.ShowRewardedAd:" + shown.error);
  // Taking the callback out of the slot keeps a stray close from running it a second time.
  if (auto mine = std::exchange(receiver->callback_VideoAdClose, nullptr)) receiver->SafeCall(std::move(mine), false);
}

void AdAndroidUtil::RequestRewardAd(bool) {}

void AdAndroidUtil::RequestRewardAdWaiting(bool, std::function<void()> OnLoadAdSuccess,
                                           std::function<void()> onLoadAdFail) {
  StartRoutine(CoWaitForRewardedAd(std::move(OnLoadAdSuccess), std::move(onLoadAdFail)));
}

engine::Routine AdAndroidUtil::CoWaitForRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) {
  engine::Clock& clock = engine::Context::Current().Time();
  // Unscaled time keeps the wait the same length when the game is paused or slowed.
  const double deadline = clock.UnscaledTime() + kRewardWaitSeconds;
  for (;;) {
    // Looked at before the deadline test, so an advertisement that loads during the last wait
    // still counts as success.
    if (IsHaveRewardedAd()) {
      if (onSuccess) onSuccess();
      co_return;
    }
    const double left = deadline - clock.UnscaledTime();
    if (left <= 0) break;
    // The last wait is cut to what is left: with 0.1 s to go it waits 0.1, not 0.25, so the
    // failure isn't late.
    co_await engine::WaitRealtime(left < kReadyPollSeconds ? left : kReadyPollSeconds);
  }
  if (onFail) onFail();
}

// One request of the rewarded flow, shared by its answers.
struct AdAndroidUtil::RewardedRequest {
  std::string placement;
  std::function<bool()> stillWanted;
  std::function<void(RewardedOutcome)> done;
  // The flags go from false to true and not back. After a skipped advertisement shown and closed
  // are set while over stays clear, which leaves room for a late reward.
  bool shown = false;   // the advertisement has been asked for
  bool closed = false;  // it has had a close, or will have none
  bool over = false;    // paid, not shown, or withdrawn: it answers no more
  // Without a stillWanted function the request stays wanted.
  bool Wanted() const { return !stillWanted || stillWanted(); }
};

bool AdAndroidUtil::RequestRewarded(std::string_view from, std::string_view clickMethod,
                                    std::optional<std::string> revenueValueList, std::function<bool()> stillWanted,
                                    std::function<void(RewardedOutcome)> done) {
  AnalyticsEvents::RewardClick(clickMethod);
  std::string placement(from);
  if (IsRewardedOpen(placement)) {
    engine::LogInfo("AdAndroidUtil.RequestRewarded: " + placement + " is already asked for");
    return false;
  }
  // Marked open before anything can answer, because the answers are what erase the mark.
  openPlacements_.insert(placement);
  // Shared, since the show function, the stored close callback and both routines may hold the
  // request after this method has returned.
  auto request = std::make_shared<RewardedRequest>(
      RewardedRequest{.placement = placement, .stillWanted = std::move(stillWanted), .done = std::move(done)});

  // The callbacks can outlive the component. A handle then reads as empty, and the answer runs
  // with a null owner instead of touching openPlacements_.
  engine::Handle<AdAndroidUtil> self(this);
  auto show = [self, request, revenueValueList] {
    if (!self) {
      AnswerNotShown(nullptr, *request);
      return;
    }
    // Set before the show, so CoWithdrawWhenUnwanted ends and can't answer NotShown for an
    // advertisement that is on screen.
    request->shown = true;
    self->ShowRewardedAd(
        request->placement, [self, request](bool rewarded) { AnswerClose(self.Get(), *request, rewarded); },
        revenueValueList);
  };
  RequestRewardAd(true);
  if (IsHaveRewardedAd()) {
    // On this path stillWanted isn't asked. True means that the request was started; a show that
    // fails still returns true here and is answered later with Skipped.
    show();
    return true;
  }
  // Left before one loads: withdrawn at once, with no show and no toast
  // over the screen that came after.
  if (request->stillWanted) StartRoutine(CoWithdrawWhenUnwanted(request));
  RequestRewardAdWaiting(
      true,
      [self, request, show] {
        // A withdrawal doesn't stop the waiting routine. It runs on to a loaded advertisement or
        // the deadline and arrives here with nothing left to do.
        if (request->over) return;
        // Asked again because the wish may have ended since the other routine's last look, which
        // comes once a frame.
        if (!request->Wanted()) {
          AnswerNotShown(self.Get(), *request);
          return;
        }
        show();
      },
      [self, request] {
        if (request->over) return;
        if (request->Wanted()) ServiceHooks::ShowToast(LanguageManager::GetValueByKey("ads_not_ready"));
        AnswerNotShown(self.Get(), *request);
      });
  return true;
}

// Looks once a frame until the request is shown or over. The log line comes before the answer,
// whose callback may start something new.
engine::Routine AdAndroidUtil::CoWithdrawWhenUnwanted(std::shared_ptr<RewardedRequest> request) {
  while (!request->over && !request->shown) {
    if (!request->Wanted()) {
      engine::LogInfo("AdAndroidUtil.RequestRewarded: " + request->placement + " is no longer wanted");
      AnswerNotShown(this, *request);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// The flags are set and the placement is released before done runs, so done may request the same
// placement again straight away.
void AdAndroidUtil::AnswerNotShown(AdAndroidUtil* owner, RewardedRequest& request) {
  if (request.over) return;
  request.over = request.closed = true;
  if (owner) owner->openPlacements_.erase(request.placement);
  if (request.done) request.done(RewardedOutcome::NotShown);
}

// Closes of false, false, true give Skipped, nothing, then Rewarded; whatever follows is dropped.
// A repeated close leaves openPlacements_ alone, because a newer request may hold the same
// placement by then. The false that a later show sends to a callback it replaces is such a repeat
// if the advertisement had already closed.
void AdAndroidUtil::AnswerClose(AdAndroidUtil* owner, RewardedRequest& request, bool rewarded) {
  if (request.over) return;
  // The first close of any text lets the placement be asked for again;
  // its first "1" pays, also one that comes after a "0".
  if (!request.closed && owner) owner->openPlacements_.erase(request.placement);
  // Read before closed is set, or no close would count as the first and Skipped would not be sent.
  const bool first = !request.closed;
  request.closed = true;
  if (rewarded) {
    request.over = true;
    if (request.done) request.done(RewardedOutcome::Rewarded);
  } else if (first && request.done) {
    request.done(RewardedOutcome::Skipped);
  }
}

bool AdAndroidUtil::IsRewardedOpen(std::string_view from) const { return openPlacements_.contains(from); }

void AdAndroidUtil::UpdateBannerVisiable(bool isVisible) {
  if (admob_) admob_.CallStatic("setBannerVisible", engine::HostType::None, {isVisible});
}

void AdAndroidUtil::CallAdjustAttributionNetwork() {
  if (admob_) admob_.CallStatic("getAdjustAttributionNetwork", engine::HostType::None);
}

void AdAndroidUtil::SetNewUserShowReAdFlag(bool) {}

void AdAndroidUtil::TrackLevelCompleteEvent(int level) {
  if (const std::string* token = levelCompleteEventTokenMap().Find(level)) TrackEvent(*token, "");
}

void AdAndroidUtil::TrackEvent(std::string_view eventToken, std::string_view eventValue) {
  RecordDataManager& records = *RecordDataManager::Instance();
  if (records.GetInt(eventToken, 0) == 1) return;
  // Leaves before the record is written, so a run without the class doesn't use up the event.
  if (!admob_) return;
  engine::HostResult sent = admob_.CallStatic("trackEventAdjust", engine::HostType::None, {eventToken, eventValue});
  if (!sent) {
    // Not marked: the next win of the level tries again.
    engine::LogWarning("AdAndroidUtil.TrackEvent:" + sent.error);
    return;
  }
  records.SetInt(eventToken, 1);
}

// The log name is passed apart from the method because they can differ: OnActivityPause is logged
// while onPause is called. A failed call ends as a warning and the caller goes on.
void AdAndroidUtil::PassToNativeCall(std::string_view logName, std::string_view method) {
  engine::LogInfo("AdAndroidUtil." + std::string(logName));
  if (!nativeCall_) return;
  engine::HostResult done = nativeCall_.CallStatic(method, engine::HostType::None);
  if (!done) engine::LogWarning("AdAndroidUtil." + std::string(logName) + ":" + done.error);
}

void AdAndroidUtil::InitLauncher() { PassToNativeCall("InitLauncher", "InitLauncher"); }
void AdAndroidUtil::OnActivityPause() { PassToNativeCall("OnActivityPause", "onPause"); }
void AdAndroidUtil::OnActivityResume() { PassToNativeCall("OnActivityResume", "onResume"); }
void AdAndroidUtil::OnActivityDestroy() { PassToNativeCall("OnActivityDestroy", "onDestroy"); }
void AdAndroidUtil::OnActivityStop() { engine::LogInfo("AdAndroidUtil.OnActivityStop"); }
void AdAndroidUtil::OnActivityStart() { engine::LogInfo("AdAndroidUtil.OnActivityStart"); }
