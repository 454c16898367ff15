// Asks the platform's in-app review service to show its rating dialog, when
// the player has agreed to rate the game. Nothing of the outcome reaches
// the rest of the game: errors are logged with their code and end the flow.
#pragma once

#include "engine/core/routine.h"
#include "engine/host/host_value.h"
#include "game/foundation/singleton.h"

class GoogleReviewManager : public SingletonMono<GoogleReviewManager> {
  ENGINE_COMPONENT(GoogleReviewManager)
 public:
  // The error code logged when the review service can't be asked at all.
  static constexpr int kNoServiceErrorCode = -1;

  // Returns at once; the flow runs as a routine on the manager. A second
  // call while one runs starts a second flow.
  void RequestAndLaunchReview();

 protected:
  // Makes the review service's client.
  void Initialize() override;

 private:
  engine::Routine CoRequestAndLaunchReview();

  engine::HostObject _reviewManager;
  engine::HostObject _playReviewInfo;  // of the flow under way
};
