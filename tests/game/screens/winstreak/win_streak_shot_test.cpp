// The win-streak screens drawn by the real renderer at three window shapes:
// each keeps within its draw-call budget and every sprite is found. The
// pictures go to $TUMBLECOMB_SHOT_DIR (else the test's temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../app/game_world.h"
#include "desktop/gl/gl_backend.h"
#include "desktop/gl/png_writer.h"
#include "desktop/window/window.h"
#include "engine/graphics/graphics.h"
#include "engine/storage/assets_root.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/progress/win_streak.h"
#include "game/screens/winstreak/win_streak_layer.h"

namespace {

namespace fs = std::filesystem;

TEST(WinStreakShot, EveryScreenDrawsWithinFortyDrawCallsAtEveryWindowShape) {
  std::optional<fs::path> assets;
  {
    engine::Context finding;
    if (auto exe = engine::ExecutableFolder()) assets = engine::FindAssetsRoot(engine::Files(), *exe);
  }
  if (!assets || !fs::exists(*assets / "Atlas/winstreak.png"))
    GTEST_SKIP() << "the art step has not built Atlas/winstreak";
  const char* dir = std::getenv("TUMBLECOMB_SHOT_DIR");
  const fs::path folder = dir ? dir : ::testing::TempDir();
  for (glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{720, 1680}, glm::ivec2{960, 1280}}) {
    const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    SCOPED_TRACE(tag);
    auto opened = desktop::Window::Open({.size = size, .visible = false, .resizable = false});
    if (!opened.window) GTEST_SKIP() << opened.error;
    auto made = desktop::GlBackend::Create(opened.window->DrawableSize());
    if (!made.backend) GTEST_SKIP() << made.error;
    game_test::GameWorld game(*assets);
    auto& graphics = game.ctx.Service<engine::Graphics>();
    graphics.SetBackend(made.backend.get());
    game.ctx.Time().SetWallClock(1798459200000);  // 2026-12-28 12:00 UTC
    game.Launch();
    game.Frame();
    RecordDataManager::Instance()->SetInt("CurPlayLevel", 8);
    GameData::CheckEventsState();
    WinStreakRewardEntity& streak = WinStreakRewardEntity::Instance();
    streak.SetFirstShow(1);
    streak.AddWinCount(2);
    auto shoot = [&](const char* name, size_t budget) {
      const fs::path file = folder / ("winstreak_" + std::string(name) + "_" + tag + ".png");
      ASSERT_EQ(desktop::WritePng(file, made.backend->ReadPixels()), std::nullopt);
      EXPECT_LE(graphics.LastDrawCalls(), budget) << name;
      std::printf("%s %s: %zu draw calls\n", name, tag.c_str(), graphics.LastDrawCalls());
    };
    UIManager::Instance()->Show(Consts::Layer::WinStreakLayer);
    game.Seconds(2);
    shoot("ladder", 40);
    WinStreakLayer* layer = WinStreakLayer::Instance();
    ASSERT_NE(layer, nullptr);
    layer->layerBoxs.back()->OnBoxClick();  // not reached: its tip
    game.Seconds(0.5);
    shoot("tip", 40);
    layer->layerBoxs[1]->OnBoxClick();
    game.Seconds(1.0);
    shoot("box_opening", 40);
    game.Seconds(1.4);
    shoot("box_items", 40);
    game.Seconds(5);
    UIManager::Instance()->Show(Consts::Layer::WinStreakTipLayer);
    game.Seconds(1);
    shoot("rules", 40);
    EXPECT_EQ(game.Logged(engine::LogLevel::Warning, "no sprite"), 0u);
    graphics.SetBackend(nullptr);
  }
}

}  // namespace
