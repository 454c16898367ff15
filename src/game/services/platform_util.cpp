/*
 * Answers device questions by calling the Android side through a utility class and the current
 * activity, both looked up in Init. GetInstance makes the object on first use and runs Init then.
 * Later calls test activity_ first and fall back to a fixed answer without it, while a failed call
 * is logged and answered the same way.
 */
#include "game/services/platform_util.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/foundation/record_data_manager.h"
#include "game/services/android_classes.h"

namespace {

// Held by the Context rather than in statics, so the object and the memory reading belong to one
// Context.
struct PlatformSlot {
  std::unique_ptr<PlatformUtil> instance;
  int64_t totalRam = 0;
};

PlatformSlot& Slot() { return engine::Context::Current().Service<PlatformSlot>(); }

}  // namespace

PlatformUtil& PlatformUtil::GetInstance() {
  PlatformSlot& slot = Slot();
  if (!slot.instance) {
    // The slot is filled before Init runs, and Init is not repeated: if it finds no activity, the
    // fallback answers stay for as long as this object does.
    slot.instance = std::make_unique<Platform_Android>();
    slot.instance->Init();
  }
  return *slot.instance;
}

int64_t& PlatformUtil::s_totalRam() { return Slot().totalRam; }

void Platform_Android::Init() {
  engine::LogInfo("Platform_Android.Init");
  androidUtils = engine::HostClass::Bind(std::string(AndroidClasses::AndroidTools));
  engine::HostClass player = engine::HostClass::Bind(std::string(AndroidClasses::GamePlayer));
  if (!player) {
    engine::LogInfo("Platform_Android.Init: the player class is missing");
    return;
  }
  engine::HostResult activity = player.GetStatic(AndroidClasses::CurrentActivityField, engine::HostType::Object);
  if (!activity) {
    engine::LogInfo("Platform_Android.Init:" + activity.error);
    return;
  }
  activity_ = activity.AsObject();
  if (!activity_) engine::LogInfo("Platform_Android.Init: the current activity is absent");
}

bool Platform_Android::IsCanUseGM() {
  if (!activity_) return false;
  engine::HostResult answer = engine::Host().Call(activity_, "IsCanUseGM", engine::HostType::Bool);
  if (!answer) engine::LogWarning("Platform_Android.IsCanUseGM:" + answer.error);
  return answer.AsBool(false);
}

void Platform_Android::Vibrate(int durationMs) {
  // The player's switch counts as on only at exactly 1. A duration of -5 would reach the device as
  // 0.
  if (RecordDataManager::Instance()->IsOpenVibrate() != 1 || !activity_) return;
  engine::HostResult done =
      androidUtils.CallStatic("vibrate", engine::HostType::None, {activity_, std::max(durationMs, 0)});
  if (!done) engine::LogWarning("Platform_Android.vibrate异常----" + done.error);
}

int64_t Platform_Android::GetTotalRam() {
  int64_t& cached = s_totalRam();
  // 0 stands for not read yet. The failure paths return kUnknownRam without storing it, so the
  // next call asks the device again.
  if (cached != 0) return cached;
  if (!activity_) return kUnknownRam;
  engine::HostResult ram = androidUtils.CallStatic("GetTotalRam", engine::HostType::Long, {activity_});
  if (!ram) {
    engine::LogWarning("Platform_Android.GetTotalRam----" + ram.error);
    return kUnknownRam;
  }
  cached = ram.AsLong(kUnknownRam);
  engine::LogInfo("TotalRam = " + std::to_string(cached));
  return cached;
}
