/*
 * Closes a tip on a press or held touch: Update casts the pointer position into the UI and calls
 * the overridable OnHide unless the tip's own node is hit.
 */
#include "game/layers/widgets/ui_tip_touch_utils.h"

#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "game/layers/layer_manager.h"

void UITipTouchUtils::SetGraphicRaycaster(engine::GraphicRaycaster* raycaster) {
  graphicRaycaster = raycaster;
  raycastResults.reserve(16);
}

void UITipTouchUtils::Update() {
  engine::GraphicRaycaster* raycaster = graphicRaycaster.Get();
  if (!raycaster || !LayerManager::IsCanUIInteaction()) return;
  const engine::Input& input = engine::TheInput();
  if (!input.PointerDown() && input.TouchCount() == 0) return;
  raycastResults.clear();
  raycaster->Raycast(input.PointerPosition(), raycastResults);
  // An empty hit list falls through as well, so touching outside all UI hides the tip.
  for (const engine::RaycastResult& hit : raycastResults)
    if (hit.node.Get() == &GetNode()) return;
  OnHide();
}

void UITipTouchUtils::OnHide() { GetNode().SetActive(false); }
