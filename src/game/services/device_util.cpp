/*
 * Makes two static calls on the host's player class and reduces their results to plain bools.
 */
#include "game/services/device_util.h"

#include <string>

#include "engine/core/log.h"
#include "engine/host/host_bridge.h"
#include "game/services/android_classes.h"

namespace DeviceUtil {

bool IsNetworkReachable() {
  engine::HostResult answer =
      engine::Host().CallStatic(AndroidClasses::GamePlayer, "isNetworkReachable", engine::HostType::Bool);
  return answer.AsBool(true);
}

bool OpenWebPage(std::string_view url) {
  engine::HostResult done =
      engine::Host().CallStatic(AndroidClasses::GamePlayer, "openURL", engine::HostType::None, {url});
  if (!done) engine::LogWarning("[DeviceUtil] OpenWebPage " + std::string(url) + ": " + done.error);
  // Tells whether the host accepted the call; nothing here learns whether the page then loaded.
  return static_cast<bool>(done);
}

}  // namespace DeviceUtil
