/*
 * Fills a reward bubble with one item per positive count and takes it down again when hidden,
 * destroying the node only if autoDestroy is set.
 */
#include "game/screens/winstreak/common_box_tip.h"

#include "engine/scene/world.h"
#include "engine/ui/raycaster.h"
#include "game/foundation/common_util.h"

void CommonBoxTip::Awake() {
  if (auto* raycaster = GetNode().GetInParent<engine::GraphicRaycaster>()) SetGraphicRaycaster(raycaster);
}

void CommonBoxTip::InitView(int gold, int hammer, int bomb, int lightBall) {
  if (!autoDestroy && isInit) return;
  UIBaseItem* prefab = baseItemPrefab.Get();
  engine::Node* parent = itemParent.Get();
  if (!prefab || !parent) return;
  // The order must match the ItemType values, as the index is cast to one: counts 0, 3, 0, 1 make
  // type 1 with 3 and type 3 with 1.
  const int counts[] = {gold, hammer, bomb, lightBall};
  for (int type = 0; type < 4; ++type) {
    if (counts[type] <= 0) continue;
    engine::Node* item = engine::TheWorld().Instantiate(prefab->GetNode(), parent);
    if (!item) continue;
    item->SetActive(true);
    item->SetLocalScale(1);
    if (auto* view = item->Get<UIBaseItem>()) view->InitView(static_cast<ItemType>(type), counts[type]);
  }
  CommonUtil::RefreshLayout(parent);
  isInit = true;
}

void CommonBoxTip::OnHide() {
  if (autoDestroy) engine::TheWorld().Destroy(&GetNode());
}
