#include "game/services/ad_android_util.h"

#include <fmt/format.h>

#include "build_settings.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/services/android_classes.h"
#include "game/services/instance_slot.h"
#include "game/services/receive_java_call.h"
#include "game/services/service_hooks.h"

namespace {

// Between two looks at whether an advertisement has loaded, real seconds.
constexpr double kReadyPollSeconds = 0.25;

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
  return admob_.CallStatic("isRewardedAdLoaded", engine::HostType::Bool).AsBool(false);
}

void AdAndroidUtil::ShowRewardedAd(std::string_view from, std::function<void(bool)> callback,
                                   std::optional<std::string> revenueValueList) {
  if (ReceiveJavaCall* receiver = ReceiveJavaCall::s_instance()) {
    receiver->callback_VideoAdClose = std::move(callback);
  } else {
    engine::LogWarning("AdAndroidUtil.ShowRewardedAd: no receiver, the reward can't arrive");
  }
  engine::HostValue tag = revenueValueList ? engine::HostValue(*revenueValueList) : engine::HostValue(nullptr);
  engine::HostResult shown = admob_.CallStatic("showRewardedAd", engine::HostType::None, {from, tag});
  if (!shown) engine::LogWarning("AdAndroidUtil.ShowRewardedAd:" + shown.error);
}

void AdAndroidUtil::RequestRewardAd(bool) {}

void AdAndroidUtil::RequestRewardAdWaiting(bool, std::function<void()> OnLoadAdSuccess,
                                           std::function<void()> onLoadAdFail) {
  StartRoutine(CoWaitForRewardedAd(std::move(OnLoadAdSuccess), std::move(onLoadAdFail)));
}

engine::Routine AdAndroidUtil::CoWaitForRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) {
  engine::Clock& clock = engine::Context::Current().Time();
  const double deadline = clock.UnscaledTime() + kRewardWaitSeconds;
  for (;;) {
    if (IsHaveRewardedAd()) {
      if (onSuccess) onSuccess();
      co_return;
    }
    const double left = deadline - clock.UnscaledTime();
    if (left <= 0) break;
    co_await engine::WaitRealtime(left < kReadyPollSeconds ? left : kReadyPollSeconds);
  }
  if (onFail) onFail();
}

void AdAndroidUtil::ShowRewardedFlow(std::string_view from, std::optional<std::string> revenueValueList,
                                     std::function<void(bool)> callback) {
  RequestRewardAd(true);
  if (IsHaveRewardedAd()) {
    ShowRewardedAd(from, std::move(callback), std::move(revenueValueList));
    return;
  }
  engine::Handle<AdAndroidUtil> self(this);
  RequestRewardAdWaiting(
      true,
      [self, placement = std::string(from), revenueValueList, callback]() {
        if (self) self->ShowRewardedAd(placement, callback, revenueValueList);
      },
      [] { ServiceHooks::ShowToast(LanguageManager::GetValueByKey("ads_not_ready")); });
}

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
  if (!admob_) return;
  engine::HostResult sent = admob_.CallStatic("trackEventAdjust", engine::HostType::None, {eventToken, eventValue});
  if (!sent) {
    // Not marked: the next win of the level tries again.
    engine::LogWarning("AdAndroidUtil.TrackEvent:" + sent.error);
    return;
  }
  records.SetInt(eventToken, 1);
}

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
