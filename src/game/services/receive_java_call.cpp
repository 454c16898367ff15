/*
 * Turns messages from the Android side into calls on the game's components. Awake registers the
 * one receiver and subscribes a handler for each message name. Lifecycle messages go straight on
 * to AdAndroidUtil, while the closing of an advertisement releases a stored callback through
 * SafeCall, which starts a routine that runs it on the next frame.
 */
#include "game/services/receive_java_call.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/host/host_inbox.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/services/ad_android_util.h"
#include "game/services/instance_slot.h"
#include "game/services/service_hooks.h"

namespace {

// Arguments by value: they outlive the message that released them.
engine::Routine CoCallNextFrame(std::function<void()> action) {
  co_await engine::NextFrame();
  action();
}

}  // namespace

ReceiveJavaCall* ReceiveJavaCall::s_instance() { return RegisteredInstance<ReceiveJavaCall>(); }

void ReceiveJavaCall::Awake() {
  // The check comes before RegisterInstance, which would overwrite the slot and hide the earlier
  // receiver. One that is already being destroyed reads as null, so a new receiver can take its
  // place.
  if (ReceiveJavaCall* other = s_instance(); other && other != this) {
    engine::TheWorld().Destroy(&GetNode());
    // Leaves before any Listen, so a duplicate never handles a message in the time until it is
    // gone.
    return;
  }
  RegisterInstance(*this);
  if (!GetNode().Parent()) engine::TheWorld().DontDestroyOnLoad(GetNode());

  engine::HostInbox& inbox = engine::Inbox();
  // Adapts a handler without arguments to the inbox, dropping the message text. The stored lambda
  // copies the member pointer, because `handler` itself ends with this call.
  auto plain = [&](const char* name, void (ReceiveJavaCall::*handler)()) {
    inbox.Listen(*this, name, [this, handler](const std::string&) { (this->*handler)(); });
  };
  // These strings are the names the Android side sends. Changing one here alone would leave its
  // message unknown, to be logged and dropped.
  plain("InitLauncher", &ReceiveJavaCall::InitLauncher);
  plain("OnActivityPause", &ReceiveJavaCall::OnActivityPause);
  plain("OnActivityResume", &ReceiveJavaCall::OnActivityResume);
  plain("OnActivityDestroy", &ReceiveJavaCall::OnActivityDestroy);
  plain("OnActivityStop", &ReceiveJavaCall::OnActivityStop);
  plain("OnActivityStart", &ReceiveJavaCall::OnActivityStart);
  plain("BannerLoaded", &ReceiveJavaCall::BannerLoaded);
  plain("OnFetchFirebaseRemoteConfig", &ReceiveJavaCall::OnFetchFirebaseRemoteConfig);
  inbox.Listen(*this, "VideoAdClose", [this](const std::string& text) { VideoAdClose(text); });
  inbox.Listen(*this, "FullAdClose", [this](const std::string& text) { FullAdClose(text); });
}

void ReceiveJavaCall::InitLauncher() {
  engine::LogInfo("ReceiveJavaCall.InitLauncher");
  // Looked up for each message, as in the handlers below: with no advertisement component
  // registered, the message is just logged.
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->InitLauncher();
}

void ReceiveJavaCall::OnActivityPause() {
  engine::LogInfo("ReceiveJavaCall.OnActivityPause");
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->OnActivityPause();
}

void ReceiveJavaCall::OnActivityResume() {
  engine::LogInfo("ReceiveJavaCall.OnActivityResume");
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->OnActivityResume();
}

void ReceiveJavaCall::OnActivityDestroy() {
  engine::LogInfo("ReceiveJavaCall.OnActivityDestroy");
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->OnActivityDestroy();
}

void ReceiveJavaCall::OnActivityStop() {
  engine::LogInfo("ReceiveJavaCall.OnActivityStop");
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->OnActivityStop();
}

void ReceiveJavaCall::OnActivityStart() {
  engine::LogInfo("ReceiveJavaCall.OnActivityStart");
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->OnActivityStart();
}

void ReceiveJavaCall::BannerLoaded() {
  engine::LogInfo("ReceiveJavaCall.BannerLoaded");
  // With no main layer, or no hook to ask, the banner is left as it is.
  if (!ServiceHooks::MainLayerExists()) return;
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->UpdateBannerVisiable(false);
}

void ReceiveJavaCall::VideoAdClose(const std::string& haveReward) {
  engine::LogInfo("ReceiveJavaCall.VideoAdClose:" + haveReward);
  // Closes may come out of order (an earlier advertisement's "0" just
  // before this one's "1"): each runs the callback, which pays once.
  SafeCall(callback_VideoAdClose, haveReward == "1");
}

void ReceiveJavaCall::FullAdClose(const std::string&) {
  engine::LogInfo("ReceiveJavaCall.FullAdClose");
  SafeCall(callback_FullAdClose);
}

void ReceiveJavaCall::OnFetchFirebaseRemoteConfig() { engine::LogInfo("ReceiveJavaCall.OnFetchFirebaseRemoteConfig:"); }

void ReceiveJavaCall::SafeCall(std::function<void()> action) {
  // Calling an empty std::function throws, so it is turned away here, before a routine is started
  // for it.
  if (!action) return;
  StartRoutine(CoCallNextFrame(std::move(action)));
}

void ReceiveJavaCall::SafeCall(std::function<void(bool)> action, bool param) {
  if (!action) return;
  // Binds the argument into an action without parameters, so both overloads share one routine. The
  // value is fixed now, not when the action runs.
  StartRoutine(CoCallNextFrame([action = std::move(action), param] { action(param); }));
}
