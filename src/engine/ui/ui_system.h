// The UI service of a Context: the canvases, the event systems, the
// selectables, the layout queue and the frame's UI work.
//
//   Phase::Input   the current event system turns pointer input into
//                  events (event_system.h)
//   Phase::Layout  root canvases follow the screen (canvas.h); queued
//                  layout roots rebuild (layout.h); selectables refresh
//                  their look; canvases rebuild their geometry when a
//                  graphic, a rectangle or an activity changed
//   Phase::Render  canvases append their geometry, in a pass of their own,
//                  to the frame the render system builds (its Overlays)
//
// A frame in which nothing changed rebuilds nothing and allocates nothing:
// it appends the same vertices again, so Graphics sees an equal list and
// skips the draw.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/graphics/draw_list.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Canvas;
class EventSystem;
class Selectable;
class Node;

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Something that UI draws or hit-tests changed without a node changing: a
  // graphic's mesh or colour, a group, a mask, a component switched on or
  // off. Node changes are seen through Node::ChangeStamp.
  void MarkChanged() { ++version_; }
  uint64_t Version() const { return version_; }
  // Version and the node stamp together: equal means nothing moved.
  bool SameAs(uint64_t stamp, uint64_t version) const;

  // Enabled canvases, in draw order: rising sort order, then the order in
  // which they were enabled (a nested canvas after its parent).
  std::span<Canvas* const> Canvases();
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void SortOrderChanged() { sorted_ = false; }

  // The event system that handles input: the last enabled one still
  // enabled; null when none is.
  EventSystem* CurrentEventSystem() const;
  void Register(EventSystem& system);
  void Unregister(EventSystem& system);

  void Register(Selectable& selectable);
  void Unregister(Selectable& selectable);
  std::span<Selectable* const> Selectables() const { return selectables_; }

  // Layout roots waiting for Phase::Layout (layout.h).
  void QueueLayoutRoot(Node& root);
  void RunLayout();

  // Phase::Layout's work, and what the render system's overlay step calls.
  void LayoutFrame();
  void Render(DrawList& list);

  // Whether the last Phase::Layout rebuilt any canvas, and how many canvas
  // rebuilds happened so far.
  bool FrameChanged() const { return frameChanged_; }
  uint64_t CanvasRebuilds() const { return canvasRebuilds_; }
  void CountCanvasRebuild() { ++canvasRebuilds_; }

  // Scratch space, reused so that rebuilds allocate only while warming up.
  DrawList& ScratchList() { return scratch_; }
  struct EffectBuffers {
    std::vector<UIVertex> src, base, dst;
  };
  EffectBuffers& Effects() { return effects_; }

 private:
  std::vector<Canvas*> canvases_;
  std::vector<uint64_t> canvasOrder_;  // parallel: when each was enabled
  uint64_t nextOrder_ = 0;
  bool sorted_ = true;
  std::vector<EventSystem*> eventSystems_;
  std::vector<Selectable*> selectables_;
  std::vector<ObjectId> layoutQueue_;
  std::vector<ObjectId> layoutBatch_;
  uint64_t version_ = 1;
  uint64_t selectableStamp_ = 0, selectableVersion_ = 0;
  bool frameChanged_ = false;
  bool orderChanged_ = false;
  uint64_t canvasRebuilds_ = 0;
  DrawList scratch_;
  EffectBuffers effects_;
};

// The Context's UI service, made on first use.
UiSystem& TheUi();
// Null when none exists; never makes one (for hooks that run at teardown).
UiSystem* FindUi();
// Marks the UI changed when a UI service exists.
void MarkUiChanged();

}  // namespace engine
