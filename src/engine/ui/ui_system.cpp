/*
 * Keeps the enabled canvases, event systems and selectables and drives them each frame through
 * hooks on the Context: input first, then LayoutFrame, then Render. The lists hold plain pointers,
 * so components must unregister before they go. Node::ChangeStamp and version_ together tell
 * whether selectables need a refresh. Draw order is sorted lazily by Canvases, and orderChanged_
 * carries the news to LayoutFrame.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <tuple>

#include "engine/core/context.h"
#include "engine/graphics/render_system.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"

namespace engine {

UiSystem& TheUi() { return Context::Current().Service<UiSystem>(); }

UiSystem* FindUi() { return Context::HasCurrent() ? Context::Current().FindService<UiSystem>() : nullptr; }

void MarkUiChanged() {
  if (UiSystem* ui = FindUi()) ui->MarkChanged();
}

namespace {

// The frame hooks, registered once per Context. They look the UI service up
// each time, so one released and made again is still driven, once.
struct UiFrameHooks {
  UiFrameHooks() {
    Context& ctx = Context::Current();
    TheInput();  // its Input handler applies the queued events before ours reads them
    ctx.OnPhase(Phase::Input, [] {
      if (UiSystem* ui = FindUi())
        if (EventSystem* system = ui->CurrentEventSystem()) system->Process();
    });
    ctx.OnPhase(Phase::Layout, [] {
      if (UiSystem* ui = FindUi()) ui->LayoutFrame();
    });
    ctx.Service<RenderSystem>().Overlays().Subscribe([](DrawList& list) {
      if (UiSystem* ui = FindUi()) ui->Render(list);
    });
  }
};

}  // namespace

UiSystem::UiSystem() {
  Context::Current().Service<UiFrameHooks>();
  RegisterUiClipProperties();
  effects_.src.reserve(OutlineShadow::kSourceCapacity);
  effects_.base.reserve(OutlineShadow::kBaseCapacity);
  effects_.dst.reserve(OutlineShadow::kResultCapacity);
}

UiSystem::~UiSystem() = default;

bool UiSystem::SameAs(uint64_t stamp, uint64_t version) const {
  return stamp == Node::ChangeStamp() && version == version_;
}

std::span<Canvas* const> UiSystem::Canvases() {
  if (!sorted_) {
    // Key: effective sort order, then the root canvas's enabling order, then
    // nesting depth (a nested canvas after its parent), then its own order.
    auto orderOf = [&](const Canvas* c) {
      for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i] == c) return canvasOrder_[i];
      // A root that isn't registered gets 0 and so sorts ahead of registered ones, whose orders
      // start at 1.
      return uint64_t{0};
    };
    std::vector<std::pair<std::tuple<int, uint64_t, int, uint64_t>, size_t>> keys;
    keys.reserve(canvases_.size());
    for (size_t i = 0; i < canvases_.size(); ++i) {
      Canvas* c = canvases_[i];
      int depth = 0;
      Canvas* root = c;
      for (Canvas* p = c->ParentCanvas(); p; p = p->ParentCanvas()) {
        ++depth;
        root = p;
      }
      // Take roots A and B, enabled first and second, and C inside A, enabled third, all with
      // equal sort order. After that order the keys read A 1,0,1, C 1,1,3 and B 2,0,2, so C draws
      // between A and B.
      keys.push_back({{c->EffectiveSortOrder(), orderOf(root), depth, canvasOrder_[i]}, i});
    }
    std::sort(keys.begin(), keys.end());
    std::vector<Canvas*> canvases;
    std::vector<uint64_t> orders;
    for (auto& [key, i] : keys) {
      canvases.push_back(canvases_[i]);
      orders.push_back(canvasOrder_[i]);
    }
    // Both vectors are replaced together because canvasOrder_ matches canvases_ by index.
    canvases_ = std::move(canvases);
    canvasOrder_ = std::move(orders);
    sorted_ = true;
    orderChanged_ = true;
  }
  return canvases_;
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
  canvases_.push_back(&canvas);
  canvasOrder_.push_back(++nextOrder_);
  sorted_ = false;
  MarkChanged();
}

void UiSystem::Unregister(Canvas& canvas) {
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (canvases_[i] == &canvas) {
      canvases_.erase(canvases_.begin() + static_cast<std::ptrdiff_t>(i));
      canvasOrder_.erase(canvasOrder_.begin() + static_cast<std::ptrdiff_t>(i));
      orderChanged_ = true;
      MarkChanged();
      return;
    }
}

EventSystem* UiSystem::CurrentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

void UiSystem::Register(EventSystem& system) {
  // Erasing first moves a system registered again to the back, where it becomes the current one;
  // when it leaves, the one before it takes over.
  std::erase(eventSystems_, &system);
  eventSystems_.push_back(&system);
}

void UiSystem::Unregister(EventSystem& system) { std::erase(eventSystems_, &system); }

void UiSystem::Register(Selectable& selectable) {
  if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end())
    selectables_.push_back(&selectable);
}

void UiSystem::Unregister(Selectable& selectable) { std::erase(selectables_, &selectable); }

void UiSystem::QueueLayoutRoot(Node& root) {
  // Ids are stored instead of pointers because a node may be gone by the time layout runs;
  // RunLayout skips an id that doesn't resolve to a node. A root already waiting isn't added
  // twice.
  if (std::find(layoutQueue_.begin(), layoutQueue_.end(), root.Id()) == layoutQueue_.end())
    layoutQueue_.push_back(root.Id());
}

void UiSystem::RunLayout() {
  auto depthOf = [](ObjectId id) {
    int depth = 0;
    if (auto* node = dynamic_cast<Node*>(Objects().Resolve(id)))
      for (Node* p = node->Parent(); p; p = p->Parent()) ++depth;
    return depth;
  };
  // A rebuild may queue more (a fitter that resized its node); a few rounds
  // settle any sane layout.
  for (int round = 0; round < 8 && !layoutQueue_.empty(); ++round) {
    // Roots queued during this round land in layoutQueue_, so the batch being walked stays as it
    // is. Swapping lets both vectors keep their capacity. Whatever is left after eight rounds
    // waits for the next call.
    layoutBatch_.swap(layoutQueue_);
    layoutQueue_.clear();
    std::sort(layoutBatch_.begin(), layoutBatch_.end(), [&](ObjectId a, ObjectId b) {
      const int da = depthOf(a), db = depthOf(b);
      // Shallow nodes go first, so a parent rebuilds before its descendants; the index gives nodes
      // of equal depth a fixed order.
      return da != db ? da < db : a.index < b.index;
    });
    for (ObjectId id : layoutBatch_)
      if (auto* node = dynamic_cast<Node*>(Objects().Resolve(id)); node && node->ActiveInHierarchy())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
    layoutBatch_.clear();
  }
}

void UiSystem::LayoutFrame() {
  frameChanged_ = false;
  // The screen is applied before layout and geometry is rebuilt last, so that it reflects both.
  // Canvases() is called again at each step to sort in a change made during the loop.
  for (size_t i = 0; i < Canvases().size(); ++i)
    if (canvases_[i]->IsRootCanvas() && canvases_[i]->ApplyScreen()) frameChanged_ = true;
  RunLayout();
  if (!SameAs(selectableStamp_, selectableVersion_)) {
    for (size_t i = 0; i < selectables_.size(); ++i) selectables_[i]->RefreshState();
    // Read after the refresh, so changes made by the refresh itself don't cause another one next
    // frame. version_ starts at 1 and selectableVersion_ at 0, so the first frame refreshes.
    selectableStamp_ = Node::ChangeStamp();
    selectableVersion_ = version_;
  }
  for (size_t i = 0; i < Canvases().size(); ++i)
    if (canvases_[i]->Rebuild()) frameChanged_ = true;
  // Removing or reordering a canvas changes the picture even when no canvas rebuilds.
  if (orderChanged_) frameChanged_ = true;
  orderChanged_ = false;
}

void UiSystem::Render(DrawList& list) {
  std::span<Canvas* const> canvases = Canvases();
  if (std::none_of(canvases.begin(), canvases.end(), [](Canvas* c) { return c->HasGeometry(); })) return;
  list.BeginPass({.hasCamera = false});
  for (Canvas* canvas : canvases) canvas->AppendTo(list);
  // Clears any clip the canvases left set, so it doesn't carry over to what is added to the list
  // next.
  list.SetClip(std::nullopt);
}

}  // namespace engine
