// The classes of the Android side that the game calls through the bridge,
// and the scene object its messages are addressed to. These names are the
// contract with the Android side: changing one breaks the phone build.
#pragma once

#include <string_view>

namespace AndroidClasses {

// The toolkit.
inline constexpr std::string_view AdmobLibrary = "cn.tallowmere.toolkits.AdmobLibrary";
inline constexpr std::string_view JavaCallKorvane = "cn.tallowmere.toolkits.JavaCallKorvane";
inline constexpr std::string_view FirebaseAnalyticsLibrary = "cn.tallowmere.toolkits.FirebaseAnalyticsLibrary";
inline constexpr std::string_view RemoteConfigLibrary = "cn.tallowmere.toolkits.RemoteConfigLibrary";

// The device utility class: vibrate(activity, ms), GetTotalRam(activity).
inline constexpr std::string_view AndroidTools = "brennix.ovt.lorrowin.mylibrary.AndroidTools";

// The engine's player class on the Android side. Its static field holds the
// current activity, which answers IsCanUseGM(); its static methods answer
// reachability and open web pages.
inline constexpr std::string_view GamePlayer = "tumblecomb.engine.GamePlayer";
inline constexpr std::string_view CurrentActivityField = "currentActivity";

// The platform's in-app review service: create() gives the client, whose
// requestReviewFlow() and launchReviewFlow(info) give tasks that answer
// isComplete(), getErrorCode() (0: none) and getResult().
inline constexpr std::string_view ReviewManagerFactory = "tumblecomb.engine.ReviewManagerFactory";

// The scene object that carries ReceiveJavaCall: the Android side sends its
// messages to this name.
inline constexpr std::string_view ReceiverObject = "ReceiveJavaCall";

}  // namespace AndroidClasses
