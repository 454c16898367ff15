/*
 * Runs the leaderboard from joining to payout. Joining plans a board's kind and end, fills it with
 * the player and robots and saves it. Won points then go to both the board's tier progress and the
 * player's entry, and reached tiers are granted once each. After the end time the entries are
 * ranked, the prize is paid and the board is marked settled, which is what lets ResetData delete
 * it. Changes to the held board go through SaveData, which writes the record and then tells the
 * listeners. Tier lookups follow the kind of the held board.
 */
#include "game/progress/rank_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/foundation/common_util.h"
#include "game/foundation/json_utils.h"
#include "game/foundation/number_text.h"
#include "game/foundation/table_preload.h"
#include "game/progress/event_entity.h"
#include "game/progress/game_data.h"
#include "game/progress/rank_robots.h"
#include "game/services/analytics_events.h"

PRELOAD_TABLE(RankRewardEntity);
PRELOAD_TABLE(RankUserNameEntity);

namespace {

constexpr int kHalloweenTiers = 1000;

bool Seasonal(RankType type) { return type != RankType::Normal; }
// Only Halloween has tiers of its own; a Christmas board shares group 0 with the weekly one,
// although Seasonal counts it as seasonal.
int TierGroup(RankType type) { return type == RankType::Halloween ? kHalloweenTiers : 0; }
// Without a board the weekly kind stands in, so tier lookups still give the tiers of group 0.
RankType HeldType() {
  const auto& board = RankManager::Instance().rankData;
  return board ? board->rankType : RankType::Normal;
}
bool Granted(const RankData& board, int order) {
  return std::find(board.getRewardList.begin(), board.getRewardList.end(), order) != board.getRewardList.end();
}

void Grant(int type, int value, std::string_view reason) {
  switch (type) {
    case 0: GameData::ChangeMyGold(value, reason, true); break;
    case 1: GameData::ChangePropHammerCount(value); break;
    case 2: GameData::ChangePropBombCount(value); break;
    case 3: GameData::ChangePropLightBallCount(value); break;
    default: break;
  }
}

// The prize of places 1 to 3: (item type, count), gold first.
std::vector<std::pair<int, int>> PrizeOf(int place) {
  // The default covers fourth place and below as well as place 0, which means that no player entry
  // was found.
  switch (place) {
    case 1: return {{0, 800}, {1, 3}, {3, 3}};
    case 2: return {{0, 500}, {1, 1}, {3, 1}};
    case 3: return {{0, 300}, {1, 1}};
    default: return {};
  }
}

}  // namespace

// Tables.

void ReadRow(const TableRow& row, RankRewardConfigData& out) {
  row.Field("id", out.id);
  row.Field("order", out.order);
  row.Field("group", out.group);
  row.Field("need_Score", out.need_Score);
  row.Field("reward_type", out.reward_type);
  row.Field("reward_value", out.reward_value);
  // Totals must not fall from one tier to the next, because GetOrderByScore stops at the first
  // total above the score.
  if (out.need_Score < 0) row.Fail("need_Score", "a tier can't take points away");
}

void RankRewardEntity::Initialize() {
  list = JsonUtils::loadJsonToList<RankRewardConfigData>("leaderboard_progress_rewards");
  // The running totals below compare each row with the one before it, so the rows must be grouped
  // and in order first.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.group != b.group ? a.group < b.group : a.order < b.order;
  });
  for (size_t i = 0; i < list.size(); ++i) {
    // A new group starts again from 0. Needs of 10, 20 and 30 in one group give totals of 10, 30
    // and 60.
    const int before = i > 0 && list[i - 1].group == list[i].group ? list[i - 1].total_Score : 0;
    list[i].total_Score = SaturatingAdd(before, list[i].need_Score);
  }
}

std::vector<RankRewardConfigData> RankRewardEntity::GetAll(RankType type) const {
  std::vector<RankRewardConfigData> tiers;
  for (const RankRewardConfigData& row : list)
    if (row.group == TierGroup(type)) tiers.push_back(row);
  return tiers;
}

std::vector<RankRewardConfigData> RankRewardEntity::GetAll() const { return GetAll(HeldType()); }

int RankRewardEntity::GetTotalOrderCount() const { return static_cast<int>(GetAll().size()); }

std::optional<RankRewardConfigData> RankRewardEntity::GetRankRewardConfigData(int order) const {
  for (const RankRewardConfigData& tier : GetAll())
    if (tier.order == order) return tier;
  return std::nullopt;
}

// Gives the tier being worked on, not the last one reached. With totals 10, 30 and 60, a score of
// 9 gives tier 1, 10 gives tier 2, and 60 or more stays at tier 3.
int RankRewardEntity::GetOrderByScore(int score) const {
  const auto tiers = GetAll();
  for (const RankRewardConfigData& tier : tiers)
    if (tier.total_Score > score) return tier.order;
  return tiers.empty() ? 0 : tiers.back().order;
}

void ReadRow(const TableRow& row, RankUserNameConfig& out) {
  row.Field("id", out.id);
  row.Field("name", out.name);
}

void RankUserNameEntity::Initialize() {
  first = JsonUtils::loadJsonToList<RankUserNameConfig>("player_name_1");
  second = JsonUtils::loadJsonToList<RankUserNameConfig>("player_name_2");
}

// An empty table adds nothing to the name, and no number is drawn for it.
std::string RankUserNameEntity::GetRandomName() const {
  engine::Random& random = engine::Context::Current().Rng();
  std::string name;
  if (!first.empty()) name = first[random.Range(0, static_cast<int>(first.size()))].name;
  if (!second.empty()) name += second[random.Range(0, static_cast<int>(second.size()))].name;
  return name;
}

// Joining.

std::optional<int64_t> BoardEndTime(const EventConfigData& row, int64_t utcNow, int64_t localNow) {
  std::optional<int64_t> end;
  if (row.type == 1 && IsWeeklyInRange(row)) {
    const int e = row.end_weekday, w = Calendar::Weekday(localNow);
    // Adding 7 keeps the difference from going negative, since % would keep the sign. From weekday
    // 5 to end weekday 3 it is (10 - 5) % 7 = 5 days.
    int days = ((e == 7 ? 7 : e + 7) - w) % 7;
    // On the end weekday itself the board runs a full week; 0 days would give a midnight already
    // past.
    if (days == 0) days = 7;
    end = Calendar::StartOfDay(localNow) + days * Calendar::kSecondsPerDay;
  } else if (row.type == 2) {
    // The year is that of the window running now, not of the local date,
    // which may already be a year on.
    if (auto window = RunningYearlyWindow(row.start_weekday, row.end_weekday, utcNow)) {
      // The day is packed as month × 100 + day: 1103 splits into month 11 and day 3.
      const int monthDay = row.end_weekday;
      const auto day = Calendar::SecondsOf(std::chrono::year(window->endYear) / static_cast<unsigned>(monthDay / 100) /
                                           static_cast<unsigned>(monthDay % 100));
      if (day) end = *day + Calendar::kSecondsPerDay - 1;
    }
  }
  if (end && *end <= localNow) return std::nullopt;  // over already: joining would hand out its prize at once
  return end;
}

// Christmas goes before Halloween, and the weekly board is the fallback. Whether the weekly row is
// in its range is checked in BoardEndTime, which then gives no end.
std::optional<BoardPlan> RankManager::PlanBoard() const {
  EventEntity& events = EventEntity::Instance();
  BoardPlan plan;
  GameEventEnum id = GameEventEnum::rank;
  if (events.IsCanActiveRankChristmas()) {
    plan.type = RankType::Christmas;
    id = GameEventEnum::rank_Christmas;
  } else if (events.IsCanActiveRankHalloween()) {
    plan.type = RankType::Halloween;
    id = GameEventEnum::rank_halloween;
  }
  const EventConfigData* row = events.GetData(id);
  if (!row) return std::nullopt;
  const auto end = BoardEndTime(*row, Calendar::UtcNow(), Calendar::LocalNow());
  if (!end) return std::nullopt;
  plan.end = *end;
  return plan;
}

bool RankManager::IsRankCanActive() const {
  if (rankData) return false;
  EventEntity& events = EventEntity::Instance();
  const bool open = events.IsCanActiveRankChristmas() || events.IsCanActiveRankHalloween() || events.IsCanActiveRank();
  return open && PlanBoard().has_value();
}

bool RankManager::CreateRankData() {
  if (rankData) return false;
  const std::optional<BoardPlan> plan = PlanBoard();
  if (!plan) {
    engine::LogWarning("[RankManager] no board can be joined now");
    return false;
  }
  // Marks that no points have been shown yet, so GetRankProcessInfo starts from the current score.
  lastRankProcess = -1;
  RankData board;
  board.rankType = plan->type;
  board.ActivityEndTime = plan->end;
  // The board must be held before the robots are made: CreateRototData writes its entries into it,
  // and UpdateData and SaveData need it to store anything.
  rankData = std::move(board);
  // Christmas boards use the Halloween mix too. Only a weekly board looks at the count of boards
  // made so far.
  RankRobotCreateType mix = RankRobotCreateType::Halloween;
  if (plan->type == RankType::Normal)
    mix = GameData::GetCreateRobotCount() == 0 ? RankRobotCreateType::First : RankRobotCreateType::Normal;
  CreateRototData(mix, Calendar::LocalNow());
  return true;
}

RankSaveItemData RankManager::CreateUserData(int64_t now) const {
  RankSaveItemData user;
  user.isUser = true;
  user.uid = 1;
  user.headIcon = std::to_string(GameData::GetHead());
  user.name = GameData::GetUserName();
  user.createTime = user.updateTime = now;
  return user;
}

void RankManager::CreateRototData(RankRobotCreateType type, int64_t now) {
  std::vector<RankSaveItemData> entries;
  // The player goes in first. The final ranking uses a stable sort, so this place decides ties in
  // the player's favour.
  entries.push_back(CreateUserData(now));
  engine::Random& random = engine::Context::Current().Rng();
  const auto& counts = RankRobots::CreateNum(type);
  // `d` is both the index into the counts and the number of the RankRobotDifficulty, so the two
  // must keep the same order.
  for (int d = 0; d < 3; ++d) {
    for (int i = 0; i < counts[d]; ++i) {
      RankSaveItemData bot =
          RankRobots::MakeRobot(static_cast<RankRobotDifficulty>(d), RankUserNameEntity::Instance().GetRandomName(),
                                RandomUtil::GetRandom(1, 10), now);
      if (type == RankRobotCreateType::Halloween) RankRobots::InitHalloweenRobot(bot, now, random);
      entries.push_back(std::move(bot));
    }
  }
  rankData->robotSaveDatas = std::move(entries);
  // Stamps the robots with the current time and saves the new board; no robot gains points here.
  UpdateData(true);
  GameData::AddCreateRobotCount();
}

// The player's entry is skipped because its points come from AddRankScore. All robots are brought
// up to the same moment, and the board is saved once after the loop.
void RankManager::UpdateData(bool isCreate) {
  if (!rankData) return;
  const int64_t now = Calendar::LocalNow();
  engine::Random& random = engine::Context::Current().Rng();
  for (RankSaveItemData& entry : rankData->robotSaveDatas) {
    if (entry.IsPlayer()) continue;
    if (isCreate) entry.updateTime = now;
    else RankRobots::UpdateRobot(entry, rankData->rankType, now, random);
  }
  SaveData();
}

// Saving.

void RankManager::LoadData() {
  rankData.reset();
  const std::string text = GameData::GetRankData();
  if (text.empty()) return;
  std::string problem;
  std::optional<RankData> board = RankDataFromJson(text, &problem);
  if (!board) {
    engine::LogWarning("[RankManager] the saved board is unreadable (" + problem + "): no board");
    return;
  }
  rankData = std::move(board);
  // Points earned before this load count as already shown, so the progress does not play again
  // from an older score.
  lastRankProcess = rankData->getScore;
  if (rankData->isGetFinialReward) ResetData();  // settled before the game closed
}

// The record is written before the signal, so a listener that reads it finds the new state. The
// signal goes out even when no board is held.
void RankManager::SaveData() {
  if (rankData) GameData::SaveRankData(RankDataToJson(*rankData));
  OnRankDataUpdate.Emit();
}

// Empties only the record. A board still held in rankData would be written back by the next
// SaveData, which is why ResetData drops it first.
void RankManager::ClearData() {
  GameData::SaveRankData("");
  OnRankDataUpdate.Emit();
}

void RankManager::ResetData() {
  // Only an unsettled board stops the reset. With no board held, the record is still emptied and
  // the event windows are checked.
  if (rankData && !rankData->isGetFinialReward) {
    engine::LogWarning("[RankManager] the board is not settled: it stays");
    return;
  }
  rankData.reset();
  ClearData();
  GameData::CheckEventsState();
}

// Queries.

bool RankManager::IsInActiveRank() const {
  // In the very second of the end time the board is still active. IsOutTimeWaitResult uses the
  // same comparison, so the two are never true together.
  if (!rankData || rankData->ActivityEndTime < Calendar::LocalNow()) return false;
  EventEntity& events = EventEntity::Instance();
  switch (rankData->rankType) {
    case RankType::Halloween: return events.IsEventActived(GameEventEnum::rank_halloween);
    case RankType::Christmas: return events.IsEventActived(GameEventEnum::rank_Christmas);
    case RankType::Normal: break;
  }
  return events.IsCanActiveRank();
}

bool RankManager::IsHalloweenRankActive() const {
  return IsInActiveRank() && rankData->rankType == RankType::Halloween;
}

// Does not look at whether the prize was paid: a settled board still answers true until ResetData
// drops it.
bool RankManager::IsOutTimeWaitResult() const { return rankData && rankData->ActivityEndTime < Calendar::LocalNow(); }

// With totals 10, 30 and 60, going from 25 by 10 to 35 moves from tier 2 to tier 3 and returns 3.
// Going from 55 to 65 returns -1, because the last tier stays the working one.
int RankManager::IsNewOrderUnlock(int addScore) const {
  if (!rankData) return -1;
  const RankRewardEntity& tiers = RankRewardEntity::Instance();
  const int before = tiers.GetOrderByScore(rankData->getScore);
  const int after = tiers.GetOrderByScore(SaturatingAdd(rankData->getScore, addScore));
  return after > before ? after : -1;
}

void RankManager::AddRankScore(int score) {
  if (!IsInActiveRank()) return;
  // Asked before the score changes, because IsNewOrderUnlock adds the points to the current score
  // itself.
  if (int unlocked = IsNewOrderUnlock(score); unlocked > 0)
    AnalyticsEvents::RewardsUnlock(Seasonal(rankData->rankType), unlocked);
  // Two tallies grow together: getScore drives the tiers, while the player's entry is what the
  // final ranking compares.
  rankData->getScore = SaturatingAdd(rankData->getScore, score);
  if (RankSaveItemData* player = rankData->Player()) player->score = SaturatingAdd(player->score, score);
  SaveData();
}

RankRewardInfo RankManager::GetRankProcessInfo(bool updateInfo) {
  if (!rankData) return {};
  // The old score is taken before the update below overwrites it. With updateInfo false nothing
  // changes, so the same span can be asked for again.
  const int old = lastRankProcess == -1 ? rankData->getScore : lastRankProcess;
  if (updateInfo) lastRankProcess = rankData->getScore;
  const RankRewardEntity& tiers = RankRewardEntity::Instance();
  return {tiers.GetOrderByScore(old), tiers.GetOrderByScore(rankData->getScore), old, rankData->getScore};
}

// With needs 10, 20 and 30, a score of 35 works on tier 3, whose total is 60: 35 + 30 - 60 = 5, so
// the result is 5 of 30. A need of 0 gives {0, 0}, which GetNowOrderProcess turns into an empty
// bar without dividing.
std::pair<int, int> RankManager::GetOrderProgressValues(int currentScore) const {
  if (!rankData) return {0, 0};
  const RankRewardEntity& tiers = RankRewardEntity::Instance();
  const auto tier = tiers.GetRankRewardConfigData(tiers.GetOrderByScore(currentScore));
  if (!tier || tier->need_Score <= 0) return {0, 0};
  // Past the last tier the points run on beyond its need; only the fill stops at 1.
  return {std::max(0, currentScore + tier->need_Score - tier->total_Score), tier->need_Score};
}

float RankManager::GetNowOrderProcess(int currentScore) const {
  const auto [into, need] = GetOrderProgressValues(currentScore);
  return need > 0 ? std::clamp(static_cast<float>(into) / static_cast<float>(need), 0.0f, 1.0f) : 0.0f;
}

bool RankManager::IsRewardCanGet(int order) const {
  if (!rankData) return false;
  const auto tier = RankRewardEntity::Instance().GetRankRewardConfigData(order);
  return tier && rankData->getScore >= tier->total_Score;
}

bool RankManager::HasRewardNotGet() const {
  if (!rankData) return false;
  const int working = RankRewardEntity::Instance().GetOrderByScore(rankData->getScore);
  for (int order = 1; order <= working; ++order)
    if (!Granted(*rankData, order)) return true;
  return false;
}

void RankManager::GetRankReward(int /*oldOrder*/, int nowOrder, int /*oldProcess*/, int /*newProcess*/) {
  if (!rankData) return;
  // Starts at tier 1 each time, so a tier passed earlier but not collected is paid as well. Of the
  // parameters only nowOrder counts.
  for (int order = 1; order <= nowOrder; ++order) {
    // nowOrder is often the tier still being worked on, so each tier's total is checked too.
    // Passing this check also means the tier exists, so the lookup below has a value.
    if (Granted(*rankData, order) || !IsRewardCanGet(order)) continue;
    const auto tier = RankRewardEntity::Instance().GetRankRewardConfigData(order);
    Grant(tier->reward_type, tier->reward_value, "排位进度奖励");
    rankData->getRewardList.push_back(order);
    AnalyticsEvents::RewardsCollect(Seasonal(rankData->rankType), order);
  }
  SaveData();
}

std::optional<RankFinalResult> RankManager::GetRankFinalResult() {
  // The second condition keeps the prize from being paid twice while the settled board waits for
  // ResetData.
  if (!IsOutTimeWaitResult() || rankData->isGetFinialReward) return std::nullopt;
  RankFinalResult result;
  // Equal scores keep their order. With robots at 150 and 120 and the player at 120, a player
  // entered first takes place 2. The sorted order stays in the board and is saved.
  std::stable_sort(rankData->robotSaveDatas.begin(), rankData->robotSaveDatas.end(),
                   [](const auto& a, const auto& b) { return a.score > b.score; });
  for (size_t i = 0; i < rankData->robotSaveDatas.size() && result.place == 0; ++i)
    if (rankData->robotSaveDatas[i].uid == 1) result.place = static_cast<int>(i) + 1;
  result.rewards = PrizeOf(result.place);
  for (auto [type, count] : result.rewards) Grant(type, count, "排位排名奖励");
  // Set before the save, so that a game closed right after the payout finds a settled board at the
  // next load and deletes it instead of paying again.
  rankData->isGetFinialReward = true;
  SaveData();
  if (!result.rewards.empty()) AnalyticsEvents::RankReward(Seasonal(rankData->rankType), result.place);
  return result;
}

// The entry holds copies of the name and avatar, so a change in the profile reaches the board only
// through this call. The robots' entries stay as they are.
void RankManager::UpdateUserNameHead() {
  if (!rankData) return;
  for (RankSaveItemData& entry : rankData->robotSaveDatas) {
    if (!entry.IsPlayer()) continue;
    entry.name = GameData::GetUserName();
    entry.headIcon = std::to_string(GameData::GetHead());
    break;
  }
  SaveData();
}
