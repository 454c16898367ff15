// The layout pass. Layout controllers (groups that place their children,
// fitters that size their own rectangle) run in Phase::Layout, before the
// canvases build their geometry, on the roots that were marked dirty.
//
// A rebuild of a root does, like a sizing pass in two directions:
//   1. CalculateLayoutInputHorizontal on every layout element, children
//      before parents;
//   2. SetLayoutHorizontal on every controller, parents before children
//      (self controllers of a node before its groups);
//   3. and 4. the same vertically, so heights may depend on widths.
// A subtree whose node has no layout element or group is skipped in steps
// 1 and 3, and one whose node has no controller in steps 2 and 4: such
// nodes are roots of their own.
//
// Ask for a rebuild with MarkLayoutForRebuild when an input changes (text,
// sprite, child added or shown, a size set): it climbs to the outermost
// enabled layout group above and queues that. Controllers set rectangles
// only when the value differs: every set bumps Node::ChangeStamp, and a
// frame in which nothing changed must stay still.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// Sizes that a node asks of the group it sits in, in canvas units. A value
// below 0 means "no opinion" and lets another element on the node decide.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1; }
  virtual float PreferredWidth() const { return -1; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  // Among several elements on one node, the highest priority with an
  // opinion wins.
  virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Places and sizes its node's children.
class ILayoutGroup : public ILayoutController {};
// Sizes its own node (a content-size fitter).
class ILayoutSelfController : public ILayoutController {};

// A node that its parent's group leaves alone.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

namespace LayoutRebuilder {
// Queues the node's layout root for the next layout pass. Nothing when
// neither the node nor a group above it controls layout.
void MarkLayoutForRebuild(Node& node);
// Rebuilds the layout of this node's subtree now, as its own root.
void ForceRebuildLayoutImmediate(Node& node);
}  // namespace LayoutRebuilder

namespace LayoutUtility {
// Combined over the node's enabled layout elements (none ignoring layout):
// min defaults to 0, preferred to at least min, flexible to 0.
// axis 0 is horizontal, 1 vertical.
float GetMinSize(const Node& node, int axis);
float GetPreferredSize(const Node& node, int axis);
float GetFlexibleSize(const Node& node, int axis);
// True when an enabled ILayoutIgnorer on the node says so.
bool IgnoresLayout(const Node& node);
}  // namespace LayoutUtility

// Sets only when it differs (see above). True when it changed something.
bool SetAnchoredPositionIfChanged(Node& node, glm::vec2 position);
bool SetSizeDeltaIfChanged(Node& node, glm::vec2 size);
bool SetAnchorsIfChanged(Node& node, glm::vec2 min, glm::vec2 max);
bool SetSizeWithCurrentAnchorsIfChanged(Node& node, int axis, float size);

}  // namespace engine
