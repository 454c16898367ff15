#include "desktop/window/frame_pacer.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

namespace desktop {

FramePacer::FramePacer(int framesPerSecond) {
  frequency_ = SDL_GetPerformanceFrequency();
  last_ = SDL_GetPerformanceCounter();
  SetFrameRate(framesPerSecond);
}

void FramePacer::SetFrameRate(int framesPerSecond) {
  period_ = framesPerSecond > 0 ? frequency_ / static_cast<uint64_t>(framesPerSecond) : 0;
}

double FramePacer::Wait() {
  const uint64_t due = last_ + period_;
  uint64_t now = SDL_GetPerformanceCounter();
  if (now < due) {
    // One sleep to the nanosecond, which wakes within tens of microseconds;
    // no spinning on the last millisecond, which cost an idle game more than
    // its frames did.
    const auto left = std::chrono::nanoseconds(static_cast<int64_t>((due - now) * 1'000'000'000 / frequency_));
    std::this_thread::sleep_for(left);
    now = SDL_GetPerformanceCounter();
  }
  const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
  // A late frame starts the next one from now, not from when it was due.
  last_ = now - due < period_ ? due : now;
  return seconds;
}

}  // namespace desktop
