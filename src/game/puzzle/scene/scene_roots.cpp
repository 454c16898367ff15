/*
 * Creates, copies or detaches nodes as scene roots by briefly making the related node's scene the
 * active one. InScene does the switch for all three functions and puts the previous scene back
 * afterwards.
 */
#include "game/puzzle/scene/scene_roots.h"

#include "engine/scene/world.h"

namespace {

// Runs `fn` with `scene` as the active one, so new roots land in it.
template <class Fn>
void InScene(engine::Scene* scene, Fn&& fn) {
  engine::World& world = engine::TheWorld();
  engine::Scene& previous = world.ActiveScene();
  // A null scene leaves the active one in place, so the new root lands there.
  if (scene) world.SetActiveScene(*scene);
  fn();
  world.SetActiveScene(previous);
}

}  // namespace

engine::Node& CreateRootNear(const engine::Node& near, std::string name) {
  engine::Node* made = nullptr;
  InScene(near.GetScene(), [&] { made = &engine::TheWorld().CreateNode(std::move(name)); });
  return *made;
}

engine::Node* CopyToRootNear(const engine::Node& original) {
  engine::Node* made = nullptr;
  InScene(original.GetScene(), [&] { made = engine::TheWorld().Instantiate(original, nullptr, false); });
  return made;
}

void DetachToSceneRoot(engine::Node& node) {
  // A node without a parent is already a root, so no scene switch is needed.
  if (!node.Parent()) return;
  InScene(node.GetScene(), [&] { node.SetParent(nullptr, true); });
}
