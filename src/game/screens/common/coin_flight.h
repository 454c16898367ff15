// The coins that fly into a coin counter (the success screen, the free-coins
// page, the spin wheel) bend their path through a control point offset in
// world units. One world unit stands for a tenth of the design height on the
// canvas, so the arc keeps its shape at every screen size.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/node.h"

// `units` of control offset as a position offset on the canvas of `on`.
glm::vec3 CoinFlightOffset(const engine::Node& on, glm::vec3 units);
