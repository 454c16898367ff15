/*
 * Ties one box's look and its presses to the reward entity. InitView stores the step id and the
 * entity, UpdateState asks the entity what can be claimed or has been, and SetBoxState turns the
 * answer into visible nodes and the wobble. A press asks the same questions again and ends in a
 * tip, in nothing, or in a bounce followed by the claim layer. A claim announced for this id runs
 * InitView again, so the box also follows claims made elsewhere.
 */
#include "game/screens/winstreak/win_streak_layer_box.h"

#include "engine/motion/node_tweens.h"
#include "engine/scene/world.h"
#include "game/layers/audio_script.h"
#include "game/screens/winstreak/common_box_tip.h"
#include "game/screens/winstreak/win_streak_box_reward_layer.h"
#include "game/screens/winstreak/win_streak_layer.h"

namespace {

// Moves `node` back inside `frame`: a box near the screen's top edge would
// lift its tip past it.
void KeepInside(engine::Node& node, const engine::Node& frame) {
  // Corner 0 gives the left and bottom edges, 1 the top and 2 the right. A top at 1010 under a
  // frame top of 1000 gives shift.y = -10. Each axis gets one correction, left before right and
  // top before bottom, so a node crossing both edges lines up with the left or the top one.
  glm::vec3 n[4], f[4];
  node.WorldCorners(n);
  frame.WorldCorners(f);
  glm::vec3 shift{0};
  if (n[0].x < f[0].x) shift.x = f[0].x - n[0].x;
  else if (n[2].x > f[2].x) shift.x = f[2].x - n[2].x;
  if (n[1].y > f[1].y) shift.y = f[1].y - n[1].y;
  else if (n[0].y < f[0].y) shift.y = f[0].y - n[0].y;
  node.SetPosition(node.Position() + shift);
}

void ButtonSound() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
}

}  // namespace

void WinStreakBoxAni::OnEnable() {
  // One rock lasts 0.1 + 0.2 + 0.1 = 0.4 seconds, so at an interval of 1.4 the box rests for about
  // a second before the next.
  InvokeRepeating(0.2, 1.4, [this] {
    engine::Node& node = GetNode();
    engine::KillTweensOf(node);
    engine::NewSequence()
        .Append(engine::RotateLocal(node, {0, 0, 8}, 0.1f))
        .Append(engine::RotateLocal(node, {0, 0, -8}, 0.2f))
        .Append(engine::RotateLocal(node, {0, 0, 0}, 0.1f))
        .SetLink(node)
        .SetTarget(node.Id());
  });
}

void WinStreakBoxAni::OnDisable() {
  // The repeats stop first so that none can start a new rock after the kill; the angles are reset
  // because a rock cut short would leave the box tilted.
  CancelInvokes();
  engine::KillTweensOf(GetNode());
  GetNode().SetLocalEulerAngles({0, 0, 0});
}

void WinStreakLayerBox::Awake() {
  if (!box_ani) box_ani = GetNode().GetInChildren<WinStreakBoxAni>(true);
  if (engine::Button* b = buttonBox.Get()) b->onClick.AddListener(Id(), [this] { OnBoxClick(); });
  if (engine::Button* b = buttonClaim.Get()) b->onClick.AddListener(Id(), [this] { OnClaimClick(); });
  // The lambda holds a raw this, so the subscription id is kept for OnDestroy to drop. An id of -1
  // is a box that InitView hasn't filled yet, and it ignores the announcement.
  claimed_ = WinStreakRewardEntity::OnClaimRewards().Subscribe(Id(), [this](int claimedId) {
    if (claimedId == id && claimedId != -1) InitView(id, rewardEntity);
  });
}

void WinStreakLayerBox::OnDestroy() { WinStreakRewardEntity::OnClaimRewards().Unsubscribe(claimed_); }

void WinStreakLayerBox::InitView(int stepId, WinStreakRewardEntity* entity) {
  if (!entity) return;
  id = stepId;
  rewardEntity = entity;
  UpdateState();
}

void WinStreakLayerBox::UpdateState() {
  if (!rewardEntity) return;
  const bool claimed = rewardEntity->rewardInfo.IsClaimed(id);
  SetBoxState(rewardEntity->IsCanClaim(id), claimed);
}

void WinStreakLayerBox::SetBoxState(bool isAbleClaimed, bool claimed) {
  // The closed node stays on under the open one while a claim is pending. (true, false) shows both
  // and wobbles, (false, false) shows the closed box alone, and claimed shows only the tick.
  const bool pending = isAbleClaimed && !claimed;
  if (engine::Node* n = unableClaimedNode.Get()) n->SetActive(!claimed);
  if (engine::Node* n = ableClaimedNode.Get()) n->SetActive(pending);
  if (engine::Node* n = claimedNode.Get()) n->SetActive(claimed);
  if (WinStreakBoxAni* ani = box_ani.Get()) ani->SetEnabled(pending);
}

void WinStreakLayerBox::OnBoxClick() {
  ButtonSound();
  if (!rewardEntity || WinStreakBoxRewardLayer::Exist()) return;
  if (!rewardEntity->IsCanClaim(id)) {
    ShowTip(false);
    return;
  }
  if (rewardEntity->rewardInfo.IsClaimed(id)) return;
  // The callback runs about 0.2 seconds later, after the bounce, when the box may be gone; a
  // handle can tell, a raw pointer couldn't.
  const engine::Handle<WinStreakLayerBox> self(this);
  DoClickAni([self] {
    WinStreakLayerBox* box = self.Get();
    if (!box) return;
    box->SetBoxState(true, true);
    WinStreakLayer::ShowClaimRewardLayer(box->id);
  });
}

void WinStreakLayerBox::OnClaimClick() {
  ButtonSound();
  ClaimRewerds();
}

void WinStreakLayerBox::ClaimRewerds() {
  ButtonSound();
  WinStreakLayer::ShowClaimRewardLayer(id);
}

void WinStreakLayerBox::DoClickAni(std::function<void()> callback) {
  if (!do_click_ani) return;
  // The bounce goes to the wobbling node's parent, away from the node whose tweens WinStreakBoxAni
  // kills on every cycle.
  engine::Node* target = box_ani && box_ani->GetNode().Parent() ? box_ani->GetNode().Parent() : &GetNode();
  engine::NewSequence()
      .Append(engine::Scale(*target, 1.2f, 0.1f))
      .Append(engine::Scale(*target, 1.0f, 0.1f))
      .SetLink(*target)
      .OnComplete([callback] {
        if (callback) callback();
      });
}

void WinStreakLayerBox::DoTipAni(engine::Node& transform) {
  // The scale has to be read before it is zeroed. With s = 0.5 the tip grows to 0.55 in 0.15
  // seconds and settles at 0.5 in 0.05.
  const float s = transform.LocalScale().x;
  transform.SetLocalScale(0);
  engine::NewSequence()
      .Append(engine::Scale(transform, 1.1f * s, 0.3f * s))
      .Append(engine::Scale(transform, s, 0.1f * s))
      .SetLink(transform);
}

void WinStreakLayerBox::ShowTip(bool showAni) {
  engine::Node* prefab = layerBoxTipPrefab.Get();
  engine::Node* anchor = tipAnchor.Get();
  if (!prefab || !anchor || !rewardEntity) return;
  engine::Node* tip = engine::TheWorld().Instantiate(*prefab, anchor);
  if (!tip) return;
  tip->SetActive(true);
  WinStreakLayer* ladder = WinStreakLayer::Instance();
  if (ladder) tip->SetParent(&ladder->GetNode(), true);
  tip->SetPosition(anchor->Position());
  const float s = anchor->LocalScale().x;
  tip->SetLocalScale(s);
  // This has to come before DoTipAni, which sets the scale to 0 and would leave no real corners to
  // measure.
  if (ladder) KeepInside(*tip, ladder->GetNode());
  if (const WinStreakRewardData* row = rewardEntity->GetData(id))
    if (auto* bubble = tip->Get<CommonBoxTip>())
      bubble->InitView(row->GetGoldReward(), row->GetHammerReward(), row->GetBombReward(), row->GetLightBallReward());
  DoTipAni(*tip);
  // With s = 1 the tip settles at 0.4 seconds, starts to shrink at 2.4 and is down to nothing at
  // 2.7.
  if (showAni) engine::Scale(*tip, 0, 0.3f).SetDelay(0.4f * s + 2).SetLink(*tip);
  else DoClickAni({});
}
