// Device questions and vibration, asked of the Android side: whether the
// developer features are allowed, the device memory, and a short vibration
// after a tap. No call lets a failure through: without an Android side
// (no activity), the developer features are refused, vibration is silent
// and the memory reads 2000000000 bytes.
#pragma once

#include <cstdint>

#include "engine/host/host_bridge.h"

class PlatformUtil {
 public:
  virtual ~PlatformUtil() = default;

  // The shared object: a Platform_Android, made and initialised on first
  // use, kept for the run.
  static PlatformUtil& GetInstance();

  // The defaults of a platform without a device.
  virtual void Init() {}
  virtual bool IsCanUseGM() { return true; }
  virtual void Vibrate(int durationMs) { (void)durationMs; }
  // Bytes.
  virtual int64_t GetTotalRam() { return 8000000000; }

 protected:
  // The device memory in bytes once read; 0 while not known.
  static int64_t& s_totalRam();
};

class Platform_Android final : public PlatformUtil {
 public:
  // Bytes answered while the memory can't be read; not cached.
  static constexpr int64_t kUnknownRam = 2000000000;

  // Binds the device utility class and finds the current activity, once.
  void Init() override;
  // The activity's answer; false on any failure.
  bool IsCanUseGM() override;
  // Only while the vibration switch is on; a negative duration is sent as 0.
  void Vibrate(int durationMs) override;
  // Asked once, then cached.
  int64_t GetTotalRam() override;

 private:
  engine::HostClass androidUtils;
  engine::HostObject activity_;
};
