// One step's box on the ladder. Unreached it shows the closed box and, when
// pressed, a tip bubble with the step's reward; reached it wobbles and
// opens the box popup; claimed it shows the tick and ignores presses.
// Presses are ignored while a box popup is open.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/progress/win_streak.h"

// The wobble of a box that can be opened: runs while enabled.
class WinStreakBoxAni : public engine::Component {
  ENGINE_COMPONENT(WinStreakBoxAni)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class WinStreakLayerBox : public engine::Component {
  ENGINE_COMPONENT(WinStreakLayerBox)

 public:
  engine::Handle<engine::Node> unableClaimedNode, ableClaimedNode, claimedNode;
  engine::Handle<engine::Button> buttonBox, buttonClaim;
  engine::Handle<engine::Node> tipAnchor;
  engine::Handle<engine::Node> layerBoxTipPrefab;  // a CommonBoxTip, inactive
  bool do_click_ani = true;
  int id = -1;
  WinStreakRewardEntity* rewardEntity = nullptr;
  engine::Handle<WinStreakBoxAni> box_ani;

  // Ignored without an entity.
  void InitView(int id, WinStreakRewardEntity* rewardEntity);
  void UpdateState();
  void SetBoxState(bool isAbleClaimed, bool claimed);
  void OnBoxClick();
  void OnClaimClick();
  void ClaimRewerds();
  void ShowTip(bool showAni);
  void ShowTipWithAni() { ShowTip(true); }
  // The bounce, then the callback; nothing at all with do_click_ani off.
  void DoClickAni(std::function<void()> callback);
  // Pops the tip from nothing up past its scale and back (its scale s sets
  // the pace: 0.3·s and 0.1·s seconds).
  static void DoTipAni(engine::Node& transform);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SubscriptionId claimed_ = 0;
};
