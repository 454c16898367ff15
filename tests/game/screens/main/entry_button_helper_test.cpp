// The spin-wheel entry: the levels each free spin needs, the button's two
// faces and the hint bubble that shows once an install.
#include <gtest/gtest.h>

#include "game/screens/main/entry_button_helper.h"
#include "menu_world.h"

namespace {

using menu_test::MenuWorld;
namespace Helper = EntryButtonHelper;

// A spin-wheel button with its two faces, and a bubble, as the template gives them.
struct SpinButton {
  explicit SpinButton(engine::Node& parent) : button(parent.AddChild("btn_spinWheel")) {
    button.AddChild("spin");
    button.AddChild("progress").AddChild("Text").Add<engine::Text>();
    bubble.AddChild("Text").Add<engine::Text>();
  }
  std::string Progress() { return button.Find("progress/Text")->Get<engine::Text>()->GetText(); }
  // Must stay declared before bubble. Members are initialized in the order of their declaration,
  // and bubble's initializer calls button.Parent().
  engine::Node& button;
  engine::Node& bubble = button.Parent()->AddChild("obj_qipao");
};

TEST(SpinWheelEntry, TheTargetGrowsWithTheSpinsUsed) {
  MenuWorld world;
  // The target stops growing at 10: three spins used and seven spins used give the same number.
  for (auto [used, target] : {std::pair{0, 3}, {1, 5}, {2, 8}, {3, 10}, {7, 10}}) {
    world.records().SetUseSpinWheelCount(used);
    EXPECT_EQ(Helper::GetSpinWheelTargetCount(), target) << used << " spins used";
  }
}

TEST(SpinWheelEntry, TheButtonShowsTheSpinWhenDueAndElseTheCountsAndHidesBeforeLevelThree) {
  MenuWorld world;
  SpinButton spin(world.game.Canvas());
  // The spin face shows when the count reaches the target, so 5 of 5 shows the spin and 4 of 5
  // shows "4/5". The two faces are never on together.
  Helper::RefreshSpinWheelProgress(&spin.button, 5, 5);
  EXPECT_TRUE(spin.button.Find("spin")->ActiveSelf());
  EXPECT_FALSE(spin.button.Find("progress")->ActiveSelf());
  Helper::RefreshSpinWheelProgress(&spin.button, 4, 5);
  EXPECT_FALSE(spin.button.Find("spin")->ActiveSelf());
  EXPECT_TRUE(spin.button.Find("progress")->ActiveSelf());
  EXPECT_EQ(spin.Progress(), "4/5");

  Helper::SetSpinWheelVisible(&spin.button, 2);
  EXPECT_FALSE(spin.button.ActiveSelf());
  Helper::SetSpinWheelVisible(&spin.button, 3);
  EXPECT_TRUE(spin.button.ActiveSelf());
  // Without its faces, a button is left alone.
  engine::Node& bare = world.game.Canvas().AddChild("bare");
  // There is nothing to expect here; the call only has to return although neither face is found.
  Helper::RefreshSpinWheelProgress(&bare, 1, 3);
}

TEST(SpinWheelEntry, TheHintBubbleShowsOnceAnInstallAfterItsDelayAndNeverAtOneLevelWon) {
  MenuWorld world;
  SpinButton spin(world.game.Canvas());
  int shown = 0;
  auto show = [&](bool selfPlay) {
    EXPECT_FALSE(selfPlay);
    ++shown;
  };
  // One level won shows no bubble and must not use up the one showing either, or the second part
  // of this test would fail.
  world.records().SetPassLevelCount(1);
  Helper::RefreshSpinWheelProgress(&spin.button, &spin.bubble, 0.6f, show);
  world.game.Seconds(1);
  EXPECT_EQ(shown, 0);

  // No spin has been used, so the target is 3, and 3 - 2 leaves the 1 in the bubble's text.
  world.records().SetPassLevelCount(2);  // 2 of 3
  const auto info = Helper::RefreshSpinWheelProgress(&spin.button, &spin.bubble, 0.6f, show);
  EXPECT_EQ(info.CurCount, 2);
  EXPECT_EQ(info.TargetCount, 3);
  EXPECT_EQ(spin.bubble.Find("Text")->Get<engine::Text>()->GetText(), "Win 1 more levels to spin the wheel!");
  world.game.Seconds(0.5);
  EXPECT_EQ(shown, 0);
  // Together with the 0.5 seconds above this makes 0.65, just past the delay of 0.6.
  world.game.Seconds(0.15);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(world.records().GetInt("IsShowedSpinQiPao"), 1);

  // The record set by the first showing stops this one, although the counts still call for a hint.
  Helper::RefreshSpinWheelProgress(&spin.button, &spin.bubble, 0.6f, show);
  world.game.Seconds(1);
  EXPECT_EQ(shown, 1);
}

}  // namespace
