/*
 * Runs the ladder from opening to closing. Start launches CoStart, which builds the boxes, waits a
 * frame, sets the parallax and plays the entry animation; a change of the win-streak event runs it
 * again unless the ladder is closing. One progress value, with 1 at the top, drives the bar, the
 * balloon's height and the scroll target alike. Some delayed work runs on the Context and may
 * finish after the layer has gone, so it reaches the layer through a handle.
 */
#include "game/screens/winstreak/win_streak_layer.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/motion/node_tweens.h"
#include "engine/motion/tween_values.h"
#include "engine/scene/world.h"
#include "game/foundation/common_util.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/event_entity.h"
#include "game/screens/winstreak/win_streak_box_reward_layer.h"
#include "game/screens/winstreak/win_streak_tip_layer.h"

namespace {

constexpr std::string_view kLoopSound = "unlock_build loop";

struct LadderStatics {
  bool isAutoPopup = false;
};

AudioScript* Audio() { return AudioScript::Exists() ? AudioScript::Instance() : nullptr; }

// A missing node counts as height 0, so the geometry below needs no null checks of its own.
float Height(const engine::Handle<engine::Node>& node) { return node ? node->RectSize().y : 0; }

// A wall-clock wait that runs its continuation even after the ladder has
// closed: it belongs to the Context, not to the layer.
void AfterRealtime(double seconds, std::function<void()> fn) {
  // The empty ObjectId ties the wait to no component, so callers must capture handles, not `this`,
  // and test them when the wait ends.
  engine::Routines().Delay(engine::ObjectId{}, seconds, std::move(fn), true);
}

}  // namespace

// The flag lives in a Context service, so it can be set before a ladder exists.
bool& WinStreakLayer::isAutoPopup() { return engine::Context::Current().Service<LadderStatics>().isAutoPopup; }

void WinStreakLayer::Initialize() {
  rewardEntity = &WinStreakRewardEntity::Instance();
  if (engine::Button* b = ButtonTip.Get()) b->onClick.AddListener(Id(), [this] { OnButtonTip(); });
  if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(Id(), [this] { OnClickClose(); });
  LayerManager::LayerShowAni(GetNode().Find("Content"));
}

void WinStreakLayer::OnEnable() {
  LayerComponent::OnEnable();
  eventSubscription_ = EventEntity::OnEventStateChanged().Subscribe(
      Id(), [this](int id, bool started) { OnEventStateChanged(id, started); });
}

void WinStreakLayer::OnDisable() {
  LayerComponent::OnDisable();
  EventEntity::OnEventStateChanged().Unsubscribe(eventSubscription_);
  // Needed here because the delayed stop in RepositionToProgress returns early once the node is
  // inactive.
  if (AudioScript* audio = Audio()) audio->stopSound(kLoopSound);
}

void WinStreakLayer::OnDestroy() {
  layerBoxs.clear();
  firstLayerBox = {};
  // Closed while a slide held input off (a scene switch): it comes back.
  if (engine::Context::HasCurrent()) HoldInput(false);
}

// Remembers this layer's own hold: a repeated call does nothing, and a release without a hold does
// not touch input that something else switched off.
void WinStreakLayer::HoldInput(bool hold) {
  if (hold == inputHeld_) return;
  inputHeld_ = hold;
  LayerManager::SetInteactionByEsy(!hold);
}

void WinStreakLayer::Start() { startRoutine_ = StartRoutine(CoStart()); }

// The order matters: PlayEnterAnimation uses the boxes that InitBoxs collects, and its scroll
// targets are read from sizes that UpdateParallaxScrolling has just laid out.
engine::Routine WinStreakLayer::CoStart() {
  InitBoxs();
  if (WinStreakStepInfo* info = winStreakStepInfo.Get()) info->InitView(rewardEntity);
  InitFinalReward();
  co_await engine::NextFrame();
  UpdateParallaxScrolling();
  PlayEnterAnimation();
}

void WinStreakLayer::OnEventStateChanged(int id, bool started) {
  (void)started;
  if (id != static_cast<int>(GameEventEnum::winStreak) || closing_) return;
  // A run still waiting for its frame is stopped, so that two do not both play the entry
  // animation.
  startRoutine_.Stop();
  startRoutine_ = StartRoutine(CoStart());
}

void WinStreakLayer::OnLanguageChanged() {
  if (WinStreakStepInfo* info = winStreakStepInfo.Get()) info->RefreshUI();
}

void WinStreakLayer::OnButtonTip() {
  if (AudioScript* audio = Audio()) audio->playSound_btn();
  UIManager::Instance()->Show(Consts::Layer::WinStreakTipLayer);
}

// Only the first call gets through. It stops a running entry animation, gives input back, then
// plays the close animation, whose callback destroys the layer.
void WinStreakLayer::OnClickClose() {
  if (closing_) return;
  closing_ = true;
  if (AudioScript* audio = Audio()) audio->playSound("close");
  engine::Node* content = contentRect.Get();
  const bool animating = _isAutoPopupAnimating || _isNonFirstTimeAnimating;
  if (_isAutoPopupAnimating) {
    _autoPopupDelayTween.Kill();
    _autoPopupTipTween.Kill();
    if (content) engine::KillTweensOf(*content);
    _isAutoPopupAnimating = false;
  }
  if (_isNonFirstTimeAnimating) {
    _enterAnimationTween.Kill();
    // During the climb _enterAnimationTween holds the progress tween, which replaced the slide's,
    // so the slide has to be stopped through the content node.
    if (content) engine::KillTweensOf(*content);
    _isNonFirstTimeAnimating = false;
  }
  // A slide cut short leaves neither its sound nor input off behind.
  if (AudioScript* audio = Audio()) audio->stopSound(kLoopSound);
  HoldInput(false);
  // The entries behind these two flags slide without a hold of their own, so HoldInput may have
  // done nothing; input is switched on outright.
  if (animating) LayerManager::SetInteactionByEsy(true);
  // If the layer is gone when the animation ends, the handle gives null and the check for
  // unclaimed rewards still runs.
  const engine::Handle<WinStreakLayer> self(this);
  LayerManager::LayerCloseAni(GetNode().Find("Content"), [self] {
    if (WinStreakLayer* layer = self.Get()) layer->CloseWithDestory();
    LayerManager::CheckUnClaimRewardPopup(0.2f);
  });
}

void WinStreakLayer::ShowClaimRewardLayer(int id) {
  if (WinStreakBoxRewardLayer::Exist()) return;
  WinStreakRewardEntity& streak = WinStreakRewardEntity::Instance();
  const WinStreakRewardData* row = streak.GetData(id);
  if (!row || !streak.IsPending(id)) return;
  // Set before Show, because the popup copies this value in its Initialize and later claims that
  // step.
  WinStreakBoxRewardLayer::id() = id;
  UIManager::Instance()->Show<WinStreakBoxRewardLayer>(
      Consts::Layer::WinStreakBoxRewardLayer, std::any(WinStreakBoxRewardLayer::Rewards(row->GetAllRewards())));
}

void WinStreakLayer::CheckBigPrize() {
  const auto [id, pending] = WinStreakRewardEntity::Instance().IsCanCliamFinalPrize();
  if (pending) ShowClaimRewardLayer(id);
}

// With a reference 1000 high, a p of 0.25 puts the balloon at y 250; its x is kept.
void WinStreakLayer::UpdateProgress(float p) {
  if (VerticalProgressBar* bar = progressBar.Get()) bar->SetProgress(p);
  if (engine::Node* balloon = balloomNode.Get())
    balloon->SetAnchoredPosition({balloon->AnchoredPosition().x, Height(balloomReference) * p});
}

// Finds the content position that puts progress p at repositoryRatio of the view's height. With
// paddings 100 and 50, a reference of 2000, a view of 1000, a ratio of 0.4 and content of 2600, p
// 0.5 gives -(150 + 1000 - 400) = -750. At p 1 the sum is -1750, clamped to -1600; at p 0 it is
// 250, clamped to 0.
glm::vec2 WinStreakLayer::GetTargetPos(float p) const {
  const float x = contentRect ? contentRect->AnchoredPosition().x : 0;
  const float pad1 = repositoryReference1 ? repositoryReference1->GetPadding().bottom : 0;
  const float pad2 = repositoryReference2 ? repositoryReference2->GetPadding().bottom : 0;
  const float y = -(pad1 + pad2 + Height(balloomReference) * p - Height(viewRect) * repositoryRatio);
  // Within the scroll range, where the scroll view would take it anyway.
  const float range = std::max(0.0f, Height(contentRect) - Height(viewRect));
  return {x, std::clamp(y, -range, 0.0f)};
}

void WinStreakLayer::SlideContent(glm::vec2 to, float duration) {
  if (engine::Node* content = contentRect.Get())
    _enterAnimationTween =
        engine::MoveAnchored(*content, to, duration).SetEase(tween_to_bottom_curve).SetLink(*content);
}

// Without `animate` the content jumps to the target and the duration is ignored. With it, the
// content slides while a sound loops, and `ctlInteaction` also holds input off.
void WinStreakLayer::RepositionToProgress(glm::vec2 target, float duration, bool animate, bool ctlInteaction) {
  engine::Node* content = contentRect.Get();
  if (!content) return;
  if (!animate) {
    content->SetAnchoredPosition(target);
    return;
  }
  if (ctlInteaction) HoldInput(true);
  if (AudioScript* audio = Audio()) audio->playSound(kLoopSound, 1, true);
  SlideContent(target, duration);
  // Sound and hold end 0.3 seconds before the slide does: after 0.2 for a slide of 0.5, at once
  // for one of 0.3 or less.
  Invoke(std::max(duration - 0.3f, 0.0f), [this, ctlInteaction] {
    if (!GetNode().ActiveInHierarchy()) return;
    if (ctlInteaction) HoldInput(false);
    if (AudioScript* audio = Audio()) audio->stopSound(kLoopSound);
  });
}

void WinStreakLayer::UpdateParallaxScrolling() {
  // The heights are read below, so the layout has to be current first.
  CommonUtil::RefreshLayout(&GetNode());
  const float contentHeight = Height(contentRect);
  const float viewHeight = Height(viewRect);
  const float range = contentHeight - viewHeight;
  for (ParallaxScrolling* shot : {backviewShot.Get(), midviewShot.Get()}) {
    if (!shot) continue;
    const engine::Node& node = shot->GetNode();
    // The coefficient spreads the shot's overhang over the scroll range: a shot 1600 high after
    // scaling, in a view of 1000 with content of 3000, gets 600 / 2000 = 0.3.
    const float height = node.RectSize().y * node.LocalScale().y;
    // A column no taller than the view does not scroll: nothing to follow.
    shot->coefficient = range > 0 ? (height - viewHeight) / range : 0;
  }
}

// Chooses the entry in a fixed order: automatic popup, first visit, climb, and last a plain
// settling when there is no new progress. `fill` is the progress to end at.
void WinStreakLayer::PlayEnterAnimation() {
  if (!rewardEntity) return;
  const float fill = rewardEntity->GetProgress(false).first;
  const engine::Handle<WinStreakLayer> self(this);

  if (isAutoPopup()) {
    // Cleared at once, so that a later run of CoStart does not take this branch again.
    isAutoPopup() = false;
    rewardEntity->rewardInfo.isPupuped = true;
    rewardEntity->SaveRewardInfo();
    UpdateProgress(fill);
    RepositionToProgress(GetTargetPos(1), 0, false, false);
    _isAutoPopupAnimating = true;
    _autoPopupDelayTween.Kill();
    _autoPopupTipTween.Kill();
    // With the default times the top shows for 2 seconds, the slide takes 0.5 and the first box's
    // tip opens 0.1 later, at 2.6. Both calls are kept in members so that OnClickClose can kill
    // them.
    _autoPopupDelayTween =
        engine::DelayedCall(big_prize_showing_time, [self, fill] {
          WinStreakLayer* layer = self.Get();
          if (!layer || !layer->GetNode().ActiveInHierarchy()) return;
          layer->RepositionToProgress(layer->GetTargetPos(fill), layer->tween_to_bottom_duration, true, false);
          layer->_autoPopupTipTween = engine::DelayedCall(layer->tween_to_bottom_duration + 0.1f, [self] {
                                        WinStreakLayer* inner = self.Get();
                                        if (!inner) return;
                                        inner->_isAutoPopupAnimating = false;
                                        if (WinStreakLayerBox* first = inner->firstLayerBox.Get()) first->ShowTip(true);
                                      }).SetLink(*layer);
        }).SetLink(*this);
    return;
  }

  if (rewardEntity->IsFirstShow()) {
    UpdateProgress(fill);
    RepositionToProgress(GetTargetPos(1), 0, false, false);
    // Held while the big prize is shown; the matching release waits on the Context.
    HoldInput(true);
    AfterRealtime(big_prize_showing_time, [self, fill] {
      // All input comes back whether or not the ladder is still there; its
      // rules open only over it.
      WinStreakLayer* layer = self.Get();
      if (layer) layer->HoldInput(false);
      LayerManager::SetInteactionByEsy(true);
      if (!layer) return;
      WinStreakTipLayer::show_tutorial() = true;
      // The first visit is recorded only when the rules popup closes, so a visit that ends before
      // then still counts as the first next time.
      WinStreakTipLayer::OnCloseCallBack() = [self, fill] {
        if (WinStreakLayer* layer = self.Get()) layer->AfterFirstVisitTip(fill);
        // The captures are used before this line, since clearing the callback may destroy them.
        WinStreakTipLayer::OnCloseCallBack() = nullptr;
        WinStreakRewardEntity& streak = WinStreakRewardEntity::Instance();
        streak.SetFirstShow(1);
        streak.rewardInfo.isPupuped = true;
        streak.SaveRewardInfo();
        WinStreakTipLayer::show_tutorial() = false;
      };
      UIManager::Instance()->Show(Consts::Layer::WinStreakTipLayer);
    });
    return;
  }

  // This call gives the progress to climb from and the index of the step whose box changes on
  // arrival; an index outside the list changes no box.
  const auto [start, stepIndex] = rewardEntity->GetProgress(true);
  const glm::vec2 target = GetTargetPos(fill);
  if (start < fill) {
    RepositionToProgress(GetTargetPos(start), 0, false, false);
    RepositionToProgress(target, tween_to_target_duraion, true, false);
    if (stepIndex >= 0 && stepIndex < static_cast<int>(layerBoxs.size()))
      if (WinStreakLayerBox* box = layerBoxs[stepIndex].Get()) {
        // The box is reset for the length of the climb, and UpdateState gives it its real state
        // when the balloon arrives.
        box->SetBoxState(false, false);
        const engine::Handle<WinStreakLayerBox> boxHandle(box);
        AfterRealtime(tween_to_target_duraion, [boxHandle] {
          if (WinStreakLayerBox* b = boxHandle.Get()) b->UpdateState();
        });
      }
    _isNonFirstTimeAnimating = true;
    UpdateProgress(start);
    // The rail and the slide started above use different curves but the same duration, so they end
    // together.
    _enterAnimationTween = engine::TweenFromTo(start, fill, tween_to_target_duraion,
                                               [self](float p) {
                                                 if (WinStreakLayer* layer = self.Get()) layer->UpdateProgress(p);
                                               })
                               .SetEase(tween_to_target_curve)
                               .SetLink(*this);
    // The climb's end comes also when the ladder was closed meanwhile.
    AfterRealtime(tween_to_target_duraion, [self] {
      if (WinStreakLayer* layer = self.Get()) layer->_isNonFirstTimeAnimating = false;
      WinStreakRewardEntity::Instance().SaveRewardInfo();
      CheckBigPrize();
    });
    return;
  }

  RepositionToProgress(target, 0, false, false);
  UpdateProgress(fill);
  // The content eases 62 units past the target after a short wait, for example from -500 to -562.
  glm::vec2 settle{target.x, target.y - 62};
  if (settle.y > 0) settle = {0, -62};
  Invoke(0.3, [this, settle] {
    if (engine::Node* content = contentRect.Get())
      engine::MoveAnchored(*content, settle, 1).SetEase(tween_to_bottom_curve).SetLink(*content);
  });
  CheckBigPrize();
}

// The one slide that asks for input to be held: with the default 0.5 seconds, input is back after
// 0.2. The tip follows 0.1 seconds after the slide's end.
void WinStreakLayer::AfterFirstVisitTip(float fill) {
  RepositionToProgress(GetTargetPos(fill), tween_to_bottom_duration, true, true);
  const engine::Handle<WinStreakLayer> self(this);
  Invoke(tween_to_bottom_duration + 0.1f, [self] {
    if (WinStreakLayer* layer = self.Get())
      if (WinStreakLayerBox* first = layer->firstLayerBox.Get()) first->ShowTip(true);
  });
}

void WinStreakLayer::InitBoxs() {
  layerBoxs.clear();
  firstLayerBox = {};
  engine::Node* parent = streakLayerBoxParent.Get();
  if (!parent || !rewardEntity) return;
  // Goes from the last child to the first, so that removing one does not shift those still to be
  // visited.
  for (size_t i = parent->ChildCount(); i-- > 0;) engine::TheWorld().Destroy(parent->Child(i));
  const auto& steps = rewardEntity->steps;
  const float travel = Height(balloomReference);
  for (size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    engine::Node* prefab = last ? streakLayerBoxFinalPrefab.Get() : streakLayerBoxPrefab.Get();
    if (!prefab) continue;
    engine::Node* copy = engine::TheWorld().Instantiate(*prefab, parent);
    if (!copy) continue;
    copy->SetName(prefab->Name() + "_" + std::to_string(steps[i].id));
    copy->SetActive(true);
    // A step's box sits where the rail is full enough to reach it; the
    // boxes take turns on either side of the rail.
    const float y = travel * static_cast<float>(i + 1) / static_cast<float>(steps.size());
    // The x comes from the prefab: with 120 the boxes stand at 120, -120, 120 and so on, and the
    // last one in the middle at 0.
    const float x = last ? 0 : (i % 2 == 0 ? 1.0f : -1.0f) * copy->AnchoredPosition().x;
    copy->SetAnchoredPosition({x, y});
    WinStreakLayerBox* box = copy->Get<WinStreakLayerBox>();
    if (!box) continue;
    box->InitView(steps[i].id, rewardEntity);
    layerBoxs.emplace_back(box);
    if (i == 0) firstLayerBox = box;
  }
}

void WinStreakLayer::InitFinalReward() {
  // The steps are checked before GetFinalData is called, so an empty ladder never asks for its
  // last row.
  if (WinStreakLayerBox* box = finalStreakLayerBox.Get(); box && rewardEntity && !rewardEntity->steps.empty())
    box->InitView(rewardEntity->GetFinalData().id, rewardEntity);
}
