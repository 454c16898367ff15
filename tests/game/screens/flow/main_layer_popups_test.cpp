// The pop-ups over a main menu just made: the rating prompt once an
// install from level 5, else the win-streak ladder by its rules, and the
// unclaimed win-streak rewards once the event is over.
#include <gtest/gtest.h>

#include "../main/menu_world.h"
#include "game/screens/main/show_common_reward_layer.h"

namespace {

using menu_test::MenuWorld;
using menu_test::StandInRating;
constexpr std::string_view kLevel = RecordDataManager::Keys::CurPlayLevel;

// The win-streak event as the hooks answer for it, and what it was asked to do.
struct WinStreak {
  // The defaults are a running event whose ladder has already popped, with nothing due, so a plain
  // `WinStreak{}` opens nothing. Each test names just the fields that depart from that.
  bool active = true, timeLeft = true, rewardToClaim = false, firstShow = false, popped = true, finalPrize = false;
  int opened = 0;
  // Stays empty until the hook is called, which tells "never set" apart from "set to false".
  std::optional<bool> autoPopup;

  // The hooks hold `this` and read the fields at each call. A field changed after plugging is
  // therefore seen by the next check, while a copy made after plugging is not.
  void Plug(LiveFeatureHooks& live) {
    live.IsEventActived = [this](GameEventEnum e) { return e == GameEventEnum::winStreak && active; };
    live.IsHaveRemainingTime = [this](GameEventEnum) { return timeLeft; };
    live.IsHaveEventRewardToClaim = [this](GameEventEnum) { return rewardToClaim; };
    live.IsFirstShow = [this] { return firstShow; };
    live.IsPupupded = [this] { return popped; };
    live.CanClaimFinalPrize = [this] { return finalPrize; };
    live.SetWinStreakAutoPopup = [this](bool on) { autoPopup = on; };
    live.OpenWinStreakLayer = [this] { ++opened; };
  }
};

TEST(MenuPopups, TheRatingPromptOpensOnceAnInstallFromLevelFiveAndHoldsBackTheLadder) {
  MenuWorld world({{kLevel, 5}});
  // `firstShow` makes the ladder due as well, so a count of 0 below means that the prompt held it
  // back.
  WinStreak streak{.firstShow = true};
  streak.Plug(world.live());
  world.OpenMenu();
  EXPECT_TRUE(StandInRating::Exist());
  EXPECT_EQ(world.records().GetInt(RecordDataManager::Keys::RatingLayer), 1);
  // Well past the 0.85 s within which a due ladder opens in the rules test, so 0 cannot just mean
  // too early.
  world.game.Seconds(2);
  EXPECT_EQ(streak.opened, 0);

  // The next menu: no second prompt, the ladder's turn.
  StandInRating::Instance()->CloseWithDestory();
  UIManager::CloseLayer(&MainLayer::Instance()->GetNode());
  world.game.Frame();
  world.OpenMenu();
  EXPECT_FALSE(StandInRating::Exist());
  world.game.Seconds(2);
  EXPECT_EQ(streak.opened, 1);
}

TEST(MenuPopups, BelowLevelFiveThereIsNoRatingPrompt) {
  MenuWorld world({{kLevel, 4}});
  world.OpenMenu();
  EXPECT_FALSE(StandInRating::Exist());
  EXPECT_EQ(world.records().GetInt(RecordDataManager::Keys::RatingLayer), 0);
}

TEST(MenuPopups, TheLadderOpensByItsRules) {
  struct Case {
    const char* name;
    WinStreak streak;
    bool opens;
    // Empty where the auto-popup hook must not be called at all.
    std::optional<bool> autoPopup;
  };
  const Case cases[] = {
      {"no event", {.active = false, .firstShow = true}, false, {}},
      {"over with a reward", {.timeLeft = false, .rewardToClaim = true}, true, {}},
      {"over, nothing left", {.timeLeft = false}, false, {}},
      {"never shown", {.firstShow = true, .popped = false}, true, {}},
      {"shown, never by itself", {.popped = false}, true, true},
      {"popped, final prize due", {.finalPrize = true}, true, {}},
      {"popped, nothing due", {}, false, {}},
  };
  // Taken by copy because the hooks write into the streak, and declared ahead of `world` so that
  // it outlives the hooks pointing at it.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    MenuWorld world;
    c.streak.Plug(world.live());
    MainLayer& menu = world.OpenMenu();
    EXPECT_EQ(menu.lockBtnOpFlag, c.opens);
    EXPECT_EQ(c.streak.autoPopup, c.autoPopup);
    world.game.Seconds(0.7);  // the gather-in is over; the ladder waits 0.2 s more
    // Input is off exactly while a ladder is on its way, and must be back once it has opened.
    EXPECT_EQ(LayerManager::IsEventSystemAble(), !c.opens);
    EXPECT_EQ(c.streak.opened, 0);
    // 0.15 s is enough for the 0.2 s wait because part of that wait has already run by the checks
    // above.
    world.game.Seconds(0.15);
    EXPECT_EQ(c.streak.opened, c.opens ? 1 : 0);
    EXPECT_TRUE(LayerManager::IsEventSystemAble());
  }
}

TEST(MenuPopups, UnclaimedRewardsShowOverTheMenuOnceTheEventIsOverAndArePaidOnTheClaim) {
  MenuWorld world;
  int paid = 0;
  WinStreak streak{.active = false, .timeLeft = false, .rewardToClaim = true};
  streak.Plug(world.live());
  world.live().GetAllUnClaimedRewards = [] { return std::vector<std::pair<int, int>>{{0, 40}, {1, 2}}; };
  world.live().GiveUnClaimedReward = [&] { ++paid; };

  LayerManager::CheckUnClaimRewardPopup(0.2f);  // no menu: nothing
  // Longer than the 0.2 s delay, so the missing menu is what keeps the screen away.
  world.game.Seconds(0.5);
  EXPECT_FALSE(UIManager::Instance()->IsOpened(Consts::Layer::ShowCommonRewardLayer));

  world.OpenMenu();
  world.game.Seconds(1);
  LayerManager::CheckUnClaimRewardPopup(0.2f);
  // 0.1 s falls short of the 0.2 s delay and the further 0.15 s passes it, at 0.25 s in all.
  world.game.Seconds(0.1);
  EXPECT_FALSE(UIManager::Instance()->IsOpened(Consts::Layer::ShowCommonRewardLayer));
  world.game.Seconds(0.15);
  engine::Node* shown = world.game.world.FindNode("ShowCommonRewardLayer");
  ASSERT_NE(shown, nullptr);
  auto* display = shown->Get<ShowCommonRewardLayer>();
  world.game.Seconds(1);
  EXPECT_EQ(display->items.size(), 2u);
  EXPECT_EQ(display->TextTip->GetText(), "You left these rewards behind. Here they are!");
  display->ButtonClaim->onClick.Invoke();
  world.game.Seconds(3);
  EXPECT_EQ(paid, 1);

  // The menu is still open and the rewards hook still returns two pairs, so this flag alone must
  // stop the screen. The last check also needs the claimed screen to have closed.
  streak.rewardToClaim = false;
  LayerManager::CheckUnClaimRewardPopup(0);
  world.game.Seconds(0.5);
  EXPECT_FALSE(UIManager::Instance()->IsOpened(Consts::Layer::ShowCommonRewardLayer));
}

}  // namespace
