// Layers: every screen and dialog is made from the template
// "Prefabs/Layers/" + its id's name, under one of the start scene's three
// canvases. LayerManager makes them, plays the standard open and close
// animations of a dialog's panel and holds the two input switches.
// UIManager (ui_manager.h) is the usual way in: it returns a layer that is
// already open instead of making a second one.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "game/foundation/consts.h"

// The start scene's canvases, as LaunchScript holds them.
struct LayerCanvases {
  engine::Canvas* canvas = nullptr;            // the normal one; its ray-caster is the one switched
  engine::Node* canvas_top = nullptr;          // high layers and the toasts
  engine::Node* canvas_screenWidth = nullptr;  // the layers of ScreenWidthLayers
};

namespace LayerManager {

inline constexpr std::string_view LayerFolder = "Prefabs/Layers/";

// RankEntranceLayer, RankGuideLayer, RankMainLayer, WinStreakBoxRewardLayer
// and UserHeadLayer, laid out on the screen-width canvas.
bool IsScreenWidthLayer(Consts::Layer layer);

// Where the canvases come from: LaunchScript plugs itself in when it is
// made. The source answers none while there is no LaunchScript.
void SetCanvasSource(std::function<std::optional<LayerCanvases>()> source);
std::optional<LayerCanvases> Canvases();

// Makes the layer without asking whether one is open: null, with the error
// "错误面板：…", when it has no template. The object takes the id's name.
engine::Node* ShowLayer(Consts::Layer layer, bool isHighLayer);
// The same, then RefreshWithParms(parm) on its T when parm holds a value,
// after its creation and enable hooks and before it starts.
template <class T>
T* ShowLayerWithParms(Consts::Layer layer, const std::any& parm, bool isHighLayer);

// The parent a layer goes under; null (the scene root) without LaunchScript.
engine::Node* GetLayerParent(Consts::Layer layer, bool isHighLayer);

// The open animation of a dialog's panel: scale 0.65 → 1.03 in 0.15 s → 1 in
// 0.1 s, with pointer input on the normal canvas off meanwhile. It comes
// back on when the animation ends, or is killed because the panel went. No
// panel: the callback runs at once and input is left alone.
void LayerShowAni(engine::Node* aniTrans, std::function<void()> callback = {});
// The close animation: scale to 0.7 in 0.13 s (InCubic), then the callback.
void LayerCloseAni(engine::Node* aniTrans, std::function<void()> callback = {});

// All UI input, every canvas (the event system).
void SetInteactionByEsy(bool value);
// Pointer input on the normal canvas only (its ray-caster).
void SetInteactionByRay(bool value);
// Both switches on, as last set.
bool IsCanUIInteaction();
bool IsEventSystemAble();
bool IsGraphicRaycasterAble();

// Open layers: the children of the root canvases made here (or carrying a
// layer component), neither destroyed nor closing, and active unless asked
// otherwise. Bottom first: canvases in draw order, children in order.
std::vector<engine::Node*> OpenLayers(bool includeInactive = false);
// The active layer drawn over every other, or null.
engine::Node* TopmostLayer();
// The id a layer was made for; none for one made otherwise.
std::optional<Consts::Layer> LayerIdOf(const engine::Node& layer);
// Whether a layer made for `layer` is open and active.
bool IsLayerOpen(Consts::Layer layer);

// The automatic pop-ups over a main menu, defined with the screens (flow/).
// At the end of each main menu's set-up: the rating prompt, else the
// win-streak ladder, else the spin wheel (once a local day); the first that
// opens ends the check.
void CheckMainLayerPopup();
// Whether the win-streak ladder is due; when it is, the menu opens it after
// its entry animation plus delayTime seconds. False without a menu.
bool CheckActivityPopup(float delayTime);
// The win-streak rewards left unclaimed once its event is over, shown over
// the menu after delayTime seconds. Nothing without a menu.
void CheckUnClaimRewardPopup(float delayTime);
// Whether the levels won reach the spin wheel's current target.
bool CheckSpinWheel();

// Internal: the first two steps of both Show forms: logs the opening, makes
// the object from its template under its canvas, and logs "错误面板：…"
// when there is no template.
engine::Node* MakeLayer(Consts::Layer layer, bool isHighLayer);
// Internal: the object from its template under its canvas; null, with the
// error "错误面板：…", when there is no template.
engine::Node* InstantiateLayer(Consts::Layer layer, bool isHighLayer);
// Internal: the id of the layer whose template is being built right now,
// for the layer components' creation hooks.
std::optional<Consts::Layer> LayerBeingMade();
void NoteLayer(Consts::Layer layer, engine::Node& node);

}  // namespace LayerManager

template <class T>
T* LayerManager::ShowLayerWithParms(Consts::Layer layer, const std::any& parm, bool isHighLayer) {
  engine::Node* node = MakeLayer(layer, isHighLayer);
  if (!node) return nullptr;
  T* component = node->Get<T>();
  if (parm.has_value() && component) component->RefreshWithParms(parm);
  return component;
}
