/*
 * Runs the review flow as two tasks in sequence: the first fetches a review object, the second
 * launches the dialog with it. CoFinish waits on each task and writes its error code through a
 * pointer to a local of the calling routine, which stays alive while it is suspended. A step that
 * gets no task keeps the code kNoServiceErrorCode, so it ends in the error log like a task that
 * failed.
 */
#include "game/services/google_review_manager.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"
#include "engine/host/host_bridge.h"
#include "game/services/android_classes.h"

namespace {

// A task of the review service, once complete: 0, or its error code. The
// task is let go either way.
engine::Routine CoFinish(engine::HostObject task, int* errorCode) {
  co_await engine::WaitUntil([task] {
    // A task that can't say counts as complete, so the flow never hangs.
    return engine::Host().Call(task, "isComplete", engine::HostType::Bool).AsBool(true);
  });
  engine::HostResult code = engine::Host().Call(task, "getErrorCode", engine::HostType::Int);
  *errorCode = code ? code.AsInt(0) : GoogleReviewManager::kNoServiceErrorCode;
}

}  // namespace

void GoogleReviewManager::Initialize() {
  _reviewManager =
      engine::Host().CallStatic(AndroidClasses::ReviewManagerFactory, "create", engine::HostType::Object).AsObject();
}

void GoogleReviewManager::RequestAndLaunchReview() { StartRoutine(CoRequestAndLaunchReview()); }

engine::Routine GoogleReviewManager::CoRequestAndLaunchReview() {
  engine::HostObject request =
      engine::Host().Call(_reviewManager, "requestReviewFlow", engine::HostType::Object).AsObject();
  // Starts as an error, so a request that yields no task is reported below without a branch of its
  // own.
  int errorCode = kNoServiceErrorCode;
  if (request) co_await CoFinish(request, &errorCode);
  engine::HostObject info;
  if (request && errorCode == 0) info = engine::Host().Call(request, "getResult", engine::HostType::Object).AsObject();
  // The release waits until here because getResult is still called on the task after CoFinish has
  // returned.
  if (request) engine::Host().Release(request);
  // Code 0 with no review object is a failure too. It is logged as -1, since 0 would read as
  // success.
  if (errorCode != 0 || !info) {
    engine::LogError(fmt::format("[InAppReview] RequestReviewFlow 出错，ErrorCode = {0}",
                                 errorCode != 0 ? errorCode : kNoServiceErrorCode));
    co_return;
  }

  _playReviewInfo = info;
  engine::HostObject launch =
      engine::Host().Call(_reviewManager, "launchReviewFlow", engine::HostType::Object, {_playReviewInfo}).AsObject();
  // The first step left 0 here; without the reset, a launch that yields no task would be logged as
  // finished.
  errorCode = kNoServiceErrorCode;
  if (launch) co_await CoFinish(launch, &errorCode);
  if (launch) engine::Host().Release(launch);
  engine::Host().Release(_playReviewInfo);
  _playReviewInfo = {};
  if (errorCode != 0) {
    engine::LogError(fmt::format("[InAppReview] LaunchReviewFlow 出错，ErrorCode = {0}", errorCode));
  } else {
    engine::LogInfo("[InAppReview] 评分流程结束");
  }
}
