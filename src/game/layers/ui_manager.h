// The way screens and dialogs are opened: Show returns the layer when it is
// open already (no second one, no new parameter) and otherwise makes it.
// UIManager is not told when a layer closes: an entry whose object has gone
// counts as absent. It also hands the back key, once a frame, to the layer
// on top.
#pragma once

#include <any>
#include <initializer_list>
#include <map>

#include "engine/core/routine.h"
#include "engine/scene/node.h"
#include "game/foundation/consts.h"
#include "game/foundation/singleton.h"
#include "game/layers/layer_manager.h"

class UIManager : public SingletonMono<UIManager> {
  ENGINE_COMPONENT(UIManager)

 public:
  // The open layer, else a new one (recorded); null when it has no template.
  engine::Node* Show(Consts::Layer layer, bool isHighLayer = false);
  // The same, taking the layer's T component; a new layer gets parm through
  // RefreshWithParms when parm holds a value, an open one never does.
  template <class T>
  T* Show(Consts::Layer layer, const std::any& parm, bool isHighLayer = false);
  // Show after delaySeconds of scaled time, unless the layer is open by then.
  // A delay of 0 or less opens it within the call.
  engine::RoutineHandle ShowDelayed(Consts::Layer layer, float delaySeconds, bool isHighLayer = false);
  // A live object is recorded for the layer.
  bool IsOpened(Consts::Layer layer) const;

  // A scene switch: closes the layers named in `first`, in that order, then
  // every other open layer but the loading bar, top down. When any closed,
  // input switched off by a closed layer comes back on. Returns how many
  // layers it closed.
  int CloseLayersForSceneSwitch(std::initializer_list<Consts::Layer> first);
  // Closes one layer: its CloseWithDestory, or its object destroyed for a
  // layer without the base. Nothing for null.
  static void CloseLayer(engine::Node* layer);

 protected:
  bool DontDestroyOnLoadEnabled() const override { return true; }
  // The back key goes to the topmost open layer.
  void Update() override;

 private:
  engine::Node* Opened(Consts::Layer layer) const;
  engine::Routine CoShowDelayed(Consts::Layer layer, float delaySeconds, bool isHighLayer);

  std::map<Consts::Layer, engine::Handle<engine::Node>> _openedLayers;
};

template <class T>
T* UIManager::Show(Consts::Layer layer, const std::any& parm, bool isHighLayer) {
  if (engine::Node* open = Opened(layer)) return open->Get<T>();
  T* made = LayerManager::ShowLayerWithParms<T>(layer, parm, isHighLayer);
  if (made) _openedLayers[layer] = &made->GetNode();
  return made;
}
