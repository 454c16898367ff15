// The win-streak ladder: a tall column with one box a step from the bottom
// up, the big prize at the top, a rail that fills as the player climbs with
// a balloon riding it, a parallax sky, and the step panel. It enters in one
// of three ways: the season's automatic popup (the big prize first, then a
// slide down to the balloon), the first visit (the big prize, then the
// rules popup, then the slide), or the climb from where the last visit
// left off. Whatever way it closes, input switched off by it comes back.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/routine.h"
#include "engine/motion/curve.h"
#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "game/layers/base_layer.h"
#include "game/layers/widgets/parallax_scrolling.h"
#include "game/layers/widgets/vertical_progress_bar.h"
#include "game/progress/win_streak.h"
#include "game/screens/winstreak/win_streak_layer_box.h"
#include "game/screens/winstreak/win_streak_step_info.h"

class WinStreakLayer : public BaseLayer<WinStreakLayer> {
  ENGINE_COMPONENT(WinStreakLayer)

 public:
  engine::Handle<ParallaxScrolling> backviewShot, midviewShot;
  engine::Handle<engine::Node> viewRect, contentRect;
  float repositoryRatio = 0.4f;  // of the view's height, where the progress point sits
  engine::Handle<engine::VerticalLayoutGroup> repositoryReference1, repositoryReference2;
  engine::Handle<engine::Node> streakLayerBoxPrefab, streakLayerBoxFinalPrefab, streakLayerBoxParent;
  engine::Handle<VerticalProgressBar> progressBar;
  float big_prize_showing_time = 2;       // seconds the top is shown first
  float tween_to_bottom_duration = 0.5f;  // seconds of the slide down to the balloon
  engine::AnimationCurve tween_to_bottom_curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float tween_to_target_duraion = 0.5f;  // seconds of the ordinary climb
  engine::AnimationCurve tween_to_target_curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Handle<WinStreakStepInfo> winStreakStepInfo;
  engine::Handle<engine::Node> balloomNode, balloomReference;
  engine::Handle<WinStreakLayerBox> finalStreakLayerBox;
  engine::Handle<engine::Button> ButtonTip, closeBtn;

  WinStreakRewardEntity* rewardEntity = nullptr;
  std::vector<engine::Handle<WinStreakLayerBox>> layerBoxs;
  engine::Handle<WinStreakLayerBox> firstLayerBox;

  // Set before opening for the automatic popup; the entry animation clears it.
  static bool& isAutoPopup();

  // Opens the box popup for a step that is reached and not claimed; nothing
  // while a box popup is open.
  static void ShowClaimRewardLayer(int id);
  // Opens the box popup for the last step when it waits; also with the
  // ladder gone, as the climb's end may come after it closed.
  static void CheckBigPrize();
  void OnClickClose();
  void OnButtonTip();
  void OnLanguageChanged() override;

  void UpdateProgress(float p);
  glm::vec2 GetTargetPos(float p) const;
  void RepositionToProgress(glm::vec2 target, float duration, bool animate, bool ctlInteaction);
  void UpdateParallaxScrolling();
  void PlayEnterAnimation();
  void InitBoxs();
  void InitFinalReward();

  // Whether this layer holds UI input off right now.
  bool HoldsInput() const { return inputHeld_; }
  bool IsAutoPopupAnimating() const { return _isAutoPopupAnimating; }
  bool IsNonFirstTimeAnimating() const { return _isNonFirstTimeAnimating; }

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CoStart();
  void OnEventStateChanged(int id, bool started);
  void HoldInput(bool hold);
  void AfterFirstVisitTip(float fill);
  void SlideContent(glm::vec2 to, float duration);

  engine::Tween _enterAnimationTween, _autoPopupDelayTween, _autoPopupTipTween;
  bool _isNonFirstTimeAnimating = false;
  bool _isAutoPopupAnimating = false;
  bool inputHeld_ = false;
  bool closing_ = false;
  engine::SubscriptionId eventSubscription_ = 0;
  engine::RoutineHandle startRoutine_;
};
