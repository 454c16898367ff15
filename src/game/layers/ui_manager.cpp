/*
 * Keeps one recorded node per layer id, closes layers for a scene switch and routes the back key.
 * Entries are not erased from the map: lookups go through Opened, which treats a dead node as
 * absent, and the next successful Show overwrites it. LayerManager makes the layers and supplies
 * the list of open ones, through which the scene switch also reaches layers this map has no record
 * of.
 */
#include "game/layers/ui_manager.h"

#include <algorithm>
#include <vector>

#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/layers/base_layer.h"

engine::Node* UIManager::Opened(Consts::Layer layer) const {
  auto it = _openedLayers.find(layer);
  if (it == _openedLayers.end()) return nullptr;
  engine::Node* node = it->second.Get();
  // A node marked for destruction can still be reached through its handle. Counting it as closed
  // lets Show make a fresh layer at once.
  return node && !node->IsDestroying() ? node : nullptr;
}

bool UIManager::IsOpened(Consts::Layer layer) const { return Opened(layer) != nullptr; }

engine::Node* UIManager::Show(Consts::Layer layer, bool isHighLayer) {
  if (engine::Node* open = Opened(layer)) return open;
  engine::Node* made = LayerManager::ShowLayer(layer, isHighLayer);
  // A failed show is not recorded, so a later call tries again.
  if (made) _openedLayers[layer] = made;
  return made;
}

engine::Routine UIManager::CoShowDelayed(Consts::Layer layer, float delaySeconds, bool isHighLayer) {
  if (delaySeconds > 0) co_await engine::WaitSeconds(delaySeconds);
  if (!IsOpened(layer)) Show(layer, isHighLayer);
}

engine::RoutineHandle UIManager::ShowDelayed(Consts::Layer layer, float delaySeconds, bool isHighLayer) {
  return StartRoutine(CoShowDelayed(layer, delaySeconds, isHighLayer));
}

void UIManager::CloseLayer(engine::Node* layer) {
  if (!layer || layer->IsDestroying()) return;
  if (LayerComponent* component = layer->Get<LayerComponent>()) {
    component->CloseWithDestory();
  } else {
    engine::TheWorld().Destroy(layer);
  }
}

int UIManager::CloseLayersForSceneSwitch(std::initializer_list<Consts::Layer> first) {
  int closed = 0;
  auto close = [&closed](engine::Node* layer) {
    // Skipping a layer whose destruction has begun keeps it from being closed and counted again
    // when a later pass meets it.
    if (!layer || layer->IsDestroying()) return;
    CloseLayer(layer);
    ++closed;
  };
  for (Consts::Layer id : first) {
    // The recorded layer goes first, then other open layers with the same id, such as one opened
    // directly through LayerManager.
    close(Opened(id));
    for (engine::Node* layer : LayerManager::OpenLayers(true))
      if (LayerManager::LayerIdOf(*layer) == id) close(layer);
  }
  // The dialogs still open would be stranded over the new scene. The
  // loading bar stays: it leads into the scene being loaded.
  std::vector<engine::Node*> rest = LayerManager::OpenLayers(true);
  // This walks a separate vector, so closing a layer can't disturb the iteration. It runs from the
  // back so that upper layers close before those beneath them.
  for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
    // Either the id or the node's name is enough to recognise the loading bar.
    const bool loadingBar = LayerManager::LayerIdOf(**it) == Consts::Layer::GameLoadLayer ||
                            (*it)->Name() == Consts::LayerName(Consts::Layer::GameLoadLayer);
    if (!loadingBar) close(*it);
  }
  // When nothing was closed, input that is switched off stays off.
  if (closed > 0) {
    if (!LayerManager::IsEventSystemAble()) LayerManager::SetInteactionByEsy(true);
    if (!LayerManager::IsGraphicRaycasterAble()) LayerManager::SetInteactionByRay(true);
  }
  return closed;
}

void UIManager::Update() {
  engine::Input& input = engine::TheInput();
  // ConsumeBack is asked only in a frame where the key went down; when it returns false the press
  // is ignored here.
  if (!input.KeyDown(engine::Key::Back) || !input.ConsumeBack()) return;
  // Only the layer on top hears it; one that has no use for it swallows it.
  const engine::Handle<engine::Node> top = LayerManager::TopmostLayer();
  if (!top) return;
  engine::ExecuteOn<IBackKeyHandler>(top, [](IBackKeyHandler& handler) { handler.OnBackKey(); });
}
