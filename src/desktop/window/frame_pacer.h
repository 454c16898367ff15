// Paces the loop to a frame rate without vertical sync: sleeps away what is
// left of each frame, so an idle game uses little CPU. While the screen is
// still it waits longer, and an input event ends the wait at once.
#pragma once

#include <cstdint>

namespace desktop {

class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond = 60);
  // <= 0 runs unpaced.
  void SetFrameRate(int framesPerSecond);
  // Sleeps until the next frame is due; returns the seconds since the last
  // call (the frame's real time).
  double Wait();
  // As Wait, but for a still screen: the next frame is due `stillSeconds`
  // after the last (or a frame's period, if longer), and a pending SDL event
  // makes it due at once. The event stays queued.
  double WaitStill(double stillSeconds);

 private:
  double Finish(uint64_t due, uint64_t period);

  uint64_t frequency_ = 1;
  uint64_t last_ = 0;
  uint64_t period_ = 0;  // counter ticks a frame
};

}  // namespace desktop
