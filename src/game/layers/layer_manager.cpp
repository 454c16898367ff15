/*
 * Makes layers from their templates, remembers which id each node was made for, and switches UI
 * input on and off. MakeLayer goes through InstantiateLayer, which picks the parent canvas, builds
 * the node and records it with NoteLayer; the queries about open layers read that record. All
 * state sits in one service of the current engine context. The canvas source has to be set before
 * a parent canvas or the normal canvas's ray-caster can be found.
 */
#include "game/layers/layer_manager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/motion/node_tweens.h"
#include "engine/motion/tween.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/object_pool.h"
#include "game/layers/base_layer.h"

namespace {

struct MadeLayer {
  Consts::Layer id;
  engine::Handle<engine::Node> node;
};

// What would be class-wide state: the flags, the cached input components,
// the canvas source and the layers made so far.
struct LayerManagerState {
  bool isEventSystemAble = true;
  bool isGraphicRaycasterAble = true;
  engine::Handle<engine::EventSystem> _eventSystem;
  engine::Handle<engine::GraphicRaycaster> _graphicRaycaster;
  std::function<std::optional<LayerCanvases>()> canvasSource;
  std::vector<MadeLayer> made;
  // Used as a stack, innermost layer last.
  std::vector<Consts::Layer> beingMade;  // a template may open a layer while it is built
};

LayerManagerState& State() { return engine::Context::Current().Service<LayerManagerState>(); }

// A node on its way out counts as gone although its handle still resolves.
bool Gone(const engine::Node* node) { return !node || node->IsDestroying(); }

// Drops the entries whose layers have gone.
void Prune(LayerManagerState& state) {
  std::erase_if(state.made, [](const MadeLayer& m) { return Gone(m.node.Get()); });
}

bool IsLayerNode(const engine::Node& node) {
  // A layer component or back-key handler is enough, so layers not recorded in `made` are found
  // too.
  if (node.Get<LayerComponent>() || node.Get<IBackKeyHandler>()) return true;
  for (const MadeLayer& m : State().made)
    if (m.node.Get() == &node) return true;
  return false;
}

}  // namespace

namespace LayerManager {

bool IsScreenWidthLayer(Consts::Layer layer) {
  using L = Consts::Layer;
  return layer == L::RankEntranceLayer || layer == L::RankGuideLayer || layer == L::RankMainLayer ||
         layer == L::WinStreakBoxRewardLayer || layer == L::UserHeadLayer;
}

void SetCanvasSource(std::function<std::optional<LayerCanvases>()> source) {
  LayerManagerState& state = State();
  state.canvasSource = std::move(source);
  // The cached ray-caster may belong to the old source's canvas; dropping it makes
  // SetInteactionByRay look it up again.
  state._graphicRaycaster.Reset();
}

std::optional<LayerCanvases> Canvases() {
  LayerManagerState& state = State();
  return state.canvasSource ? state.canvasSource() : std::nullopt;
}

engine::Node* GetLayerParent(Consts::Layer layer, bool isHighLayer) {
  std::optional<LayerCanvases> canvases = Canvases();
  if (!canvases) {
    engine::LogError("LaunchScript.Instance is null, LayerManager.GetLayerParent failed.");
    return nullptr;
  }
  // Tested first, so a screen-width layer ignores isHighLayer.
  if (IsScreenWidthLayer(layer)) return canvases->canvas_screenWidth;
  if (isHighLayer) return canvases->canvas_top;
  return canvases->canvas ? &canvases->canvas->GetNode() : nullptr;
}

engine::Node* InstantiateLayer(Consts::Layer layer, bool isHighLayer) {
  const std::string name(Consts::LayerName(layer));
  std::optional<Prefab> prefab = ObjectPool::GetPrefab(Consts::LayerTemplatePath(layer));
  if (!prefab) {
    engine::LogError("错误面板：" + name);
    return nullptr;
  }
  engine::Node* parent = GetLayerParent(layer, isHighLayer);
  LayerManagerState& state = State();
  // Pushed before Instantiate so that code run during the build can read the id from
  // LayerBeingMade. If layer A opens B while being built, the stack is A, B and the answer is B;
  // once B is popped it is A again.
  state.beingMade.push_back(layer);
  engine::Node* node = prefab->Instantiate(parent);
  State().beingMade.pop_back();
  if (node) NoteLayer(layer, *node);
  return node;
}

engine::Node* MakeLayer(Consts::Layer layer, bool isHighLayer) {
  const std::string name(Consts::LayerName(layer));
  engine::LogInfo("----LayerManager.ShowLayer------" + name);
  engine::Node* node = InstantiateLayer(layer, isHighLayer);
  if (!node) engine::LogError("错误面板：" + name);
  return node;
}

engine::Node* ShowLayer(Consts::Layer layer, bool isHighLayer) {
  engine::Node* node = MakeLayer(layer, isHighLayer);
  if (node) node->SetName(std::string(Consts::LayerName(layer)));
  return node;
}

std::optional<Consts::Layer> LayerBeingMade() {
  // FindService only looks, so asking does not need the state to exist; without it no layer is
  // being made.
  auto* state = engine::Context::Current().FindService<LayerManagerState>();
  if (!state || state->beingMade.empty()) return std::nullopt;
  return state->beingMade.back();
}

// Safe to call again for the same node: the first id recorded stays. Entries of gone layers are
// dropped here, so the list does not grow with every layer opened.
void NoteLayer(Consts::Layer layer, engine::Node& node) {
  LayerManagerState& state = State();
  Prune(state);
  for (const MadeLayer& m : state.made)
    if (m.node.Get() == &node) return;
  state.made.push_back({layer, &node});
}

void LayerShowAni(engine::Node* aniTrans, std::function<void()> callback) {
  if (!aniTrans) {
    if (callback) callback();
    return;
  }
  // Input goes off before the panel shrinks to its starting scale, and every way the sequence ends
  // has to turn it back on.
  SetInteactionByRay(false);
  aniTrans->SetLocalScale(0.65f);
  // Shared by the two handlers below, so that OnKill can tell a finished run from one cut short.
  auto completed = std::make_shared<bool>(false);
  engine::NewSequence()
      .Append(engine::Scale(*aniTrans, 1.03f, 0.15f))
      .Append(engine::Scale(*aniTrans, 1.0f, 0.1f))
      .SetLink(*aniTrans)
      .OnComplete([completed, callback = std::move(callback)] {
        *completed = true;
        // Input returns before the callback runs, so a callback that turns it off again has the
        // last word.
        SetInteactionByRay(true);
        if (callback) callback();
      })
      // Killed before its end (the panel was destroyed): input comes back.
      .OnKill([completed] {
        // After a normal end this does nothing; otherwise it could undo a switch the callback
        // made.
        if (!*completed) SetInteactionByRay(true);
      });
}

// Unlike LayerShowAni this leaves input alone and does not hide or destroy the panel; that is up
// to the callback.
void LayerCloseAni(engine::Node* aniTrans, std::function<void()> callback) {
  if (!aniTrans) {
    if (callback) callback();
    return;
  }
  engine::Tween tween = engine::Scale(*aniTrans, 0.7f, 0.13f).SetEase(engine::Ease::InCubic);
  if (callback) tween.OnComplete(std::move(callback));
}

void SetInteactionByEsy(bool value) {
  LayerManagerState& state = State();
  // Looked up again only when the cached handle is empty, first as the current event system, then
  // by searching the world.
  if (!state._eventSystem) {
    engine::EventSystem* found = engine::EventSystem::Current();
    if (!found) found = engine::TheWorld().FindObjectOfType<engine::EventSystem>(true);
    state._eventSystem = found;
  }
  if (engine::EventSystem* system = state._eventSystem.Get()) {
    system->SetEnabled(value);
    // The flag follows the switch only when there is a system to switch; otherwise it keeps its
    // last value.
    state.isEventSystemAble = value;
  }
}

void SetInteactionByRay(bool value) {
  LayerManagerState& state = State();
  // Stays empty while there is no normal canvas; the call then changes neither input nor flag, and
  // the next call looks again.
  if (!state._graphicRaycaster)
    if (std::optional<LayerCanvases> canvases = Canvases(); canvases && canvases->canvas)
      state._graphicRaycaster = canvases->canvas->GetNode().Get<engine::GraphicRaycaster>();
  if (engine::GraphicRaycaster* raycaster = state._graphicRaycaster.Get()) {
    raycaster->SetEnabled(value);
    state.isGraphicRaycasterAble = value;
  }
}

bool IsEventSystemAble() { return State().isEventSystemAble; }
bool IsGraphicRaycasterAble() { return State().isGraphicRaycasterAble; }
bool IsCanUIInteaction() { return IsEventSystemAble() && IsGraphicRaycasterAble(); }

std::vector<engine::Node*> OpenLayers(bool includeInactive) {
  std::vector<engine::Node*> out;
  engine::UiSystem* ui = engine::FindUi();
  if (!ui) return out;
  for (engine::Canvas* canvas : ui->Canvases()) {
    // Only direct children of root canvases are considered, so a layer nested deeper is not
    // listed.
    if (!canvas->IsRootCanvas()) continue;
    const engine::Node& root = canvas->GetNode();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      engine::Node* child = root.Child(i);
      if (!Gone(child) && (includeInactive || child->ActiveInHierarchy()) && IsLayerNode(*child)) out.push_back(child);
    }
  }
  return out;
}

engine::Node* TopmostLayer() {
  std::vector<engine::Node*> open = OpenLayers();
  // OpenLayers lists bottom first, so the last entry is the one on top.
  return open.empty() ? nullptr : open.back();
}

std::optional<Consts::Layer> LayerIdOf(const engine::Node& layer) {
  for (const MadeLayer& m : State().made)
    if (m.node.Get() == &layer) return m.id;
  return std::nullopt;
}

bool IsLayerOpen(Consts::Layer layer) {
  auto* state = engine::Context::Current().FindService<LayerManagerState>();
  if (!state) return false;
  // Gone is checked here because entries are pruned only when a new layer is noted.
  return std::any_of(state->made.begin(), state->made.end(),
                     [layer](const MadeLayer& m) { return m.id == layer && !Gone(m.node.Get()); });
}

}  // namespace LayerManager
