#include "desktop/window/frame_pacer.h"

#include <SDL2/SDL.h>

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
    // Sleep all but the last millisecond, whose rest is waited out in short
    // yields: SDL_Delay may oversleep by a millisecond or so.
    const uint64_t ms = (due - now) * 1000 / frequency_;
    if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
    while ((now = SDL_GetPerformanceCounter()) < due) SDL_Delay(0);
  }
  const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
  // A late frame starts the next one from now, not from when it was due.
  last_ = now - due < period_ ? due : now;
  return seconds;
}

}  // namespace desktop
