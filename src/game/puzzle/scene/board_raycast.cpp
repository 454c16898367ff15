/*
 * Links the screen and the board in both directions through one ray test, Pick. Update turns a new
 * press into a cell by way of CellAt and passes it to the level controller. VisiblePointOfCell
 * goes the other way: it projects sample points of a cell to the screen and keeps the first one
 * that Pick maps back to that same cell.
 */
#include "game/puzzle/scene/board_raycast.h"

#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/physics.h"
#include "engine/ui/event_system.h"
#include "game/layers/layer_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/pile_collider.h"

namespace {

BlockBaseScript* Pick(const engine::Camera& camera, glm::vec2 screen, float maxDistance, uint32_t mask) {
  const engine::Ray ray = camera.ScreenPointToRay(screen);
  const std::optional<engine::RaycastHit> hit = engine::ThePhysics().Raycast(ray, maxDistance, mask);
  if (!hit) return nullptr;
  // The collider may sit on a child of the cell, so the script is looked for upwards from the node
  // that was hit. A hit on something that belongs to no cell gives null.
  return hit->collider->GetNode().GetInParent<BlockBaseScript>();
}

}  // namespace

bool BoardRaycast::IsPointerOverUI() {
  return engine::EventSystem::Current() != nullptr && engine::IsPointerOverGameObject();
}

void BoardRaycast::Awake() {
  if (!cam) cam = engine::Camera::Main();
}

BlockBaseScript* BoardRaycast::CellAt(glm::vec2 screen) const {
  const engine::Camera* camera = cam.Get();
  return camera ? Pick(*camera, screen, maxDistance, hitMask) : nullptr;
}

void BoardRaycast::Update() {
  if (!cam || !GameManager::Exists()) return;
  GameManager* manager = GameManager::Instance();
  if (manager->IsBusy()) return;
  const engine::Input& input = engine::TheInput();
  if (!input.PointerDown()) return;
  // A dialog that is opening has its canvas's ray-caster off: the board must
  // not take the tap meant for it.
  if (!LayerManager::IsCanUIInteaction() || IsPointerOverUI()) return;
  if (BlockBaseScript* cell = CellAt(input.PointerPosition())) manager->OnClickBlock(cell);
}

std::optional<glm::vec2> VisiblePointOfCell(const BlockBaseScript& cell, const engine::Camera& camera,
                                            uint32_t hitMask) {
  const engine::Node& node = cell.GetNode();
  const auto* collider = node.Get<PileCollider>();
  // Without a PileCollider both heights are 0, and the samples stay within 0.01 of the node's own
  // height.
  const float top = collider ? collider->Top() : 0.0f;
  const float bottom = collider ? collider->bottom : 0.0f;
  // The top face's centre first, then lower down the pile's front.
  for (float f : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
    for (glm::vec3 offset : {glm::vec3(0), glm::vec3(0, 0, -0.2f), glm::vec3(0.15f, 0, 0), glm::vec3(-0.15f, 0, 0)}) {
      // With bottom 0 and top 0.41 the heights tried are 0.4, 0.3, 0.2, 0.1 and 0.
      const glm::vec3 local = offset + glm::vec3(0, bottom + (top - 0.01f - bottom) * f, 0);
      const glm::vec3 screen = camera.WorldToScreenPoint(node.TransformPoint(local));
      if (Pick(camera, glm::vec2(screen), 1e9f, hitMask) == &cell) return glm::vec2(screen);
    }
  }
  return std::nullopt;
}
