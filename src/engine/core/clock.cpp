/*
 * Steps scaled and unscaled game time by capped frames, while uncapped real time carries the wall
 * clock.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  realtime_ += realSeconds;
  unscaledDelta_ = std::min(realSeconds, maxDelta_);
  delta_ = unscaledDelta_ * timeScale_;
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
  ++frame_;
}

// Subtracting the real time already elapsed makes UtcMillis() return utcMillis right now.
void Clock::SetWallClock(int64_t utcMillis) { wallStart_ = utcMillis - static_cast<int64_t>(realtime_ * 1000.0); }

}  // namespace engine
