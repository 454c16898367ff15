// Opening, reusing and closing layers, their animations and input
// switches, the banner rule and the back key, on the game's start scene.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "../app/game_world.h"
#include "engine/scene/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "game/layers/base_layer.h"
#include "game/layers/kit/kit.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/screens/flow/level_manager.h"

namespace {

using game_test::GameWorld;
using L = Consts::Layer;

// The tallies live in the fixture and not in the dialogs, so they outlast a closed layer and add
// up over every object made from the same template.
struct Counts {
  int initialised = 0;
  int refreshed = 0;
  std::any lastParm;
  int backs = 0;
};

// A dialog as the screens write them: a kit dialog whose panel opens with
// the standard animation; the back key closes it.
class ProbeDialog : public BaseLayer<ProbeDialog>, public IBackKeyHandler {
  ENGINE_COMPONENT(ProbeDialog)
 public:
  // Not owned. The template sets it right after Add, and Initialize dereferences it unchecked, so
  // Initialize has to run later than the template's function.
  Counts* counts = nullptr;
  engine::Handle<engine::Node> panel;
  // Reached only when Show opens a new layer with a parameter that holds a value; an empty any
  // leaves refreshed at 0.
  void RefreshWithParms(const std::any& parm) override {
    ++counts->refreshed;
    counts->lastParm = parm;
  }
  void OnBackKey() override {
    ++counts->backs;
    CloseWithDestory();
  }

 protected:
  void Initialize() override {
    ++counts->initialised;
    // Started from Initialize, so showing this dialog also switches pointer input off until the
    // animation ends. Tests that need input must let that time pass first.
    LayerManager::LayerShowAni(panel.Get());
  }
};

// A second class, so that two dialogs can be open at once.
class OtherDialog : public BaseLayer<OtherDialog>, public IBackKeyHandler {
  ENGINE_COMPONENT(OtherDialog)
 public:
  // Set by the template like the one in ProbeDialog. This dialog plays no opening animation, so
  // showing it leaves the input switches alone.
  Counts* counts = nullptr;
  void OnBackKey() override {
    ++counts->backs;
    CloseWithDestory();
  }
};

// Full-screen layers that have no use for the back key.
class DeafLayer : public BaseLayer<DeafLayer> {
  ENGINE_COMPONENT(DeafLayer)
};
// A type apart from DeafLayer, because the banner test opens GameUILayer and MainLayer together
// and BaseLayer answers Instance() and Exist() per class.
class MenuLayer : public BaseLayer<MenuLayer> {
  ENGINE_COMPONENT(MenuLayer)
};

class LayerFrameworkTest : public ::testing::Test {
 protected:
  LayerFrameworkTest() {
    Counts* probe = &probeCounts;
    // The function runs anew for each instantiation, so a dialog that is reopened gets the same
    // Counts. It captures a pointer to a fixture member, which stays valid for the whole test.
    game.world.RegisterTemplate("Prefabs/Layers/SetLayer", [probe](engine::Node& root) {
      auto dialog = kit::Dialog(root, "Bg", {.title = "title"});
      kit::Button(dialog.actions, "okBtn", "ok", kit::Primary);
      auto& layer = root.Add<ProbeDialog>();
      layer.counts = probe;
      layer.panel = &dialog.panel;
    });
    Counts* other = &otherCounts;
    game.world.RegisterTemplate("Prefabs/Layers/LanguageLayer", [other](engine::Node& root) {
      kit::Dialog(root, "Bg");
      root.Add<OtherDialog>().counts = other;
    });
    game.world.RegisterTemplate("Prefabs/Layers/GameUILayer", [](engine::Node& root) {
      kit::Stretch(root);
      root.Add<DeafLayer>();
    });
    game.world.RegisterTemplate("Prefabs/Layers/MainLayer", [](engine::Node& root) {
      kit::Stretch(root);
      root.Add<MenuLayer>();
    });
    game.Launch();
    game.Frame();
  }

  UIManager& ui() { return *UIManager::Instance(); }
  engine::GraphicRaycaster& raycaster() { return *game.Canvas().Get<engine::GraphicRaycaster>(); }
  // The press is only queued; it takes a frame for the layers to see it. Just one frame runs, so a
  // caller that checks what happens after the closing runs another itself.
  void Back() {
    engine::TheInput().QueueKeyDown(engine::Key::Back);
    game.Frame();
  }

  GameWorld game;
  Counts probeCounts, otherCounts;
};

TEST_F(LayerFrameworkTest, ShowReturnsTheOpenLayerAndPassesAParameterOnlyToANewOne) {
  ProbeDialog* first = ui().Show<ProbeDialog>(L::SetLayer, std::any(7));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNode().Name(), "SetLayer");
  EXPECT_EQ(first->GetNode().Parent(), &game.Canvas());
  EXPECT_EQ(probeCounts.refreshed, 1);
  EXPECT_EQ(std::any_cast<int>(probeCounts.lastParm), 7);

  // The layer is open, so Show hands back the same component and drops the 8: refreshed stays at 1
  // and lastParm keeps the 7. The form without a type returns the node instead of the component.
  EXPECT_EQ(ui().Show<ProbeDialog>(L::SetLayer, std::any(8)), first);
  EXPECT_EQ(ui().Show(L::SetLayer), &first->GetNode());
  EXPECT_EQ(probeCounts.refreshed, 1);
  EXPECT_EQ(probeCounts.initialised, 1);
  EXPECT_TRUE(ui().IsOpened(L::SetLayer));
}

TEST_F(LayerFrameworkTest, AClosedLayerShownAgainIsANewObjectInitialisedAgain) {
  ProbeDialog* first = ui().Show<ProbeDialog>(L::SetLayer, {});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(probeCounts.refreshed, 0);  // no parameter, no refresh
  // A handle and not a pointer, because it can be asked after the node is gone whether the node
  // still lives.
  const engine::Handle<engine::Node> old(&first->GetNode());
  first->CloseWithDestory();
  // Closing has to count at once, with no frame in between, or the next Show would hand back the
  // dying dialog. Only the handle is given a frame before it must read empty.
  EXPECT_FALSE(ProbeDialog::Exist());
  EXPECT_FALSE(ui().IsOpened(L::SetLayer));

  ProbeDialog* second = ui().Show<ProbeDialog>(L::SetLayer, {});
  ASSERT_NE(second, nullptr);
  EXPECT_NE(&second->GetNode(), old.Get());
  EXPECT_EQ(probeCounts.initialised, 2);
  EXPECT_EQ(ProbeDialog::Instance(), second);
  game.Frame();
  EXPECT_FALSE(old);
}

TEST_F(LayerFrameworkTest, ALayerWithoutTemplateOpensNothingAndSaysSoTwice) {
  game.world.RemoveTemplate(Consts::LayerTemplatePath(L::ShopLayer));
  EXPECT_EQ(ui().Show(L::ShopLayer), nullptr);
  // A single failed Show is expected to log this text exactly twice, so dropping or adding one of
  // the log lines breaks the test.
  EXPECT_EQ(game.Logged(engine::LogLevel::Error, "错误面板：ShopLayer"), 2u);
  EXPECT_FALSE(ui().IsOpened(L::ShopLayer));
}

TEST_F(LayerFrameworkTest, TheOpenAnimationHoldsPointerInputUntilItEnds) {
  ProbeDialog* dialog = ui().Show<ProbeDialog>(L::SetLayer, {});
  engine::Node& panel = *dialog->panel;
  // No frame has run yet: the start scale of 0.65 and the locked input are already in place when
  // Show returns.
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 0.65f);
  EXPECT_FALSE(LayerManager::IsCanUIInteaction());
  EXPECT_FALSE(raycaster().Enabled());
  game.Seconds(0.1);
  // At 0.1 s the panel is past 0.9 of its size and input is still held. The switch follows the end
  // of the animation, not the size; by 0.3 s both have settled.
  EXPECT_GT(panel.LocalScale().x, 0.9f);
  EXPECT_FALSE(raycaster().Enabled());
  game.Seconds(0.2);
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
  EXPECT_TRUE(raycaster().Enabled());
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());

  // No panel: the callback runs at once and input is left alone.
  bool called = false;
  LayerManager::LayerShowAni(nullptr, [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(raycaster().Enabled());
}

TEST_F(LayerFrameworkTest, ADialogDestroyedDuringItsOpenAnimationLeavesInputOn) {
  ProbeDialog* dialog = ui().Show<ProbeDialog>(L::SetLayer, {});
  // The previous test shows the animation still running at 0.1 s, so 0.05 s is surely in its
  // middle. A panel destroyed here must not leave the raycaster off, or no later layer could be
  // clicked.
  game.Seconds(0.05);
  ASSERT_FALSE(raycaster().Enabled());
  dialog->CloseWithDestory();
  game.Frame();
  game.Frame();
  EXPECT_TRUE(raycaster().Enabled());
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
}

TEST_F(LayerFrameworkTest, ShowDelayedOpensWithinTheCallAtZeroAndLaterOtherwise) {
  // A delay of zero opens the layer before the call returns, so no frame is needed ahead of the
  // check.
  ui().ShowDelayed(L::SetLayer, 0);
  EXPECT_TRUE(ui().IsOpened(L::SetLayer));

  ui().ShowDelayed(L::LanguageLayer, 0.2f);
  ui().ShowDelayed(L::SetLayer, 0.2f);  // open by then: not made again
  EXPECT_FALSE(ui().IsOpened(L::LanguageLayer));
  // 0.25 s passes both delays of 0.2 s. The language dialog opens, while the second request for
  // SetLayer finds it open and leaves initialised at 1, which makes two open layers.
  game.Seconds(0.25);
  EXPECT_TRUE(ui().IsOpened(L::LanguageLayer));
  EXPECT_EQ(probeCounts.initialised, 1);
  EXPECT_EQ(LayerManager::OpenLayers().size(), 2u);
}

TEST_F(LayerFrameworkTest, TheBannerShowsWhenALayerOpensOutsideTheMainMenu) {
  // Reading the number of calls also clears it, as the 1 followed by 0 below shows. This first
  // read throws away what the launch itself caused.
  game.Calls("setBannerVisible");
  ui().Show(L::GameUILayer);
  EXPECT_EQ(game.Calls("setBannerVisible"), 1u);

  ui().Show(L::MainLayer);
  EXPECT_EQ(game.Calls("setBannerVisible"), 0u);  // the main menu itself
  ui().Show(L::SetLayer);
  EXPECT_EQ(game.Calls("setBannerVisible"), 0u);  // a dialog over it
}

TEST_F(LayerFrameworkTest, OneBackPressClosesOnlyTheTopmostDialog) {
  ui().Show(L::SetLayer);
  ui().Show(L::LanguageLayer);
  // Lets the opening animation of SetLayer run out before the key is pressed.
  game.Seconds(0.3);
  Back();
  // Both dialogs handle the key, so the 1 and 0 prove that the press stops at the upper one and
  // isn't passed down in the same frame.
  EXPECT_EQ(otherCounts.backs, 1);
  EXPECT_EQ(probeCounts.backs, 0);
  game.Frame();
  EXPECT_TRUE(ui().IsOpened(L::SetLayer));
  Back();
  EXPECT_EQ(probeCounts.backs, 1);
  game.Frame();
  EXPECT_TRUE(LayerManager::OpenLayers().empty());
}

TEST_F(LayerFrameworkTest, ATopmostLayerThatIgnoresTheBackKeySwallowsIt) {
  ui().Show(L::SetLayer);
  ui().Show(L::GameUILayer);  // over the dialog
  Back();
  // DeafLayer is no IBackKeyHandler, yet the press must not fall through to the dialog beneath it,
  // which would close unseen.
  EXPECT_EQ(probeCounts.backs, 0);
  EXPECT_TRUE(ui().IsOpened(L::SetLayer));
}

TEST_F(LayerFrameworkTest, ASceneSwitchClosesStrandedDialogsAndGivesInputBack) {
  game.world.RegisterTemplate("Prefabs/Layers/GameLoadLayer", [](engine::Node& root) {
    kit::Stretch(root);
    root.Add<DeafLayer>();
  });
  ui().Show(L::SetLayer);
  ui().Show(L::LanguageLayer);
  // This is a second switch, which takes away the current EventSystem. No time has passed since
  // Show, so the opening animation still holds the raycaster too, and the scene switch has to undo
  // both.
  LayerManager::SetInteactionByEsy(false);  // a reward animation under way
  ASSERT_EQ(engine::EventSystem::Current(), nullptr);

  LevelManager::Instance()->LoadScene(SceneType::Game, false);
  EXPECT_FALSE(ui().IsOpened(L::SetLayer));
  EXPECT_FALSE(ui().IsOpened(L::LanguageLayer));
  EXPECT_TRUE(ui().IsOpened(L::GameLoadLayer));  // the loading bar leads on
  // The event system must be back within LoadScene itself; the hold of the cut-off animation gets
  // one more frame to clear.
  EXPECT_NE(engine::EventSystem::Current(), nullptr);
  game.Frame();
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
  ASSERT_EQ(LayerManager::OpenLayers().size(), 1u);
  EXPECT_EQ(LayerManager::OpenLayers()[0]->Name(), "GameLoadLayer");
}

}  // namespace
