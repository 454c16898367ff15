// The kit as a player sees it: a reward dialog over a menu, drawn by the
// real renderer from the built atlases. The picture is written to
// $TUMBLECOMB_SHOT_DIR (else the test's temporary folder) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../../engine/graphics/rgb_at.h"
#include "../app/game_world.h"
#include "desktop/gl/gl_backend.h"
#include "desktop/gl/png_writer.h"
#include "desktop/window/window.h"
#include "engine/graphics/graphics.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_util.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/layer_manager.h"
#include "game/layers/toast_script.h"
#include "game/layers/ui_manager.h"

namespace {

namespace fs = std::filesystem;
using game_test::BuiltAssets;
using game_test::GameWorld;

// The size of the window in pixels. Its height also serves to turn positions measured from the
// bottom into rows of the picture.
constexpr glm::ivec2 kScreen{720, 1280};

using engine::test::At;
using engine::test::Rgb;

// A menu behind the dialog: the coin counter, a settings button and two
// entry buttons with badges.
void BuildMenu(engine::Node& root) {
  kit::Stretch(root);
  auto coins = kit::CoinCounter(root);
  // Both anchors at (0, 1) pin the counter to the top left corner. Y points up, so -70 moves it
  // down into the screen.
  coins.root.SetAnchors({0, 1}, {0, 1});
  coins.root.SetAnchoredPosition({150, -70});
  coins.count->SetText("340");
  auto settings = kit::IconButton(root, "btn_set", kit::sprite::IconGear, {.tile = kit::TileStyle::Violet});
  // Pinned to the top right corner, so both offsets are negative to bring the button inside.
  settings.button->GetNode().SetAnchors({1, 1}, {1, 1});
  settings.button->GetNode().SetAnchoredPosition({-80, -76});
  auto chest =
      kit::IconButton(root, "btn_chest", kit::sprite::IconChest, {.badge = kit::Badge::Dot, .caption = "Free"});
  chest.button->GetNode().SetAnchoredPosition({-250, 250});
  auto lock = kit::IconButton(root, "btn_lock", kit::sprite::IconLock, {.badge = kit::Badge::Count});
  // The button is created with the kind of badge only; the number is set on it afterwards.
  kit::SetBadgeCount(lock, 2);
  lock.button->GetNode().SetAnchoredPosition({250, 250});
  kit::Button(root, "btn_start", "Level 12", kit::Primary, {.width = 420, .height = 124})
      ->GetNode()
      .SetAnchoredPosition({0, -420});
}

// The reward dialog of the look, with every kind of button.
void BuildReward(engine::Node& root) {
  auto dialog = kit::Dialog(root, "Bg", {.title = "Well done!"});
  engine::Node& prize = kit::Box(dialog.body, "prize", {150, 170});
  // Tells the layout of the dialog's body to keep the full 170 of the box for the coin.
  prize.Add<engine::LayoutElement>().SetPreferredHeight(170);
  engine::Node& coin = kit::Box(prize, "coin", {150, 150});
  auto& image = coin.Add<engine::UiImage>();
  image.SetSprite(kit::CommonSprite(kit::sprite::Coin));
  kit::Label(dialog.body, "amount", {}, {.size = 64, .tone = kit::Tone::OnCream, .text = "+10"});
  kit::Paragraph(dialog.body, "unclaimed_rewards_desc");
  kit::Button(dialog.actions, "btn_triple", "Get x30", kit::Primary, {.icon = kit::sprite::IconPlay});
  kit::Button(dialog.actions, "btn_collect", "Collect", kit::Secondary,
              {.width = theme::kSmallButtonWidth, .height = theme::kSmallButtonHeight});
  // A caption far longer than the others, so the picture shows how a text copes with a button of
  // fixed width.
  kit::Button(
      dialog.actions, "btn_later", "Maybe later, when I have finished this level", kit::Quiet,
      {.width = theme::kSmallButtonWidth + 60, .height = theme::kSmallButtonHeight, .textSize = theme::kSmallSize});
}

TEST(KitShot, ARewardDialogOverTheMenuDrawsAsTheLookAsks) {
  auto opened = desktop::Window::Open({.size = kScreen, .visible = false, .resizable = false});
  // Without a window or a GL backend nothing can be drawn, so the test is skipped with the reason
  // and does not fail.
  if (!opened.window) GTEST_SKIP() << opened.error;
  auto made = desktop::GlBackend::Create(opened.window->DrawableSize());
  if (!made.backend) GTEST_SKIP() << made.error;
  const std::optional<fs::path> assets = BuiltAssets();
  // A missing atlas is a failure, not a skip: the picture would lack its sprites.
  ASSERT_TRUE(assets && fs::exists(*assets / "Atlas/ui.png")) << "the art step has not built Atlas/ui";

  {
    // The game lives in a block of its own, so it is gone before the backend and the window
    // declared above it.
    GameWorld game(*assets);
    auto& graphics = game.ctx.Service<engine::Graphics>();
    // Only a raw pointer is handed over; the backend still belongs to this test, which takes it
    // back at the end of the block.
    graphics.SetBackend(made.backend.get());
    // The two templates above are registered under the paths of real layers, so UIManager builds
    // them when it is asked for those layers.
    game.world.RegisterTemplate("Prefabs/Layers/MainLayer", BuildMenu);
    game.world.RegisterTemplate("Prefabs/Layers/RatingLayer", BuildReward);
    game.Launch();
    game.Frame();
    UIManager::Instance()->Show(Consts::Layer::MainLayer);
    ToastScript::show("No video is ready yet.\nPlease try again in a moment.");
    game.Seconds(0.2);
    const char* dir = std::getenv("TUMBLECOMB_SHOT_DIR");
    const fs::path folder = dir ? dir : ::testing::TempDir();
    // WritePng returns an error text if it fails, so an empty optional means the file was written.
    ASSERT_EQ(desktop::WritePng(folder / "kit_menu.png", made.backend->ReadPixels()), std::nullopt);
    engine::Node* dialog = UIManager::Instance()->Show(Consts::Layer::RatingLayer);
    ASSERT_NE(dialog, nullptr);
    LayerManager::LayerShowAni(dialog->Find("Bg"));
    // Lets the opening animation play before the picture is taken, because the samples below rely
    // on where the card and its button stand.
    game.Seconds(0.5);
    const engine::Image shot = made.backend->ReadPixels();
    ASSERT_EQ(desktop::WritePng(folder / "kit_dialog.png", shot), std::nullopt);

    // The kit logs this warning for a sprite it can't find, so a count of 0 shows that the names
    // used here were resolved.
    EXPECT_EQ(game.Logged(engine::LogLevel::Warning, "[kit] no sprite"), 0u);
    // Screen rectangles are measured from the bottom, the picture from its top row, so each is
    // flipped before a pixel is looked up.
    const engine::Rect card = engine::ToTopLeft(engine::ScreenRectOf(*dialog->Find("Bg")), kScreen.y);
    // Samples the card halfway down, 60 pixels in from its left edge.
    const Rgb middle = At(shot, static_cast<int>(card.x + 60), static_cast<int>(card.y + card.height / 2));
    EXPECT_GT(middle.r, 235);  // cream: not dimmed
    EXPECT_GT(middle.g, 225);
    const Rgb corner = At(shot, 8, 8);  // dusk backdrop under the mask
    // The three numbers are the red, green and blue of the backdrop and add up to 203; a lower sum
    // shows that the mask has darkened it.
    EXPECT_LT(corner.r + corner.g + corner.b, 0x34 + 0x19 + 0x7E);
    const engine::Rect primary = engine::ToTopLeft(engine::ScreenRectOf(*dialog->FindDeep("btn_triple")), kScreen.y);
    // Taken near the right end of the button, 30 pixels in and 40 down, to meet its face and not
    // the caption.
    const Rgb green = At(shot, static_cast<int>(primary.x + primary.width - 30), static_cast<int>(primary.y + 40));
    // Comparing green with red tests the hue, so the exact shade of the button may change.
    EXPECT_GT(green.g, green.r + 60);
    // Takes the backend away while both still exist, so the graphics service is not left with a
    // pointer to it when the game shuts down.
    graphics.SetBackend(nullptr);
  }
}

}  // namespace
