// The main menu as a player meets it: the level shown and started, the end
// of the levels, the gather-in, the tab page and the win-streak opener.
#include <gtest/gtest.h>

#include "game/screens/flow/level_manager.h"
#include "game/screens/main/development_layer.h"
#include "menu_world.h"

namespace {

using menu_test::MenuWorld;
constexpr std::string_view kLevel = RecordDataManager::Keys::CurPlayLevel;

std::string TextOf(const engine::Handle<engine::Text>& text) { return text ? text->GetText() : "<none>"; }

TEST(MainMenu, ShowsTheLevelToPlayWithTheNextOnesAndComingSoonPastTheLast) {
  struct Case {
    int level;
    std::string button, hex, next;
    bool startable;
  };
  // The shipped table ends at level 1,400.
  for (const Case& c : {Case{1, "Level 1", "1", "2", true}, Case{1400, "Level 1400", "1400", "1401", true},
                        Case{1401, "Coming soon", "", "1402", false}}) {
    SCOPED_TRACE(c.level);
    // The level is put into the records before the menu opens, and each case has a world of its
    // own.
    MenuWorld world({{kLevel, c.level}});
    MainLayer& menu = world.OpenMenu();
    EXPECT_EQ(TextOf(menu.text_curLevel), c.button);
    ASSERT_EQ(menu.nextLevelList.size(), 3u);
    EXPECT_EQ(TextOf(menu.nextLevelList[0]), c.next);
    // The list holds the three levels after the current one and counts on past the end of the
    // table: level 1400 gives 1401, 1402 and 1403.
    EXPECT_EQ(TextOf(menu.nextLevelList[2]), std::to_string(c.level + 3));
    EXPECT_EQ(menu.text_curLevelHex->GetNode().ActiveSelf(), c.startable);
    if (c.startable) {
      EXPECT_EQ(TextOf(menu.text_curLevelHex), c.hex);
    }
    EXPECT_EQ(menu.obj_allDone->ActiveSelf(), !c.startable);
    EXPECT_TRUE(menu.btn_start->ActiveSelf());
    // Past the last level the start button stays visible and only stops taking presses, while the
    // all-done object appears.
    EXPECT_EQ(menu.startButton->IsInteractable(), c.startable);
    EXPECT_EQ(TextOf(menu.text_gold), std::to_string(world.records().Gold()));
  }
}

TEST(MainMenu, StartingEntersTheLevelButPastTheLastLevelNothingStartsOrIsSent) {
  {
    // The braces end this world before the next one is built, since the level manager and the menu
    // are each reached through a single instance.
    MenuWorld world({{kLevel, 1400}});
    world.OpenMenu().ToGame("wheel");
    EXPECT_EQ(LevelManager::Instance()->SceneType(), SceneType::Game);
    EXPECT_FALSE(MainLayer::Exist());
    EXPECT_EQ(world.Events("Game_Enter"), 1u);
  }
  {
    MenuWorld world({{kLevel, 1401}});
    MainLayer& menu = world.OpenMenu();
    // By now the gather-in is over and input is back on, so a refusal below comes from the level
    // and not from the opening animation.
    world.game.Seconds(1);
    menu.ToGame("wheel");
    // Both calls go past the disabled button, so the check for the last level has to sit behind
    // them and not only in the button's state.
    menu.OnClickStartGame();
    EXPECT_EQ(LevelManager::Instance()->SceneType(), SceneType::Main);
    EXPECT_TRUE(MainLayer::Exist());
    EXPECT_EQ(world.Events("Game_Enter"), 0u);
  }
}

TEST(MainMenu, GathersInFromOffScreenWithInputOffUntilItHasSettled) {
  MenuWorld world;
  MainLayer& menu = world.OpenMenu();
  // These are the places where the gather-in starts, not where it ends. The top starts 1000 above
  // its rest and the bottom 1000 below; the sides start at x = 1000 and -1000.
  const glm::vec2 top = menu.trans_top->AnchoredPosition(), bottom = menu.trans_bottom->AnchoredPosition();
  const glm::vec2 right = menu.trans_right->AnchoredPosition(), left = menu.trans_left->AnchoredPosition();
  EXPECT_FALSE(LayerManager::IsEventSystemAble());
  EXPECT_FLOAT_EQ(menu.trans_top->LocalScale().x, 0.8f);
  world.game.Seconds(0.55);
  EXPECT_FALSE(LayerManager::IsEventSystemAble());
  // Input comes back somewhere between 0.55 and 0.65 seconds after the opening.
  world.game.Seconds(0.1);
  EXPECT_TRUE(LayerManager::IsEventSystemAble());
  EXPECT_FLOAT_EQ(menu.trans_top->AnchoredPosition().y, top.y - 1000);
  EXPECT_FLOAT_EQ(menu.trans_bottom->AnchoredPosition().y, bottom.y + 1000);
  EXPECT_FLOAT_EQ(right.x, 1000);
  EXPECT_FLOAT_EQ(left.x, -1000);
  EXPECT_FLOAT_EQ(menu.trans_right->AnchoredPosition().y, right.y);
  EXPECT_FLOAT_EQ(menu.trans_left->LocalScale().x, 1);

  // Enabled again, it gathers in to the same places.
  const glm::vec2 rest = menu.trans_left->AnchoredPosition();
  menu.GetNode().SetActive(false);
  menu.GetNode().SetActive(true);
  // The start is the same fixed place as the first time. If it were reckoned from wherever the
  // part stood, each new enabling could shift the menu a little further.
  EXPECT_FLOAT_EQ(menu.trans_left->AnchoredPosition().x, -1000);
  world.game.Seconds(0.7);
  EXPECT_FLOAT_EQ(menu.trans_left->AnchoredPosition().x, rest.x);
}

TEST(MainMenu, WhileTheWinStreakLadderWaitsInputIsOffAndTheButtonsDoNothing) {
  MenuWorld world;
  int opened = 0;
  // The opener is replaced by a counter, so the test sees when the ladder would open without
  // needing the ladder itself.
  world.live().OpenWinStreakLayer = [&] { ++opened; };
  MainLayer& menu = world.OpenMenu();
  world.game.Seconds(1);
  menu.ShowWinStreak(0.2f);
  EXPECT_FALSE(LayerManager::IsCanUIInteaction());
  // The button's handler is called directly, so the switched-off input alone would not stop it;
  // the menu's own lock flag has to.
  menu.OnClickStartGame();
  menu.OnClickTab(1);  // the tab bar is not locked
  EXPECT_EQ(LevelManager::Instance()->SceneType(), SceneType::Main);
  world.game.Seconds(0.75);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(menu.lockBtnOpFlag);
  // The ladder opens between 0.75 and 0.85 seconds after the call, well after the 0.2 passed in.
  // The lock and the input are released at that same point, not earlier.
  world.game.Seconds(0.1);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(menu.lockBtnOpFlag);
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
}

// Two of three levels won: once an install, the wheel's hint bubble pops in
// as the menu has gathered in, stays two seconds and shrinks away.
TEST(MainMenu, TheOneTimeHintBubblePopsInThenShrinksAway) {
  // Level 4 is high enough for the wheel's button, which appears from level 3, and two wins of the
  // three needed are enough for the hint.
  MenuWorld world({{RecordDataManager::Keys::CurPlayLevel, 4}, {RecordDataManager::Keys::PassLevelCount, 2}});
  MainLayer& menu = world.OpenMenu();
  engine::Node& bubble = *menu.obj_qipao;
  world.game.Seconds(0.55);
  EXPECT_FALSE(bubble.ActiveInHierarchy());
  world.game.Seconds(0.45);  // popped in
  EXPECT_TRUE(bubble.ActiveInHierarchy());
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 1);
  world.game.Seconds(1.5);
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 1);
  // This reaches 3 seconds after the opening. The bubble was still at full size at 2.5, so its
  // shrinking falls into this last half second.
  world.game.Seconds(0.5);
  EXPECT_FLOAT_EQ(bubble.LocalScale().x, 0);
  EXPECT_EQ(world.records().GetInt("IsShowedSpinQiPao"), 1);
}

TEST(MainMenu, TheSecondTabShowsThePlaceholderPageAndHomeTakesItAway) {
  MenuWorld world;
  MainLayer& menu = world.OpenMenu();
  world.game.Seconds(1);
  EXPECT_EQ(menu.tabManager->curTabIndex, 1);
  world.Events("Main");
  menu.OnClickTab(2);
  // The second press on the open tab must not add another page; the child count below would then
  // be 2.
  menu.OnClickTab(2);
  ASSERT_TRUE(DevelopmentLayer::Exist());
  EXPECT_EQ(DevelopmentLayer::Instance()->GetNode().Parent(), menu.GetNode().Find("tabLayerPoint"));
  EXPECT_EQ(menu.GetNode().Find("tabLayerPoint")->ChildCount(), 1u);
  EXPECT_EQ(menu.tabManager->curTabIndex, 2);
  menu.OnClickTab(1);
  // Taking the page away gets one frame to take effect before the check.
  world.game.Frame();
  EXPECT_FALSE(DevelopmentLayer::Exist());
  EXPECT_EQ(world.Events("Main"), 1u);
}

}  // namespace
