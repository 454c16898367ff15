// The board as a player sees it, drawn by the real renderer from the built
// atlases: a level's piles at rest, then mid-clear. The pictures go to
// $TUMBLECOMB_SHOT_DIR (else the test's temporary folder) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../../../engine/graphics/rgb_at.h"
#include "../../app/game_world.h"
#include "desktop/gl/gl_backend.h"
#include "desktop/gl/png_writer.h"
#include "desktop/window/window.h"
#include "engine/graphics/graphics.h"
#include "game/foundation/record_data_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/block_prefab_library.h"

namespace {

namespace fs = std::filesystem;
using game_test::BuiltAssets;
using game_test::GameWorld;

// Sets the window's size and, halved, the pixel sampled from the middle, so the two stay in step.
constexpr glm::ivec2 kScreen{720, 1280};

using engine::test::At;
using engine::test::Rgb;

// One running game gives all four pictures, so the steps build on each other: the level at rest,
// its piles swapped for the display set, then one pile primed and clicked so that the merge and
// the clear can be caught.
TEST(BoardShot, ALevelDrawsAsRealPilesOverTheBackdrop) {
  // Without a window or a GL context there is nothing to draw with, so the test is skipped.
  // Missing art, in contrast, fails it further down.
  auto opened = desktop::Window::Open({.size = kScreen, .visible = false, .resizable = false});
  if (!opened.window) GTEST_SKIP() << opened.error;
  auto made = desktop::GlBackend::Create(opened.window->DrawableSize());
  if (!made.backend) GTEST_SKIP() << made.error;
  const std::optional<fs::path> assets = BuiltAssets();
  ASSERT_TRUE(assets && fs::exists(*assets / "Atlas/game.png")) << "the art step has not built Atlas/game";

  GameWorld game(*assets);
  // The graphics service is given a bare pointer. The backend is declared before the game, so it
  // is destroyed after it.
  game.ctx.Service<engine::Graphics>().SetBackend(made.backend.get());
  // A fixed seed makes what is drawn from this generator repeat from run to run.
  game.ctx.Rng().Seed(12);
  game.Launch();
  game.Frame();
  // The level is chosen before the scene is loaded, and half a second of frames passes before the
  // manager is looked for.
  RecordDataManager::Instance()->SetCurPlayLevel(3);
  ASSERT_TRUE(game.world.LoadSceneAdditiveAsync(1, {}));
  game.Seconds(0.5);
  ASSERT_TRUE(GameManager::Exists());
  const char* dir = std::getenv("TUMBLECOMB_SHOT_DIR");
  const fs::path folder = dir ? dir : ::testing::TempDir();
  const engine::Image rest = made.backend->ReadPixels();
  ASSERT_EQ(desktop::WritePng(folder / "board_rest.png", rest), std::nullopt);
  EXPECT_EQ(game.Logged(engine::LogLevel::Error, ""), 0u);

  // The middle of the board shows pieces, not the backdrop.
  const Rgb middle = At(rest, kScreen.x / 2, kScreen.y / 2);
  EXPECT_NE(middle.r + middle.g + middle.b, 0);
  // A board at rest is not drawn again.
  auto& graphics = game.ctx.Service<engine::Graphics>();
  // Frames go on running for the next half second, but the count of drawn ones must not move.
  const uint64_t drawn = graphics.FramesDrawn();
  game.Seconds(0.5);
  EXPECT_EQ(graphics.FramesDrawn(), drawn);

  // Every obstacle, and every colour with its emblem.
  GameManager& manager = *GameManager::Instance();
  BlockPrefabLibrary lib;
  int i = 0;
  // Each entry is one cell's pile, bottom run first. The bare numbers 5 to 11 are colours, those
  // from 101 up are obstacles.
  const std::vector<std::vector<HeapStack>> show = {{{HeapColor::Red, 3}, {101, 1}},
                                                    {{HeapColor::Blue, 2}, {102, 1}},
                                                    {{103, 1}},
                                                    {{HeapColor::Green, 4}, {108, 1}},
                                                    {{101, 1}, {HeapColor::Yellow, 2}},
                                                    {{5, 3}},
                                                    {{6, 3}},
                                                    {{7, 3}},
                                                    {{8, 3}},
                                                    {{9, 3}},
                                                    {{10, 3}},
                                                    {{11, 3}}};
  for (const auto& [key, cell] : manager.CellMap()) {
    // A board with more cells than entries keeps its own piles on the rest.
    if (i >= int(show.size())) break;
    cell->RenderStacks(show[size_t(i++)], lib);
  }
  game.Seconds(0.2);
  ASSERT_EQ(desktop::WritePng(folder / "board_obstacles.png", made.backend->ReadPixels()), std::nullopt);

  // A clear under way: a merge lands ten or more, which pop.
  for (const auto& [key, cell] : manager.CellMap()) {
    if (cell->BlockCount() == 0 || cell->GetTopColor() == HeapColor::None) continue;
    const HeapColor top = cell->GetTopColor();
    // Colours end at 11, so this passes over piles topped by an obstacle.
    if (int(top) > 11) continue;
    // Nine of the cell's own top colour: a single matching piece from elsewhere brings the run to
    // ten.
    cell->RenderStacks(std::vector<HeapStack>{{top, 9}}, lib);
    // A click need not start anything, so cells are primed and clicked in turn until the manager
    // reports that it is busy.
    manager.OnClickBlock(cell.Get());
    if (manager.IsBusy()) break;
  }
  ASSERT_TRUE(manager.IsBusy());
  game.Seconds(0.45);
  ASSERT_EQ(desktop::WritePng(folder / "board_merge.png", made.backend->ReadPixels()), std::nullopt);
  game.Seconds(0.5);
  ASSERT_EQ(desktop::WritePng(folder / "board_clear.png", made.backend->ReadPixels()), std::nullopt);
}

}  // namespace
