/*
 * Checks the device calls of PlatformUtil and DeviceUtil with a desktop host behind them, and
 * their fallbacks when the host has no classes. Answers come from the host's options or setters,
 * and the effects are read from its recorded calls or from the log of opened pages.
 */
#include <gtest/gtest.h>

#include "game/foundation/record_data_manager.h"
#include "game/services/device_util.h"
#include "game/services/platform_util.h"
#include "service_world.h"

namespace {

using engine::HostValue;
using services_test::ServiceWorld;

TEST(Platform, DeveloperFeaturesFollowTheActivitysAnswer) {
  // The answer is a host option fixed at installation, so each value needs a new world.
  for (bool developer : {false, true}) {
    desktop::DesktopHostOptions options = services_test::Driven();
    options.developer = developer;
    ServiceWorld world(options);
    EXPECT_EQ(PlatformUtil::GetInstance().IsCanUseGM(), developer);
  }
}

// Three requests make two calls: 30 passes unchanged, -5 is raised to 0 and still sent, and the
// last is stopped by the switch.
TEST(Platform, VibrationRespectsTheSwitchAndNeverSendsANegativeDuration) {
  ServiceWorld world;
  PlatformUtil& platform = PlatformUtil::GetInstance();
  platform.Vibrate(30);
  platform.Vibrate(-5);
  RecordDataManager::Instance()->SetIsOpenVibrate(0);
  platform.Vibrate(30);
  auto calls = world.Calls("vibrate");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (std::vector<HostValue>{"<Activity>", 30}));
  EXPECT_EQ(calls[1].args, (std::vector<HostValue>{"<Activity>", 0}));
}

TEST(Platform, TotalMemoryIsAskedOnceThenCached) {
  ServiceWorld world;
  PlatformUtil& platform = PlatformUtil::GetInstance();
  const int64_t first = platform.GetTotalRam();
  EXPECT_GT(first, 0);
  EXPECT_EQ(platform.GetTotalRam(), first);
  // Two reads, one host call: the second value came from the cache.
  EXPECT_EQ(world.Calls("GetTotalRam").size(), 1u);
}

TEST(Platform, WithoutAnAndroidSideEveryDeviceCallFallsBack) {
  // A context without service objects; the device calls must still return. The network counts as
  // reachable, while opening a page reports failure.
  engine::Context bare;  // its host has no classes
  PlatformUtil& platform = PlatformUtil::GetInstance();
  EXPECT_FALSE(platform.IsCanUseGM());
  EXPECT_EQ(platform.GetTotalRam(), Platform_Android::kUnknownRam);
  platform.Vibrate(30);  // silent
  EXPECT_TRUE(DeviceUtil::IsNetworkReachable());
  EXPECT_FALSE(DeviceUtil::OpenWebPage("https://tumblecomb.example/privacy"));
}

TEST(Platform, ReachabilityAndWebPagesGoThroughTheHost) {
  // Declared before the world, so it outlives the host whose openUrl writes to it.
  std::vector<std::string> opened;
  desktop::DesktopHostOptions options;
  options.openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  ServiceWorld world(options);
  EXPECT_TRUE(DeviceUtil::IsNetworkReachable());
  world.host->SetOnline(false);
  EXPECT_FALSE(DeviceUtil::IsNetworkReachable());
  // The space gets this address refused, and the next one fails on its scheme. Neither reaches
  // openUrl, as the final list shows.
  EXPECT_FALSE(DeviceUtil::OpenWebPage("https://tumblecomb.example/terms?x=1 y"));
  EXPECT_FALSE(DeviceUtil::OpenWebPage("file:///etc/passwd"));
  EXPECT_TRUE(DeviceUtil::OpenWebPage("https://tumblecomb.example/terms"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://tumblecomb.example/terms"});
}

}  // namespace
