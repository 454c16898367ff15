// Canvases: the roots of UI. A root canvas (no canvas above it) covers the
// screen, or the part its CanvasScaler gives it, and its node's transform
// maps canvas units to screen pixels: UI world space is screen pixels with
// the origin at the lower left. Keep a root canvas at a scene root (or under
// untransformed nodes).
//
// A canvas draws its graphics in hierarchy order, children after their
// parent, and batches neighbours that share a texture and a clip, moving a
// graphic earlier only past graphics it does not overlap. A nested node
// with a Canvas of its own is drawn as a canvas of its own, after its
// parent, or at its own sort order with overrideSorting.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/rect.h"
#include "engine/scene/screen.h"
#include "engine/ui/layout.h"
#include "engine/ui/listeners.h"

namespace engine {

class Graphic;

enum class ScreenMatchMode {
  MatchWidthOrHeight,  // blend of the two scales, by matchWidthOrHeight (0 width, 1 height)
  Expand,              // the smaller scale: the reference always fits inside the canvas
  Shrink,              // the larger scale: the canvas always fits inside the reference
};

// Scales a root canvas with the screen. Read every layout pass, so its
// fields may be changed at any time.
class CanvasScaler : public Component {
  ENGINE_COMPONENT(CanvasScaler)
 public:
  glm::vec2 referenceResolution{720, 1280};  // canvas units
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;
  // The canvas is at most this wide for its height, centred on the screen
  // (0.75: 3:4; a wider window shows the backdrop beside it); 0 lets it
  // take the whole width (a screen-width canvas).
  float maxAspect = 0.75f;
  // Keep out of the screen's safe area's margins.
  bool fitSafeArea = false;
};

// Where a root canvas lies: its screen pixels, its pixels per canvas unit
// and its size in canvas units.
struct CanvasFrame {
  Rect pixels;
  float scale = 1;
  glm::vec2 size{0};
  friend bool operator==(const CanvasFrame&, const CanvasFrame&) = default;
};
// Without a scaler the canvas is the whole screen at one pixel a unit.
CanvasFrame ComputeCanvasFrame(const Screen& screen, const CanvasScaler* scaler);

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);
  // The order it draws at: its own when root or overriding, else its parent's.
  int EffectiveSortOrder() const;

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  Canvas* ParentCanvas() const;
  // Screen pixels per canvas unit (the root canvas's).
  float ScaleFactor() const;
  // The root canvas's frame as last applied.
  const CanvasFrame& Frame() const;

  // The graphics it draws and hit-tests, in draw order, gathered again when
  // anything changed. `depth` is the index; `hitClip` the screen rectangle
  // of the rectangular masks above it (none: unclipped).
  struct Entry {
    Graphic* graphic = nullptr;
    std::optional<Rect> hitClip;
    std::optional<Rect> drawClip;  // hitClip, unless the graphic ignores masks
    float alpha = 1;               // of the canvas groups above
  };
  std::span<const Entry> Entries();

  // Root canvas: follows the screen. True when its frame changed.
  bool ApplyScreen();
  // Gathers and rebuilds what changed; true when its geometry changed.
  bool Rebuild();
  // Appends the built geometry; draws nothing new, so a still frame
  // appends an equal list.
  void AppendTo(DrawList& list) const;
  bool HasGeometry() const { return !items_->empty(); }
  size_t DrawItemCount() const { return items_->size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Item {
    TextureId texture = TextureId::None;
    std::optional<Rect> clip;
    Rect bounds;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
    int depth = 0;  // batching layer
    int group = 0;  // first item of its texture and clip within its layer
    friend bool operator==(const Item&, const Item&) = default;
  };
  void Collect();
  void Walk(Node& node, std::optional<Rect> clip, float alpha);
  void BuildOutput();
  void AddItems(const Entry& entry);
  void Batch();

  int sortOrder_ = 0;
  bool overrideSorting_ = false;
  CanvasFrame frame_;
  Uncopied<std::vector<Entry>> entries_;
  Uncopied<std::vector<UiVertex>> vertices_;
  Uncopied<std::vector<uint16_t>> indices_;
  Uncopied<std::vector<Item>> items_;
  // The last build's output, to tell whether this one changed anything.
  Uncopied<std::vector<UiVertex>> previousVertices_;
  Uncopied<std::vector<uint16_t>> previousIndices_;
  Uncopied<std::vector<Item>> previousItems_;
  Uncopied<std::vector<Item>> scratchItems_;
  Uncopied<std::vector<uint32_t>> order_;
  Uncopied<uint64_t> collectedStamp_, collectedVersion_;  // 0: never
  Uncopied<uint64_t> builtStamp_, builtVersion_;
};

}  // namespace engine
