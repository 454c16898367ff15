#include "desktop/window/frame_pacer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace desktop {

FramePacer::FramePacer(int framesPerSecond) {
  frequency_ = SDL_GetPerformanceFrequency();
  last_ = SDL_GetPerformanceCounter();
  SetFrameRate(framesPerSecond);
  // The first frame is due at once, a period after a frame before it.
  last_ -= period_;
}

void FramePacer::SetFrameRate(int framesPerSecond) {
  period_ = framesPerSecond > 0 ? frequency_ / static_cast<uint64_t>(framesPerSecond) : 0;
}

double FramePacer::Wait() {
  const uint64_t due = last_ + period_;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (now < due) {
    // One sleep to the nanosecond, which wakes within tens of microseconds;
    // no spinning on the last millisecond, which cost an idle game more than
    // its frames did.
    const auto left = std::chrono::nanoseconds(static_cast<int64_t>((due - now) * 1'000'000'000 / frequency_));
    std::this_thread::sleep_for(left);
  }
  return Finish(due, period_);
}

double FramePacer::WaitStill(double stillSeconds) {
  const uint64_t period = std::max(period_, static_cast<uint64_t>(stillSeconds * static_cast<double>(frequency_)));
  const uint64_t due = last_ + period;
  const uint64_t now = SDL_GetPerformanceCounter();
  // The event is left queued for the loop; SDL wakes on the display's
  // connection, so a click ends the wait without polling.
  if (now < due) SDL_WaitEventTimeout(nullptr, static_cast<int>((due - now) * 1000 / frequency_));
  return Finish(due, period);
}

double FramePacer::Finish(uint64_t due, uint64_t period) {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
  // A late frame, or one an event brought early, starts the next one from
  // now, not from when it was due.
  last_ = now >= due && now - due < period ? due : now;
  return seconds;
}

}  // namespace desktop
