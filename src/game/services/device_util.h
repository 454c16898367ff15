// Two questions of the device that the engine's player class answers on the
// Android side: network reachability and opening a web page.
#pragma once

#include <string_view>

namespace DeviceUtil {

// Whether the device reports that it can reach the network. A host that
// can't tell counts as reachable.
bool IsNetworkReachable();

// Opens an http or https page in the browser. False, with a warning, when
// the host refused (another scheme, no browser) or has no such call.
bool OpenWebPage(std::string_view url);

}  // namespace DeviceUtil
