/*
 * Follows a leaderboard from the join to the prize: when a board may be joined, when it ends, its
 * progress tiers, its final place and the record it is loaded from. RankManager holds at most one
 * board in rankData and keeps it as JSON through GameData. Tests move the clock with Pass or
 * SetUtc, and call Relaunch to make the manager read the record again. A board is joined, scored,
 * ended, settled by GetRankFinalResult and then cleared by ResetData, which makes room for the
 * next. Payouts land in the records, where gold and hammers show that nothing is paid twice.
 */
#include "game/progress/rank_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "game/progress/game_data.h"
#include "game/progress/rank_robots.h"
#include "live_fixture.h"

namespace {

using live_test::At;

// A yearly row holds its dates as month times 100 plus day, so 1020 to 1105 is 20 October to 5
// November. A start above the end, such as 1220 to 105, runs across New Year.
EventConfigData Yearly(int start, int end) { return {.type = 2, .start_weekday = start, .end_weekday = end}; }
EventConfigData Weekly() { return {.type = 1, .start_weekday = 0, .end_weekday = 7}; }

// Local seconds of a local date and time.
int64_t Local(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0) {
  // Local time is counted as if it were UTC, so the offset is already inside the number and must
  // not be added again.
  return At(y, m, d, hour, minute, second);
}

TEST(BoardEnd, ABoardEndsAtTheLocalEndOfTheWindowThatRunsNow) {
  // A weekly board ends as the next local Sunday begins: joined on Saturday at 22:00 it has two
  // hours, joined on Sunday it has until the Sunday after. A yearly board ends at the last second
  // of its last local day. There is no end when that moment has passed: 5 November 17:00 UTC is
  // 01:00 on the 6th at eight hours ahead.
  struct Case {
    const char* what;
    EventConfigData row;
    int64_t utc;
    int offsetHours;
    std::optional<int64_t> end;
  } cases[] = {
      {"weekly, joined on its end weekday", Weekly(), At(2026, 3, 8, 10), 0, Local(2026, 3, 15)},
      {"weekly, joined the day before", Weekly(), At(2026, 3, 7, 22), 0, Local(2026, 3, 8)},
      {"weekly, east: already Sunday locally", Weekly(), At(2026, 3, 7, 22), 3, Local(2026, 3, 15)},
      {"yearly, last day", Yearly(1020, 1105), At(2026, 11, 5, 10), 8, Local(2026, 11, 5, 23, 59, 59)},
      {"yearly, east after local midnight of the last day", Yearly(1020, 1105), At(2026, 11, 5, 17), 8, std::nullopt},
      {"yearly, west on the first day", Yearly(1020, 1105), At(2026, 10, 20, 3), -5, Local(2026, 11, 5, 23, 59, 59)},
      {"across New Year, local 1 January", Yearly(1220, 105), At(2026, 12, 31, 22), 5, Local(2027, 1, 5, 23, 59, 59)},
      {"ends on 31 December, local 1 January", Yearly(1201, 1231), At(2026, 12, 31, 22), 5, std::nullopt},
      {"across New Year, 3 January", Yearly(1220, 105), At(2027, 1, 3, 8), 0, Local(2027, 1, 5, 23, 59, 59)},
  };
  // The window is looked up in UTC and the end in local time. At five hours behind, 20 October
  // 03:00 UTC is still the 19th locally, yet the board gets its end.
  for (const Case& c : cases) EXPECT_EQ(BoardEndTime(c.row, c.utc, c.utc + c.offsetHours * 3600), c.end) << c.what;
}

class RankTest : public live_test::LiveTest {
 protected:
  RankManager& Rank() { return RankManager::Instance(); }
  // A weekly board ends within seven days of its join, so eight days are past the end whatever the
  // weekday.
  void EndBoard() { Pass(8 * 86400); }
};

TEST_F(RankTest, AJoinedBoardIsSettledOnceAndThenDeleted) {
  RankManager& rank = Rank();
  ASSERT_TRUE(rank.IsRankCanActive());
  ASSERT_TRUE(rank.CreateRankData());
  EXPECT_FALSE(rank.CreateRankData());  // one board at a time
  const RankData& board = *rank.rankData;
  ASSERT_EQ(board.robotSaveDatas.size(), 20u);
  EXPECT_TRUE(board.robotSaveDatas.front().IsPlayer());
  // The player's row carries a difficulty as well, so it is left out by isUser and the 15 are
  // robots alone.
  EXPECT_EQ(std::count_if(board.robotSaveDatas.begin(), board.robotSaveDatas.end(),
                          [](auto& e) { return e.difficulty == RankRobotDifficulty::Easy && !e.isUser; }),
            15);
  EXPECT_EQ(GameData::GetCreateRobotCount(), 1);
  EXPECT_EQ(board.ActivityEndTime, Local(2026, 3, 8));

  rank.AddRankScore(100000);
  EXPECT_EQ(rank.rankData->Player()->score, 100000);
  EXPECT_TRUE(rank.IsInActiveRank());
  EndBoard();
  EXPECT_FALSE(rank.IsInActiveRank());
  // The board has ended, so these points are dropped and the total stays as it was.
  rank.AddRankScore(50);
  EXPECT_EQ(rank.rankData->getScore, 100000);
  ASSERT_TRUE(rank.IsOutTimeWaitResult());

  rank.ResetData();  // a board waiting for its result is not thrown away
  Relaunch();
  // Relaunch releases the manager, so the reference taken at the top is not used from here on and
  // Rank() is called afresh.
  ASSERT_TRUE(Rank().IsUnsettled());
  const auto result = Rank().GetRankFinalResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->place, 1);
  EXPECT_EQ(Rank().rankData->robotSaveDatas.size(), 20u);
  // GetRankFinalResult pays the prize itself as it returns the result; there is no separate claim.
  EXPECT_EQ(records.Gold(), 800);
  EXPECT_EQ(Hammers(), 5);
  // Settled, the board stays (its screen still shows it) and pays no more.
  ASSERT_TRUE(Rank().rankData);
  EXPECT_TRUE(Rank().rankData->isGetFinialReward);
  // The result is handed out once, and the settled board still blocks a new join until ResetData
  // removes it.
  EXPECT_FALSE(Rank().GetRankFinalResult());
  EXPECT_FALSE(Rank().IsRankCanActive());
  Rank().ResetData();  // its screen closes
  EXPECT_FALSE(Rank().rankData);
  EXPECT_EQ(GameData::GetRankData(), "");
  Relaunch();
  EXPECT_FALSE(Rank().GetRankFinalResult());
  EXPECT_EQ(records.Gold(), 800);

  ASSERT_TRUE(Rank().CreateRankData());  // the next board: the usual mix
  EXPECT_EQ(std::count_if(Rank().rankData->robotSaveDatas.begin(), Rank().rankData->robotSaveDatas.end(),
                          [](auto& e) { return e.difficulty == RankRobotDifficulty::Hard; }),
            2);
  EXPECT_EQ(GameData::GetCreateRobotCount(), 2);
}

TEST_F(RankTest, ALowPlaceIsSettledWithoutAPrizeAndASettledRecordIsDeletedAtLoad) {
  ASSERT_TRUE(Rank().CreateRankData());
  // With 1000 points or more each, all 19 robots stand above the player's 0, which makes the
  // player last of 20.
  for (auto& entry : Rank().rankData->robotSaveDatas)
    if (!entry.isUser) entry.score = 1000;
  EndBoard();
  const auto result = Rank().GetRankFinalResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->place, 20);
  EXPECT_TRUE(result->rewards.empty());
  EXPECT_EQ(records.Gold(), 0);
  Relaunch();  // the game closed while its screen showed it
  EXPECT_FALSE(Rank().rankData);
  EXPECT_EQ(GameData::GetRankData(), "");

  // A settled record with an end in the past is written by hand, so that the load alone has to
  // delete it.
  RankData settled;
  settled.isGetFinialReward = true;
  settled.ActivityEndTime = Local(2026, 3, 1);
  GameData::SaveRankData(RankDataToJson(settled));
  Relaunch();
  EXPECT_FALSE(Rank().rankData);
  EXPECT_EQ(GameData::GetRankData(), "");
}

// East of UTC after local midnight on a season's last day the season still
// runs in UTC, but its board would be over before it began.
TEST_F(RankTest, NoBoardIsJoinedThatHasAlreadyEnded) {
  SetUtc(At(2026, 11, 5, 17), 8);
  EXPECT_TRUE(EventEntity::Instance().IsCanActiveRankHalloween());
  EXPECT_FALSE(Rank().IsRankCanActive());
  EXPECT_FALSE(Rank().CreateRankData());
  EXPECT_FALSE(Rank().rankData);
  EXPECT_EQ(records.Gold(), 0);

  SetUtc(At(2026, 12, 31, 22), 5);  // 1 January locally
  ASSERT_TRUE(Rank().CreateRankData());
  EXPECT_EQ(Rank().rankData->rankType, RankType::Christmas);
  EXPECT_EQ(Rank().rankData->ActivityEndTime, Local(2027, 1, 5, 23, 59, 59));
}

TEST_F(RankTest, TiersArePaidOnceEachWhenTheirTotalIsReached) {
  ASSERT_TRUE(Rank().CreateRankData());
  RankManager& rank = Rank();
  // From 0 points, 300 completes the first tier and makes 2 the working order, while 299 is one
  // short and gives -1. Asking adds no points.
  EXPECT_EQ(rank.IsNewOrderUnlock(300), 2);
  EXPECT_EQ(rank.IsNewOrderUnlock(299), -1);
  rank.AddRankScore(300);  // exactly the first tier's total
  EXPECT_TRUE(rank.IsRewardCanGet(1));
  EXPECT_FALSE(rank.IsRewardCanGet(2));
  const RankRewardInfo info = rank.GetRankProcessInfo(true);
  EXPECT_EQ(info.nowOrder, 2);
  // A tier's need_Score counts from the end of the tier before it, in the sequence given by order,
  // not by table row. The totals are therefore 300, 800 and 1500, and 500 points are 200 of the
  // second tier's 500, a fill of 0.4.
  EXPECT_EQ(rank.GetOrderProgressValues(500), std::make_pair(200, 500));
  EXPECT_FLOAT_EQ(rank.GetNowOrderProcess(500), 0.4f);
  rank.GetRankReward(info.oldOrder, info.nowOrder, info.oldProcess, info.newProcess);
  // The same span again pays nothing, because the first tier is already noted in getRewardList.
  rank.GetRankReward(info.oldOrder, info.nowOrder, info.oldProcess, info.newProcess);
  EXPECT_EQ(records.Gold(), 30);
  EXPECT_EQ(rank.rankData->getRewardList, std::vector<int>{1});

  rank.AddRankScore(5000);  // past every tier: the last is the working one
  EXPECT_EQ(rank.GetRankProcessInfo(false).nowOrder, 3);
  // The first two tiers use up 800 points, so 5300 leaves 4500 against a need of 700. The pair is
  // not held to the need, but the fill stops at 1.
  EXPECT_EQ(rank.GetOrderProgressValues(5300), std::make_pair(4500, 700)) << "the points run on";
  EXPECT_FLOAT_EQ(rank.GetNowOrderProcess(5300), 1.0f);
  EXPECT_EQ(rank.IsNewOrderUnlock(100), -1);
  rank.GetRankReward(0, 3, 0, 0);
  // The 30 from before plus 90 for the third tier; the second tier pays a hammer instead.
  EXPECT_EQ(records.Gold(), 120);
  EXPECT_EQ(Hammers(), 3);
  EXPECT_FALSE(rank.HasRewardNotGet());
}

TEST_F(RankTest, ANameChangeReachesThePlayersRowOnlyWhileABoardIsHeld) {
  GameData::SetUserName("Ada");
  // Without a board a name change must not create a record, since a stored text would be read as a
  // board at the next launch.
  EXPECT_EQ(GameData::GetRankData(), "");
  ASSERT_TRUE(Rank().CreateRankData());
  EXPECT_EQ(Rank().rankData->Player()->name, "Ada");
  GameData::SetUserName("Grace");
  GameData::SetHead(7);
  // The relaunch drops the board in memory, so what follows shows that both changes had reached
  // the stored record.
  Relaunch();
  EXPECT_EQ(Rank().rankData->Player()->name, "Grace");
  EXPECT_EQ(Rank().rankData->Player()->headIcon, "7");
}

TEST_F(RankTest, NamesJoinOneOfEachTable) {
  ctx.Rng().Seed(3);
  std::set<std::string> seen;
  // Two first parts and three second parts give six names. 200 draws leave ample room to meet them
  // all, and the fixed seed makes the outcome the same on each run.
  for (int i = 0; i < 200; ++i) seen.insert(RankUserNameEntity::Instance().GetRandomName());
  EXPECT_EQ(seen,
            (std::set<std::string>{"SunnyOtter", "SunnyComet", "SunnyFox", "BraveOtter", "BraveComet", "BraveFox"}));
  EXPECT_FALSE(GameData::GetUserName().empty());  // a player without a name gets one
}

TEST_F(RankTest, ARubbishBoardReadsAsNoneAndStaysUntilTheNextJoin) {
  RankData good;
  // One default entry puts a robot object into the JSON, which the difficulty case needs to have
  // something to spoil.
  good.robotSaveDatas.push_back({});
  const std::string valid = RankDataToJson(good);
  // Each case starts from a copy of the valid text and spoils one place, so only that place can be
  // the cause of a refusal. The text searched for must be present: replace throws when given npos.
  auto replaced = [&](std::string what, std::string with) {
    std::string text = valid;
    text.replace(text.find(what), what.size(), with);
    return text;
  };
  for (const std::string& rubbish :
       {std::string("{not json"), std::string("[]"), replaced("\"rankType\":0", "\"rankType\":7"),
        replaced("\"difficulty\":0", "\"difficulty\":\"hard\""), replaced("\"getScore\":0", "\"getScore\":\"0\""),
        replaced("\"robotSaveDatas\":[", "\"robotSaveDatas\":[3,")}) {
    GameData::SaveRankData(rubbish);
    Relaunch();
    EXPECT_FALSE(Rank().rankData) << rubbish;
    EXPECT_EQ(GameData::GetRankData(), rubbish);
  }
  ASSERT_TRUE(Rank().CreateRankData());
  EXPECT_NE(GameData::GetRankData().find("robotSaveDatas"), std::string::npos);
}

TEST_F(RankTest, AnEntryTimeThatDoesNotReadCountsAsNowAndTheBoardIsKept) {
  ASSERT_TRUE(Rank().CreateRankData());
  Rank().AddRankScore(450);
  const std::string valid = GameData::GetRankData();
  for (const char* rubbish : {"\"soon {}\"", "12", "null", "[]"}) {
    std::string saved = valid;
    for (const std::string field : {"\"updateTimeStr\":", "\"createTimeStr\":"}) {
      // rfind picks the field of the last entry, the one checked below. The span runs from the
      // value's opening quote through its closing one, so the replacement can be a number, null or
      // an array as well as a string.
      const size_t at = saved.rfind(field) + field.size();
      saved.replace(at, saved.find('"', at + 1) + 1 - at, rubbish);
    }
    GameData::SaveRankData(saved);
    // An hour passes so that the present differs from the times saved at the join.
    Pass(3600);
    Relaunch();
    ASSERT_TRUE(Rank().rankData) << saved;
    EXPECT_EQ(Rank().rankData->getScore, 450);
    const RankSaveItemData& last = Rank().rankData->robotSaveDatas.back();
    EXPECT_EQ(last.updateTime, Calendar::LocalNow()) << rubbish;
    EXPECT_EQ(last.createTime, Calendar::LocalNow()) << rubbish;
  }
}

TEST_F(RankTest, ABoardRoundTripsThroughItsRecord) {
  ASSERT_TRUE(Rank().CreateRankData());
  Rank().AddRankScore(450);
  const std::string saved = GameData::GetRankData();
  // Position 0 means the record begins with this text, which fixes the order of the first fields
  // and the form of the date as well as the values.
  EXPECT_EQ(saved.find("{\"activityEndTimeStr\":\"3/8/2026 12:00:00 AM\",\"rankType\":0,\"getScore\":450"), 0u);
  Relaunch();
  EXPECT_EQ(RankDataToJson(*Rank().rankData), saved);
  EXPECT_EQ(Rank().lastRankProcess, 450);
}

// A tier of no points is reached at the join and paid once; its fill
// divides by nothing.
TEST_F(RankTest, ATierOfNoPointsIsPaidOnce) {
  PutTable("leaderboard_progress_rewards", R"([
      {"id": 1, "order": 1, "group": 0, "need_Score": 0, "reward_type": 0, "reward_value": 5},
      {"id": 2, "order": 2, "group": 0, "need_Score": 100, "reward_type": 0, "reward_value": 7},
      {"id": 3, "order": 3, "group": 0, "need_Score": 0, "reward_type": 1, "reward_value": 1}])");
  RankManager& rank = Rank();
  ASSERT_TRUE(rank.CreateRankData());
  // The first tier is met with 0 points, so the second is the working one from the start.
  EXPECT_EQ(rank.GetRankProcessInfo(false).nowOrder, 2);
  EXPECT_TRUE(rank.HasRewardNotGet());
  rank.AddRankScore(100);
  EXPECT_EQ(rank.GetRankProcessInfo(false).nowOrder, 3);
  // The totals are 0, 100 and 100, so 100 points reach all three and the last tier shows 0 of 0.
  // Its fill has to be a plain 0, as a division would give NaN.
  EXPECT_EQ(rank.GetOrderProgressValues(100), std::make_pair(0, 0));
  EXPECT_EQ(rank.GetNowOrderProcess(100), 0.0f);
  for (int i = 0; i < 2; ++i) rank.GetRankReward(0, 3, 0, 100);
  EXPECT_EQ(records.Gold(), 12);
  EXPECT_EQ(Hammers(), 3);
  EXPECT_FALSE(rank.HasRewardNotGet());
}

// Years forward, the season and the board are over and each pays once;
// years back, they pause and pay nothing twice.
TEST_F(RankTest, AClockSetYearsAwayPaysNothingTwice) {
  for (int years : {6, -6}) {
    // Each direction starts from empty records, so one pass's payouts do not count in the other.
    // The models are released after the wipe, or they would go on with the old board in memory.
    records.DeleteAll();
    records.SetGold(0);
    Relaunch();
    SetUtc(At(2026, 3, 4, 12));
    GameData::CheckEventsState();
    ASSERT_TRUE(Rank().CreateRankData()) << years;
    Rank().AddRankScore(300);
    WinStreakRewardEntity::Instance().AddWinCount(3);
    const int left = EventEntity::Instance().GetTimeUntilEventEnd(GameEventEnum::winStreak);

    Pass(int64_t{years} * 365 * 86400);
    int prizes = 0, prizeGold = 0;
    // The first launch may settle what has ended; the second must find nothing left to pay.
    for (int launch = 0; launch < 2; ++launch) {
      Relaunch();
      GameData::CheckEventsState();
      Rank().UpdateData(false);
      Rank().GetRankReward(0, 3, 0, 0);
      if (auto result = Rank().GetRankFinalResult()) {
        ++prizes;
        // The place depends on scores the robots draw, so the gold is summed from the result
        // rather than written as a fixed number. Type 0 is gold.
        for (auto [type, count] : result->rewards) prizeGold += type == 0 ? count : 0;
      }
      WinStreakRewardEntity::Instance().GiveUnClaimedReward();
      Rank().AddRankScore(300);
      WinStreakRewardEntity::Instance().AddWinCount(1);
    }
    EXPECT_EQ(prizes, years > 0 ? 1 : 0) << years;
    // 30 is the first tier and 10 the first win-streak step, both earned before the jump.
    EXPECT_EQ(records.Gold(), 30 + 10 + prizeGold) << years;
    if (years < 0) {
      // The time left is what it was before the jump, so a clock set back does not lengthen the
      // season by six years.
      EXPECT_EQ(EventEntity::Instance().GetTimeUntilEventEnd(GameEventEnum::winStreak), left);
      EXPECT_TRUE(Rank().IsInActiveRank());
    }
  }
}

}  // namespace
