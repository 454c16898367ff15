// The tip bubble of a reward: one item a kind (gold, hammer, bomb, light
// ball) with its count. It goes away when the player touches anywhere else.
#pragma once

#include "engine/scene/node.h"
#include "game/layers/widgets/ui_base_item.h"
#include "game/layers/widgets/ui_tip_touch_utils.h"

class CommonBoxTip : public UITipTouchUtils {
  ENGINE_COMPONENT(CommonBoxTip)

 public:
  engine::Handle<UIBaseItem> baseItemPrefab;  // one item, inactive
  engine::Handle<engine::Node> itemParent;    // the row the items go in
  bool autoDestroy = true;                    // destroyed when hidden
  bool isInit = false;                        // the items are made

  // One item per count above 0. A bubble that is kept (not autoDestroy)
  // and already filled stays as it is.
  void InitView(int gold, int hammer, int bomb, int lightBall);
  void OnHide() override;

 protected:
  // Takes the nearest UI ray-caster above it.
  void Awake() override;
};
