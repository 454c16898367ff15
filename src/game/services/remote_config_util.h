// Remote-config values, read on demand from the toolkit (nothing is read at
// start or cached). ABTestingMgr turns the one switch the game uses into a
// number for the level success screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/host/host_bridge.h"
#include "engine/scene/component.h"

class RemoteConfigUtil : public engine::Component {
  ENGINE_COMPONENT(RemoteConfigUtil)
 public:
  // The registered component; null while there is none.
  static RemoteConfigUtil* s_instance();

  // The value of `key`; 0, with an error logged, without the remote-config
  // class or when the toolkit has no answer.
  int64_t GetLong(std::string_view key);

  engine::HostClass remoteConfig;

 protected:
  void Awake() override;
};

class ABTestingMgr {
 public:
  // The remote-config key of the experiment.
  static constexpr std::string_view level_end = "level_end";

  static ABTestingMgr& Instance();

  // "level_end", read afresh each call: 1 shows the success screen's side
  // panels, anything else hides them. 0 without remote config.
  int GetLevelEnd();
};
