/*
 * Checks the remote config value and the in-app review flow against answers set on the desktop
 * host. Config reads return at once, while the review flow needs frames to run before its calls
 * and log lines can be checked.
 */
#include <gtest/gtest.h>

#include "game/services/google_review_manager.h"
#include "game/services/remote_config_util.h"
#include "service_world.h"

namespace {

using services_test::ServiceWorld;

TEST(RemoteConfig, LevelEndIsReadAfreshFromTheToolkit) {
  desktop::DesktopHostOptions options = services_test::Driven();
  options.levelEnd = 1;
  ServiceWorld world(options);
  EXPECT_EQ(ABTestingMgr::Instance().GetLevelEnd(), 1);
  EXPECT_TRUE(world.Logged(engine::LogLevel::Info, "RemoteConfig->key:level_end,value:1"));
  // Changed without a frame or a fetch, so the second read gives 2 only if the value isn't cached.
  world.host->SetLevelEnd(2);
  EXPECT_EQ(ABTestingMgr::Instance().GetLevelEnd(), 2);
}

TEST(RemoteConfig, MissingClassReadsZero) {
  ServiceWorld world;
  engine::SetHost(nullptr);
  // Added after the host is gone, so this component finds no class and GetLong falls back to 0
  // with an error in the log.
  auto& late = engine::TheWorld().CreateNode("LateConfig").Add<RemoteConfigUtil>();
  EXPECT_EQ(late.GetLong("level_end"), 0);
  EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "remoteConfig is null"));
}

TEST(Review, SuccessfulFlowLaunchesTheDialogAndSaysSo) {
  ServiceWorld world;
  GoogleReviewManager::Instance()->RequestAndLaunchReview();
  world.Frames(2);
  EXPECT_EQ(world.Calls("launchReviewFlow").size(), 1u);
  // Logged looks for a fragment, so the message may grow around this text but the text itself must
  // stay as it is.
  EXPECT_TRUE(world.Logged(engine::LogLevel::Info, "[InAppReview] 评分流程结束"));
}

TEST(Review, FailedRequestLogsItsCodeAndNeverLaunches) {
  ServiceWorld world;
  // Must be set before the request. The flow then ends at its first step, with the code 3 in the
  // log and no launch call.
  world.host->SetReviewError(3);
  GoogleReviewManager::Instance()->RequestAndLaunchReview();
  world.Frames(2);
  EXPECT_TRUE(world.Calls("launchReviewFlow").empty());
  EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "[InAppReview] RequestReviewFlow 出错，ErrorCode = 3"));
}

}  // namespace
