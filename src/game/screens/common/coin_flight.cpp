#include "game/screens/common/coin_flight.h"

#include "engine/ui/canvas.h"

namespace {

// Canvas units a world unit of the arc stands for.
constexpr float kFlightUnit = 128;

}  // namespace

glm::vec3 CoinFlightOffset(const engine::Node& on, glm::vec3 units) {
  float scale = 1;
  if (const auto* canvas = on.GetInParent<engine::Canvas>()) scale = canvas->ScaleFactor();
  return units * kFlightUnit * scale;
}
