// The receiver of the messages that the Android side sends to the game by
// method name (to the object named AndroidClasses::ReceiverObject). They
// arrive on the game thread; a callback that a message releases runs one
// frame later, in a routine of the receiver, so it never runs inside a
// message delivery. A message of an unknown name is logged and dropped.
//
// A callback may run after the screen that set it has gone: capture
// handles, not pointers, and pay rewards through what outlives the screen.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

class ReceiveJavaCall : public engine::Component {
  ENGINE_COMPONENT(ReceiveJavaCall)
 public:
  // The registered receiver; null while there is none.
  static ReceiveJavaCall* s_instance();

  // Set by AdAndroidUtil::ShowRewardedAd before each rewarded
  // advertisement and kept until the next one replaces it: every
  // VideoAdClose runs the callback of the last advertisement shown, and a
  // close before any runs nothing. True: the reward was earned.
  std::function<void(bool)> callback_VideoAdClose;
  // For interstitials, which the game never shows: stays empty.
  std::function<void()> callback_FullAdClose;

  // The messages.
  void InitLauncher();
  void OnActivityPause();
  void OnActivityResume();
  void OnActivityDestroy();
  void OnActivityStop();
  void OnActivityStart();
  void BannerLoaded();
  // "1" is a reward earned; any other text is none.
  void VideoAdClose(const std::string& haveReward);
  void FullAdClose(const std::string& text);
  void OnFetchFirebaseRemoteConfig();

  // Runs the action one frame later; an empty action does nothing.
  void SafeCall(std::function<void()> action);
  // The same, with the argument as it was now.
  void SafeCall(std::function<void(bool)> action, bool param);

 protected:
  // Registers, or destroys itself when another receiver is registered.
  void Awake() override;
};
