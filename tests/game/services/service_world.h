// The start scene's service objects over the desktop stand-in for the
// Android side, in a Context of their own, with the log kept and frames of
// 1/60 s run on demand.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/host/desktop_host.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/storage/file_system.h"
#include "engine/storage/resources.h"
#include "game/services/service_objects.h"

namespace services_test {

inline desktop::DesktopHostOptions Driven() {
  desktop::DesktopHostOptions options;
  options.scripted = true;
  return options;
}

class ServiceWorld {
 public:
  struct Entry {
    engine::LogLevel level;
    std::string text;
  };

  explicit ServiceWorld(desktop::DesktopHostOptions options = Driven()) {
    ctx.Logger().AddSink([this](engine::LogLevel level, std::string_view text) {
      log.push_back({level, std::string(text)});
    });
    ctx.SetService(
        std::make_unique<engine::Resources>(engine::Files(), std::string(TUMBLECOMB_SOURCE_DIR) + "/assets"));
    host = &desktop::InstallDesktopHost(std::move(options));
    engine::TheWorld().RegisterScene(0, "Start", [](engine::Scene&) { AddServiceObjects(engine::TheWorld()); });
    engine::TheWorld().LoadScene(0);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ctx.Time().BeginFrame(1.0 / 60.0);
      ctx.RunFrame();
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // The host calls of that method since the last look (the others are dropped).
  std::vector<desktop::HostCall> Calls(std::string_view method) {
    std::vector<desktop::HostCall> matching;
    for (auto& call : host->TakeCalls())
      if (call.method == method) matching.push_back(std::move(call));
    return matching;
  }

  bool Logged(engine::LogLevel level, std::string_view fragment) const {
    return std::any_of(log.begin(), log.end(),
                       [&](const Entry& e) { return e.level == level && e.text.find(fragment) != std::string::npos; });
  }

  std::vector<Entry> log;  // outlives the Context, which logs while it goes
  engine::Context ctx;
  desktop::DesktopHost* host = nullptr;
};

}  // namespace services_test
