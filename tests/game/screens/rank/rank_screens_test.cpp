// The leaderboard's screens played through the driver: what a player would
// lose is a prize (paid twice, or never when the board ends while its
// screen is open), the wrong screen for the board's state, or a row that
// shows someone else's name or not the player's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "commands.h"
#include "engine/graphics/graphics.h"
#include "engine/ui/recycle_list.h"
#include "game/foundation/consts.h"
#include "game/layers/ui_manager.h"
#include "game/progress/calendar.h"
#include "game/progress/game_data.h"
#include "game/progress/rank_manager.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/rank/festival_rank_ui.h"
#include "game/screens/rank/rank_layers.h"
#include "game/screens/rank/rank_lists.h"
#include "session.h"

namespace {

using Layer = Consts::Layer;

int64_t Millis(int y, unsigned m, unsigned d, int hour = 12) {
  return (*Calendar::SecondsOf(std::chrono::year(y) / m / d) + hour * 3600) * 1000;
}

struct Game {
  explicit Game(int64_t millis = Millis(2026, 3, 4), std::string level = "12",
                std::vector<std::pair<std::string, std::string>> extra = {}) {
    drive::DriveOptions options;
    options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", level}, {"IsShowRankGuide", "1"}};
    for (auto& record : extra) options.records.push_back(record);
    options.wallClockMillis = millis;
    options.logToStderr = false;
    opened = drive::Session::Open(std::move(options));
    if (opened.session) Do("wait 2");
  }
  drive::Reply Do(std::string_view line) { return commands.Execute(*opened.session, line); }
  void Open() {
    GetLiveFeatureHooks().OpenRankLayer();
    Do("wait 1");
  }
  bool IsOpen(Layer layer) { return UIManager::Instance()->IsOpened(layer); }
  void Join() {
    Open();
    ASSERT_TRUE(IsOpen(Layer::RankEntranceLayer));
    ASSERT_TRUE(Do("press RankEntranceLayer/joinBtn")["ok"]);
    Do("wait 1");
    ASSERT_TRUE(IsOpen(Layer::RankMainLayer));
  }
  void Close() {
    ASSERT_TRUE(Do("press RankMainLayer/closeBtn")["ok"]);
    Do("wait 0.5");
  }
  RankManager& Rank() { return RankManager::Instance(); }

  drive::Session::Opened opened;
  drive::Commands commands = drive::MakeCommands();
};

struct Purse {
  int gold, hammers, balls;
  static Purse Now() {
    return {GameData::GetMyGold(), GameData::GetPropHammerCount(), GameData::GetPropLightBallCount()};
  }
};

TEST(RankScreens, AFirstPlaceEndingWhileTheBoardIsOpenIsPaidOnceAtTheNextOpening) {
  Game game(Millis(2026, 3, 4), "12", {{"UserName", "Ada"}});
  ASSERT_TRUE(game.opened.session) << game.opened.error;
  game.Join();
  game.Rank().AddRankScore(100000);  // far above any robot
  game.Close();
  game.Open();  // grants the tiers reached
  ASSERT_TRUE(game.IsOpen(Layer::RankMainLayer));
  const Purse before = Purse::Now();

  game.Do("clock 864000");  // the board ends while its screen is open
  game.Close();
  ASSERT_TRUE(game.Rank().rankData) << "closing deleted an unsettled board";
  EXPECT_FALSE(game.Rank().rankData->isGetFinialReward);
  EXPECT_EQ(Purse::Now().gold, before.gold);

  game.Open();
  ASSERT_TRUE(game.IsOpen(Layer::RankMainLayer));
  RankMainLayer* board = RankMainLayer::Instance();
  ASSERT_TRUE(board && board->finalResult);
  EXPECT_EQ(board->finalResult->place, 1);
  EXPECT_TRUE(game.IsOpen(Layer::WinStreakBoxRewardLayer)) << "the prize popup";
  const Purse after = Purse::Now();
  EXPECT_EQ(after.gold - before.gold, 800);
  EXPECT_EQ(after.hammers - before.hammers, 3);
  EXPECT_EQ(after.balls - before.balls, 3);
  // The ended board is drawn from its final standings, the player on top.
  auto* list = board->ScrollView.Get();
  ASSERT_TRUE(list && !list->_data.empty());
  EXPECT_EQ(list->_data.front().uid, 1);

  game.Do("wait 7");  // the prize popup has gone
  ASSERT_TRUE(game.IsOpen(Layer::RankMainLayer));
  ASSERT_TRUE(game.Rank().rankData) << "a settled board stays while its screen shows it";
  EXPECT_TRUE(game.Rank().rankData->isGetFinialReward);
  // A new name and avatar given meanwhile reach the player's row.
  ASSERT_TRUE(game.Do("press RankRow/clickBtn")["ok"]);
  game.Do("wait 0.5");
  ASSERT_TRUE(game.IsOpen(Layer::UserHeadLayer));
  ASSERT_TRUE(game.Do("press UserHeadLayer/inputField")["ok"]);
  game.Do("wait 0.4");
  game.Do("type Lovelace");
  ASSERT_TRUE(game.Do("press UserHeadLayer/HeadIcon_7")["ok"]);
  ASSERT_TRUE(game.Do("press UserHeadLayer/okBtn")["ok"]);
  game.Do("wait 0.5");
  auto* row = static_cast<RankMainCellView*>(list->scroller->GetCellViewAtDataIndex(0));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->userName->GetText(), "AdaLovelace");
  EXPECT_EQ(row->mData.headIcon, "7");
  EXPECT_EQ(game.Rank().rankData->Player()->name, "AdaLovelace");

  game.Close();
  EXPECT_FALSE(game.Rank().rankData);
  EXPECT_EQ(GameData::GetRankData(), "");
  game.Open();  // a new board can be joined; nothing is paid again
  EXPECT_TRUE(game.IsOpen(Layer::RankEntranceLayer));
  EXPECT_EQ(Purse::Now().gold, after.gold);
}

TEST(RankScreens, AClockSetYearsBackThenForwardPaysTheBoardOnce) {
  Game game;
  ASSERT_TRUE(game.opened.session) << game.opened.error;
  game.Join();
  game.Rank().AddRankScore(100000);
  game.Close();
  game.Do("clock -94608000");  // three years back: the board still runs
  game.Open();
  ASSERT_TRUE(game.IsOpen(Layer::RankMainLayer));
  game.Close();
  const Purse before = Purse::Now();
  game.Do("clock 189216000");  // six years on: it has ended
  game.Open();
  game.Do("wait 7");
  if (game.IsOpen(Layer::RankMainLayer)) game.Close();
  EXPECT_EQ(Purse::Now().gold - before.gold, 800);
  EXPECT_FALSE(game.Rank().rankData);
  game.Open();
  game.Do("wait 7");
  EXPECT_EQ(Purse::Now().gold - before.gold, 800);
}

// Into a higher tier the reward pops to the new tier's; its content switches
// once the pop is back at full size, not at its peak.
TEST(RankScreens, TheRewardSwitchesToTheNewTierOnceItsPopHasShrunkBack) {
  Game game;
  ASSERT_TRUE(game.opened.session) << game.opened.error;
  game.Join();
  game.Close();
  game.Rank().AddRankScore(400);  // from the first tier (30 coins) into the second (a hammer)
  GetLiveFeatureHooks().OpenRankLayer();
  RankMainLayer* board = RankMainLayer::Instance();
  ASSERT_TRUE(board);
  engine::Node& icon = board->RewardIconImage->GetNode();
  game.Do("wait 0.8");  // the counter is full; the pop is past its peak
  EXPECT_GT(icon.LocalScale().x, 1.2f);
  EXPECT_EQ(board->RewardNumText->GetText(), "x30");
  game.Do("wait 0.3");
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.0f);
  EXPECT_EQ(board->RewardNumText->GetText(), "x1");
}

TEST(RankScreens, TheOpenerShowsTheJoinDialogOrTheBoardByState) {
  {
    Game early(Millis(2026, 3, 4), "3");  // the leaderboard unlocks at level 11
    ASSERT_TRUE(early.opened.session) << early.opened.error;
    early.Open();
    EXPECT_FALSE(early.IsOpen(Layer::RankEntranceLayer)) << "a dialog that can't join must go at once";
    EXPECT_FALSE(early.IsOpen(Layer::RankMainLayer));
  }
  Game game;
  ASSERT_TRUE(game.opened.session) << game.opened.error;
  game.Open();
  EXPECT_TRUE(game.IsOpen(Layer::RankEntranceLayer));
  EXPECT_FALSE(game.Rank().rankData);
  game.Do("host online 0");
  game.Do("press RankEntranceLayer/joinBtn");
  game.Do("wait 0.5");
  EXPECT_FALSE(game.Rank().rankData) << "joined without a network";
  game.Do("host online 1");
  game.Do("press RankEntranceLayer/joinBtn");
  game.Do("wait 1");
  EXPECT_TRUE(game.Rank().rankData);
  EXPECT_FALSE(game.IsOpen(Layer::RankEntranceLayer));
  EXPECT_TRUE(game.IsOpen(Layer::RankMainLayer));
  game.Close();
  game.Open();  // a running board
  EXPECT_TRUE(game.IsOpen(Layer::RankMainLayer));
  EXPECT_FALSE(game.IsOpen(Layer::RankEntranceLayer));
}

// The rules open by themselves 0.7 s into the first board screen, also
// when it was closed before, and never again once they have.
TEST(RankScreens, TheRulesOpenByThemselvesOnceAlsoAfterTheBoardClosedQuickly) {
  Game game(Millis(2026, 3, 4), "12", {{"IsShowRankGuide", "0"}});
  ASSERT_TRUE(game.opened.session) << game.opened.error;
  ASSERT_FALSE(GameData::IsShowRankGuide());
  game.Open();
  ASSERT_TRUE(game.Do("press RankEntranceLayer/joinBtn")["ok"]);
  game.Do("wait 0.3");
  game.Close();
  ASSERT_FALSE(game.IsOpen(Layer::RankMainLayer));
  ASSERT_TRUE(game.IsOpen(Layer::RankGuideLayer));
  EXPECT_TRUE(GameData::IsShowRankGuide());
  RankGuideLayer* guide = RankGuideLayer::Instance();
  ASSERT_TRUE(guide && !guide->guideItems.empty());
  EXPECT_FALSE(guide->guideItems.back()->ActiveSelf()) << "the first opening reveals the items one by one";
  ASSERT_TRUE(game.Do("press RankGuideLayer/closeBtn")["ok"]);

  game.Open();
  game.Do("wait 1");
  EXPECT_TRUE(game.IsOpen(Layer::RankMainLayer));
  EXPECT_FALSE(game.IsOpen(Layer::RankGuideLayer));
}

TEST(RankScreens, ThePlayersRowIsMarkedShowsItsNameUnchangedAndIsPinnedWhileBelowTheView) {
  const std::string name = "Zoë 🐝 {0} \"Ω\" 名前";
  Game game(Millis(2026, 3, 4), "12", {{"UserName", name}});
  ASSERT_TRUE(game.opened.session) << game.opened.error;
  game.Join();
  // Right after joining every score reads 0.
  RankMainLayer* board = RankMainLayer::Instance();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->ScrollView->userCellView->rankScore->GetText(), "0");
  game.Close();

  // Eleven robots ahead of the player: the player is 12th.
  auto& entries = game.Rank().rankData->robotSaveDatas;
  for (size_t i = 1; i < entries.size(); ++i) entries[i].score = i <= 11 ? 5000 - static_cast<int>(i) : 0;
  entries[5].name = "{robot} 🎃";
  game.Rank().AddRankScore(900);
  game.Open();
  board = RankMainLayer::Instance();
  ASSERT_TRUE(board);
  RankMainScrollView& list = *board->ScrollView;
  ASSERT_EQ(list._lastKnownUserIndex, 11);
  RankMainCellView& pinned = *list.userCellView;
  EXPECT_TRUE(pinned.GetNode().ActiveInHierarchy()) << "the player's row lies below the view";
  EXPECT_EQ(pinned.userName->GetText(), name);
  EXPECT_EQ(pinned.rankNum->GetText(), "12");
  EXPECT_TRUE(pinned.bg2->ActiveSelf());
  EXPECT_FALSE(pinned.bg1->ActiveSelf());

  engine::RecycleList& rows = *list.scroller;
  bool sawRobotName = false;
  for (int i = rows.StartDataIndex(); i <= rows.EndDataIndex(); ++i) {
    auto* row = static_cast<RankMainCellView*>(rows.GetCellViewAtDataIndex(i));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->bg2->ActiveSelf()) << i;  // only the player's row is marked
    sawRobotName |= row->userName->GetText() == "{robot} 🎃";
    EXPECT_EQ(row->rankIcons[0]->ActiveSelf(), i == 0);
    EXPECT_EQ(row->rankBox->GetNode().ActiveSelf(), i < 3);
  }
  EXPECT_TRUE(sawRobotName);

  rows.JumpToDataIndex(19);  // scrolled past the player's row
  game.Do("wait 0.2");
  EXPECT_FALSE(pinned.GetNode().ActiveInHierarchy());
  rows.JumpToDataIndex(0);
  game.Do("wait 0.2");
  EXPECT_TRUE(pinned.GetNode().ActiveInHierarchy());

  // A tap on another player's row opens nothing; on the pinned row the profile.
  rows.GetCellViewAtDataIndex(1)->GetNode().Get<RankMainCellView>()->OnClickBtnClick();
  EXPECT_FALSE(game.IsOpen(Layer::UserHeadLayer));
  ASSERT_TRUE(game.Do("press RankMainLayer/userCellView/clickBtn")["ok"]);
  game.Do("wait 0.5");
  EXPECT_TRUE(game.IsOpen(Layer::UserHeadLayer));
}

TEST(RankScreens, TheLookFollowsTheFestivalThatCanStartOrTheBoardHeld) {
  struct Case {
    int64_t millis;
    FestivalType look;
  };
  for (const Case& c :
       {Case{Millis(2026, 3, 4), FestivalType::Normal}, Case{Millis(2026, 10, 25), FestivalType::Halloween},
        Case{Millis(2026, 12, 22), FestivalType::Christmas}}) {
    Game game(c.millis);
    ASSERT_TRUE(game.opened.session) << game.opened.error;
    EXPECT_EQ(CurrentFestival(HeldRankType()), c.look);
    if (c.look == FestivalType::Normal) {  // a held seasonal board keeps its look after its window
      EXPECT_EQ(CurrentFestival(RankType::Halloween), FestivalType::Halloween);
      EXPECT_EQ(CurrentFestival(RankType::Christmas), FestivalType::Christmas);
    }
    game.Join();
    EXPECT_EQ(RankMainLayer::Instance()->festival->Shown(), c.look);
    EXPECT_EQ(static_cast<int>(game.Rank().rankData->rankType), static_cast<int>(c.look) - 1);
    // Ended: the screen settles the board and keeps its look; closing it deletes the board.
    game.Close();
    game.Do("clock 1728000");
    game.Open();
    ASSERT_TRUE(game.IsOpen(Layer::RankMainLayer));
    ASSERT_TRUE(game.Rank().rankData);
    EXPECT_TRUE(game.Rank().rankData->isGetFinialReward);
    EXPECT_EQ(RankMainLayer::Instance()->festival->Shown(), c.look);
    game.Do("wait 7");  // the prize popup, when there is one, has gone
    game.Close();
    EXPECT_FALSE(game.Rank().rankData);
  }
}

// The list opens just above the highest tier whose total lies strictly
// below the points: tiers 1 and 2 passed (801 points), tier 3 is on top.
TEST(RankLists, TheTierListOpensAboveTheHighestTierPassed) {
  std::vector<RankRewardConfigData> rows = {
      {.order = 3, .total_Score = 1500}, {.order = 2, .total_Score = 800}, {.order = 1, .total_Score = 300}};
  struct Case {
    int points, row;
  };
  for (Case c : {Case{0, 2}, Case{299, 2}, Case{300, 2}, Case{301, 1}, Case{800, 1}, Case{801, 0}, Case{99999, 0}})
    EXPECT_EQ(RankRewardScrollView::OpeningRow(rows, c.points), c.row) << c.points;
}

TEST(RankLists, TheTopThreeBoxesHoldThePrizesPaid) {
  EXPECT_EQ(TopBoxPrize(0), (std::array<int, 4>{800, 3, 0, 3}));
  EXPECT_EQ(TopBoxPrize(1), (std::array<int, 4>{500, 1, 0, 1}));
  EXPECT_EQ(TopBoxPrize(2), (std::array<int, 4>{300, 1, 0, 0}));
  EXPECT_EQ(TopBoxPrize(3), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(RankGuide, TheItemsPopToFullSizeWithoutOvershoot) {
  EXPECT_FLOAT_EQ(RankGuideLayer::PopScale(0), 0);
  EXPECT_FLOAT_EQ(RankGuideLayer::PopScale(0.5f), 1);
  for (float t = 0; t <= 0.5f; t += 0.05f) EXPECT_LE(RankGuideLayer::PopScale(t), 1.0f) << t;
}

}  // namespace
