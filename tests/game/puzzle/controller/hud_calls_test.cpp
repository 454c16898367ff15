// What the HUD and the level-1 guide are told, in order, while a level is
// played: the screens above the board plug in and see these calls.
#include "board_world.h"

#include "game/puzzle/controller/game_ui_port.h"

namespace board_test {
namespace {

struct FakeHud : IGameUILayer {
  std::vector<std::string> calls;
  void InitOnGameStart() override { calls.push_back("InitOnGameStart"); }
  void RefreshMoveTextOnActionStart() override { calls.push_back("RefreshMoveTextOnActionStart"); }
  void RefreshProgress(bool hasAni) override {
    calls.push_back(hasAni ? "RefreshProgress" : "RefreshProgress(no ani)");
  }
  void PlayTargetIconFly(int color, glm::vec3) override {
    calls.push_back("PlayTargetIconFly " + std::to_string(color));
  }
  void SetBoosterPanel(BoosterType type) override { calls.push_back("SetBoosterPanel " + std::to_string(int(type))); }
  void RefreshPropBtnState() override { calls.push_back("RefreshPropBtnState"); }
  void HideGuideFlag() override { calls.push_back("HideGuideFlag"); }
  // The calls so far, repeats folded ("PlayTargetIconFly 2 x10").
  std::string Folded() {
    std::string out;
    for (size_t i = 0; i < calls.size();) {
      size_t j = i;
      while (j < calls.size() && calls[j] == calls[i]) ++j;
      out += calls[i] + (j - i > 1 ? " x" + std::to_string(j - i) : "") + "; ";
      i = j;
    }
    calls.clear();
    return out;
  }
};

TEST(HudCalls, TheHudFollowsAMergeAClearABoosterAndAReplay) {
  BoardWorld board;
  board.PutLevels({Row{.id = 1, .goal = "2_10;0_100", .moves = 9}});
  Piles piles;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) piles[{c, r}] = {{(c + r) % 2 ? HC::Green : HC::Purple, 1}};
  piles[{1, 1}] = {{HC::Blue, 2}, {HC::Red, 6}};
  piles[{1, 0}] = {{HC::Red, 4}};
  board.PutPreset(1, {"ooo", "ooo", "ooo"}, piles);
  FakeHud hud;
  GetGameUiHooks().GetOpenHud = [&]() -> IGameUILayer* { return &hud; };
  board.Enter(1);
  EXPECT_TRUE(board.Game().IsGuideRunning());
  GameGuideVisualController& guide = *board.Game().guideVisualController;
  EXPECT_TRUE(guide.IsApplied());

  // A tap on a lone pile merges nothing, but ends the guide.
  ASSERT_TRUE(board.Tap(2, 2));
  EXPECT_EQ(hud.Folded(), "HideGuideFlag; ");
  EXPECT_FALSE(guide.IsApplied());

  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(hud.Folded(), "RefreshMoveTextOnActionStart; PlayTargetIconFly 2 x10; RefreshProgress; ");

  board.Game().ArmBooster(BoosterType::Hammer);
  ASSERT_TRUE(board.Tap(0, 0));
  ASSERT_TRUE(board.Settle());
  const std::string booster = hud.Folded();
  EXPECT_EQ(booster.substr(0, booster.find("PlayTargetIconFly")),
            "SetBoosterPanel 1; RefreshPropBtnState; SetBoosterPanel 0; ");
  EXPECT_TRUE(booster.ends_with("RefreshProgress; ")) << booster;

  board.Game().ReplayGame();
  EXPECT_EQ(hud.Folded(), "SetBoosterPanel 0; InitOnGameStart; ");
  EXPECT_TRUE(guide.IsApplied());  // level 1 again: the guide shows again
  GetGameUiHooks().GetOpenHud = {};
}

}  // namespace
}  // namespace board_test
