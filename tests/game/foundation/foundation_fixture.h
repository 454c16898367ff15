// A game without a window: a fresh Context with the start scene loaded,
// records in memory, the config tables read from an in-memory assets folder
// (empty until a test writes a table), and every log line kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../engine/storage/memory_file_system.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/resources.h"

class FoundationTest : public ::testing::Test {
 protected:
  FoundationTest() {
    ctx.Logger().AddSink([this](engine::LogLevel level, std::string_view text) { logs.emplace_back(level, text); });
    ctx.SetService(std::make_unique<engine::Resources>(files, "/assets"));
    world.RegisterScene(0, "Start", [](engine::Scene&) {});
    world.LoadScene(0);
  }

  // Writes the table "datas/<name>" of the assets folder.
  void PutTable(const std::string& name, std::string json) {
    files.Put("/assets/datas/" + name + ".json", std::move(json));
  }

  void Frame(double seconds = 1.0 / 60) {
    ctx.Time().BeginFrame(seconds);
    ctx.RunFrame();
  }

  // The lines logged at `level`, in order.
  std::vector<std::string> Logged(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (auto& [l, text] : logs)
      if (l == level) out.push_back(text);
    return out;
  }

  engine::PreferenceStore& Store() { return ctx.Service<engine::PreferenceStore>(); }

  engine::test::MemoryFileSystem files;
  engine::Context ctx;
  engine::World& world = engine::TheWorld();
  std::vector<std::pair<engine::LogLevel, std::string>> logs;
};
