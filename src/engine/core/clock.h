// Frame time and the wall clock. Both are handed in by the host: the window
// gives measured frame times, the driver fixed 1/60 s steps; the wall clock
// starts where the host says and then advances with real time.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
 public:
  // Advances one frame. realSeconds is the wall time the frame took; the
  // frame's own delta is that, capped at maxDelta, as engines do after a
  // stall.
  void BeginFrame(double realSeconds);

  // Seconds, scaled by TimeScale().
  float DeltaTime() const { return static_cast<float>(delta_); }
  double Time() const { return time_; }
  // Seconds, unaffected by the time scale.
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double UnscaledTime() const { return unscaledTime_; }
  // Seconds since launch, never capped.
  double RealtimeSinceStartup() const { return realtime_; }
  uint64_t FrameCount() const { return frame_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetMaxDelta(double seconds) { maxDelta_ = seconds; }

  // Wall clock, in milliseconds since the Unix epoch, UTC.
  int64_t UtcMillis() const { return wallStart_ + static_cast<int64_t>(realtime_ * 1000.0); }
  int64_t UtcSeconds() const { return FloorDiv(UtcMillis(), 1000); }
  void SetWallClock(int64_t utcMillis);
  // Moves the wall clock without running frames (forward or back).
  void ShiftWallClock(int64_t millis) { wallStart_ += millis; }

  // Offset of local time from UTC at a given UTC instant, in seconds. The
  // host hands in the zone rule; the default is UTC.
  using ZoneRule = std::function<int64_t(int64_t utcSeconds)>;
  void SetZone(ZoneRule rule) { zone_ = std::move(rule); }
  int64_t LocalOffsetSeconds(int64_t utcSeconds) const { return zone_ ? zone_(utcSeconds) : 0; }
  // Local wall clock, in milliseconds since the epoch of local time.
  int64_t LocalMillis() const {
    int64_t utc = UtcMillis();
    return utc + LocalOffsetSeconds(FloorDiv(utc, 1000)) * 1000;
  }

  static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

 private:
  double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0, realtime_ = 0;
  double maxDelta_ = 1.0 / 3.0;
  float timeScale_ = 1;
  uint64_t frame_ = 0;
  int64_t wallStart_ = 0;
  ZoneRule zone_;
};

}  // namespace engine
