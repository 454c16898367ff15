// What the UI shows and takes, for the driver: its `ui` command lists the
// visible objects that show a text or take presses, its `press` finds one
// by path and taps where a tap reaches it, and a miss names what is in the
// way. Rectangles and points here count pixels from the screen's top left.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/node.h"
#include "engine/scene/rect.h"

namespace engine {

struct UiObjectInfo {
  Handle<Node> node;
  // From its layer (the child of its root canvas) down: "MainLayer/bottom/btn_start".
  std::string path;
  // The visible part: inside the screen and the masks above it.
  Rect rect;
  std::optional<std::string> text;
  // A tap now would reach it and act.
  bool pressable = false;
  // Where such a tap lands; none when it is not pressable.
  std::optional<glm::vec2> tapPoint;
};

// Bottom first: canvases in draw order, then hierarchy order.
std::vector<UiObjectInfo> ListUiObjects();

// The path from an object's layer; empty for a node outside a canvas or a
// root canvas itself.
std::string UiPath(const Node& node);
// Whether a `ui` path matches a query: the query's names appear in the path
// in order and the last names agree ("MainLayer/btn_start" matches
// "MainLayer/bottom/btn_start").
bool UiPathMatches(std::string_view path, std::string_view query);

// Finds the object for `press PATH`. Among matches, a pressable one wins,
// else the first.
struct PressLookup {
  std::optional<UiObjectInfo> object;
  std::string error;  // when it can't be tapped: why, naming what is in the way
  bool Ok() const { return object && object->pressable; }
};
PressLookup FindForPress(std::string_view query);

// What lies under a point, topmost first: the hit graphics' paths, each
// with the object a press there goes to, as "Layer/Mask" or
// "Layer/btn/Text -> Layer/btn". "nothing" when no UI is there.
std::string DescribeUiAt(glm::vec2 topLeft);

}  // namespace engine
