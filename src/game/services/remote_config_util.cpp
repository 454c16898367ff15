/*
 * Reads numbers from the toolkit's remote config, one call to the host class per question. Awake
 * binds that class, so a GetLong before it finds nothing bound, logs an error and gives 0.
 * ABTestingMgr lives in the Context and finds the component anew for each question.
 */
#include "game/services/remote_config_util.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/services/android_classes.h"
#include "game/services/instance_slot.h"

RemoteConfigUtil* RemoteConfigUtil::s_instance() { return RegisteredInstance<RemoteConfigUtil>(); }

void RemoteConfigUtil::Awake() {
  RegisterInstance(*this);
  remoteConfig = engine::HostClass::Bind(std::string(AndroidClasses::RemoteConfigLibrary));
}

int64_t RemoteConfigUtil::GetLong(std::string_view key) {
  if (!remoteConfig) {
    engine::LogError("remoteConfig is null");
    return 0;
  }
  engine::HostResult answer = remoteConfig.CallStatic("getLong", engine::HostType::Long, {key});
  // A failed call gives 0 just like a stored 0; only the error log tells them apart.
  if (!answer) {
    engine::LogError("RemoteConfig->key:" + std::string(key) + " failed: " + answer.error);
    return 0;
  }
  const int64_t value = answer.AsLong(0);
  engine::LogInfo(fmt::format("RemoteConfig->key:{0},value:{1}", key, value));
  return value;
}

ABTestingMgr& ABTestingMgr::Instance() { return engine::Context::Current().Service<ABTestingMgr>(); }

int ABTestingMgr::GetLevelEnd() {
  RemoteConfigUtil* config = RemoteConfigUtil::s_instance();
  // Narrowed from 64 bits to int, which keeps small switch values such as 1 intact.
  return config ? static_cast<int>(config->GetLong(level_end)) : 0;
}
