// The game's start scene in a Context of its own, without a window: records
// in memory, an in-memory assets folder holding a small language table, the
// desktop stand-in for the Android side, and every log line kept. Layer
// templates are registered by the tests that need them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../engine/storage/memory_file_system.h"
#include "desktop/host/desktop_host.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/world.h"
#include "engine/storage/assets_root.h"
#include "engine/storage/file_system.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/resources.h"
#include "game/app/launch_script.h"
#include "game/app/scenes.h"
#include "game/screens/flow/entry_flow_controller.h"

namespace game_test {

// The build's assets beside the test program (the art step's atlases and
// pictures with the shipped tables); none when it finds no such folder.
inline std::optional<std::filesystem::path> BuiltAssets() {
  engine::Context finding;
  const std::optional<std::filesystem::path> exe = engine::ExecutableFolder();
  return exe ? engine::FindAssetsRoot(engine::Files(), *exe) : std::nullopt;
}

class GameWorld {
 public:
  struct Entry {
    engine::LogLevel level;
    std::string text;
  };

  // With `assets`, the files of that folder (the build's, with the atlases)
  // instead of the in-memory ones.
  explicit GameWorld(std::optional<std::filesystem::path> assets = std::nullopt) {
    ctx.Logger().AddSink([this](engine::LogLevel level, std::string_view text) {
      log.push_back({level, std::string(text)});
    });
    files.Put("/assets/datas/language.json", R"([{"key": "ok", "EN": "OK"}, {"key": "title", "EN": "Well done!"}])");
    if (assets) ctx.SetService(std::make_unique<engine::Resources>(engine::Files(), *assets));
    else ctx.SetService(std::make_unique<engine::Resources>(files, "/assets"));
    ctx.SetService(std::make_unique<engine::PreferenceStore>());
    desktop::DesktopHostOptions host;
    host.scripted = true;
    this->host = &desktop::InstallDesktopHost(std::move(host));
    ctx.Time().SetMaxDelta(10);  // a test's long frame stays long
    RegisterScenes(world);
    RegisterTemplates(world);
    PlugLaunchCanvases();
  }

  // The start scene as it loads at launch. Without `entry` the entry
  // decision is taken as made, so the start scene stays as it is, without
  // the loading bar that would lead to it.
  void Launch(bool entry = false) {
    if (!entry) EntryFlowController::SkipEntry();
    world.LoadScene(kStartSceneBuildIndex);
    if (!entry)
      if (engine::Node* bar = world.FindNode("GameLoadLayer")) world.DestroyImmediate(bar);
  }

  // As the runner does: the frame, then its drawing when there is a renderer.
  void Frame(double seconds = 1.0 / 60.0) {
    ctx.Time().BeginFrame(seconds);
    ctx.RunFrame();
    if (auto* graphics = ctx.FindService<engine::Graphics>()) graphics->Submit();
  }
  void Seconds(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
  }

  size_t Logged(engine::LogLevel level, std::string_view fragment) const {
    return std::count_if(log.begin(), log.end(), [&](const Entry& e) {
      return e.level == level && e.text.find(fragment) != std::string::npos;
    });
  }
  // The host calls of that method since the last look (the others are dropped).
  size_t Calls(std::string_view method) {
    size_t n = 0;
    for (auto& call : host->TakeCalls()) n += call.method == method;
    return n;
  }

  engine::Node& Canvas() { return *world.FindNode("Canvas"); }

  std::vector<Entry> log;  // outlives the Context, which logs while it goes
  engine::test::MemoryFileSystem files;
  engine::Context ctx;
  engine::World& world = engine::TheWorld();
  desktop::DesktopHost* host = nullptr;
};

}  // namespace game_test
