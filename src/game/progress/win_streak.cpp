/*
 * Keeps a player's climb up the reward ladder and pays for the steps reached. The entity works on
 * rewardInfo, the progress, and steps, the ladder rows of its group; the two must belong to the
 * same group, so loading, choosing the group and filling steps run in that order. Wins and losses
 * change the progress, save it and then signal. A claim pays a step that is reached and unclaimed,
 * marks it, saves and signals.
 */
#include "game/progress/win_streak.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/foundation/json_utils.h"
#include "game/foundation/number_text.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/table_preload.h"
#include "game/progress/event_entity.h"
#include "game/progress/game_data.h"
#include "game/services/analytics_events.h"

PRELOAD_TABLE(WinStreakRewardTable);

namespace {

constexpr std::string_view kInfoKey = "WinStreakRewardInfo";
constexpr std::string_view kGroupKey = "WinStreakGroup";
// Survives GM_ResetRewardInfo, which deletes the two keys above.
constexpr std::string_view kFirstKey = "WinStreakFirst";

RecordDataManager& Records() { return *RecordDataManager::Instance(); }

// The text between the separators before and after `position`.
std::string_view Part(std::string_view text, int position) {
  // For "10_2_0", position 1 cuts "10_" and gives "2"; position 3 runs out of separators and gives
  // an empty view. The result points into the caller's text.
  for (int i = 0; i < position; ++i) {
    const size_t cut = text.find('_');
    if (cut == std::string_view::npos) return {};
    text.remove_prefix(cut + 1);
  }
  return text.substr(0, text.find('_'));
}

using Json = nlohmann::ordered_json;

// The member names must match those in InfoFromJson, which takes an unknown spelling for a missing
// member and silently keeps the default.
std::string InfoToJson(const WinStreakRewardInfo& info) {
  Json json;
  json["cur_group"] = info.cur_group;
  json["is_inited"] = info.is_inited;
  json["lst_claimed"] = info.lst_claimed;
  json["cur_step_idx"] = info.cur_step_idx;
  json["cur_win_count"] = info.cur_win_count;
  json["last_pass_level_state"] = info.last_pass_level_state;
  json["last_pass_level_state_2"] = info.last_pass_level_state_2;
  json["isPupuped"] = info.isPupuped;
  return json.dump();
}

// Missing members keep their defaults; a present one of the wrong type
// makes the whole record unreadable.
std::optional<WinStreakRewardInfo> InfoFromJson(std::string_view text) {
  // With exceptions turned off, bad text gives a discarded value, which is no object and so ends
  // in nullopt.
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  WinStreakRewardInfo info;
  bool ok = true;
  auto integer = [&](const char* name, int& out) {
    if (!json.contains(name)) return;
    const Json& value = json[name];
    // Compared in 64 bits before narrowing, so 3000000000 fails the record instead of wrapping to
    // a negative int.
    if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
      out = value.get<int>();
    else ok = false;
  };
  auto flag = [&](const char* name, bool& out) {
    if (!json.contains(name)) return;
    if (json[name].is_boolean()) out = json[name].get<bool>();
    else ok = false;
  };
  integer("cur_group", info.cur_group);
  flag("is_inited", info.is_inited);
  // A null list counts as empty. Ids go through ClaimReward, so a repeated one is kept once.
  if (json.contains("lst_claimed")) {
    const Json& list = json["lst_claimed"];
    if (list.is_array()) {
      for (const Json& id : list)
        if (id.is_number_integer()) info.ClaimReward(id.get<int>());
        else ok = false;
    } else if (!list.is_null()) ok = false;
  }
  integer("cur_step_idx", info.cur_step_idx);
  integer("cur_win_count", info.cur_win_count);
  flag("last_pass_level_state", info.last_pass_level_state);
  flag("last_pass_level_state_2", info.last_pass_level_state_2);
  flag("isPupuped", info.isPupuped);
  if (!ok) return std::nullopt;
  return info;
}

}  // namespace

int WinStreakRewardData::RewardAt(int position) const {
  return TryParseInteger<int>(Part(rewards_id, position)).value_or(0);
}

std::vector<std::pair<int, int>> WinStreakRewardData::GetAllRewards() const {
  std::vector<std::pair<int, int>> rewards;
  // The position in the text is also the item type: "100_0_2" gives (0, 100) and (2, 2).
  for (int type = 0; type < 4; ++type)
    if (int count = RewardAt(type); count > 0) rewards.emplace_back(type, count);
  return rewards;
}

void ReadRow(const TableRow& row, WinStreakRewardData& out) {
  row.Field("id", out.id);
  row.Field("group", out.group);
  row.Field("rewards_id", out.rewards_id);
  row.Field("level_num", out.level_num);
  // An empty part is let through here because RewardAt reads it as 0.
  for (int i = 0; i < 4; ++i) {
    const std::string_view part = Part(out.rewards_id, i);
    if (!part.empty() && !TryParseInteger<int>(part)) row.Fail("rewards_id", "counts are whole numbers joined by _");
  }
}

void WinStreakRewardTable::Initialize() { list = JsonUtils::loadJsonToList<WinStreakRewardData>("win_streak_rewards"); }

std::vector<WinStreakRewardData> WinStreakRewardTable::Group(int group) const {
  std::vector<WinStreakRewardData> rows;
  for (const WinStreakRewardData& row : list)
    if (row.group == group) rows.push_back(row);
  return rows;
}

bool WinStreakRewardInfo::IsClaimed(int id) const {
  return std::find(lst_claimed.begin(), lst_claimed.end(), id) != lst_claimed.end();
}

void WinStreakRewardInfo::ClaimReward(int id) {
  if (!IsClaimed(id)) lst_claimed.push_back(id);
}

namespace {

// Kept apart from the entity, so that a listener coming or going (a screen
// closing as the game quits) never makes the entity load its table.
struct WinStreakSignals {
  engine::Signal<> winCountChanged;
  engine::Signal<int> claimRewards;
};

WinStreakSignals& Signals() { return engine::Context::Current().Service<WinStreakSignals>(); }

}  // namespace

engine::Signal<>& WinStreakRewardEntity::OnWinCountChanged() { return Signals().winCountChanged; }
engine::Signal<int>& WinStreakRewardEntity::OnClaimRewards() { return Signals().claimRewards; }

// InitGroupData comes last because it picks the ladder by the cur_group that the steps before it
// settle.
void WinStreakRewardEntity::Init() {
  LoadRewardInfo();
  // A season in the record is read against its own ladder, also after it
  // has finished; only a new start moves it to the next group.
  if (!rewardInfo.is_inited) UpdateGroupKey();
  InitGroupData();
}

void WinStreakRewardEntity::LoadRewardInfo() {
  // Cleared first, so the return for an absent key leaves default progress and no record.
  rewardInfo = {};
  hasRecord_ = false;
  if (!Records().HasKey(kInfoKey)) return;
  const std::string text = Records().GetString(kInfoKey, "");
  std::optional<WinStreakRewardInfo> read = InfoFromJson(text);
  if (read) {
    // The table is asked directly, since steps is filled later and may still hold another group's
    // ladder.
    const auto ladder = WinStreakRewardTable::Instance().Group(read->cur_group);
    // An index equal to the ladder's size means complete: with 5 steps, 0 to 5 pass and 6 is
    // refused. GetLastData and AddWinCount index steps on the strength of this limit.
    const bool inRange = (read->cur_group == first_group || read->cur_group == loop_group) && read->cur_step_idx >= 0 &&
                         read->cur_step_idx <= static_cast<int>(ladder.size()) && read->cur_win_count >= 0;
    if (!inRange) read.reset();
  }
  if (!read) {
    // Left in place it would be met again at every launch: a fresh record
    // takes its place, as for a player who never played a season.
    engine::LogWarning("[WinStreakRewardEntity] the saved progress is unreadable: replaced by a fresh record");
    SaveRewardInfo();
    return;
  }
  rewardInfo = *read;
  hasRecord_ = true;
}

void WinStreakRewardEntity::UpdateGroupKey() {
  rewardInfo.cur_group = Records().HasKey(kGroupKey) ? Records().GetInt(kGroupKey, loop_group) : first_group;
  // A stored value other than first_group is taken as loop_group, so a 5 in the record plays group
  // 1.
  if (rewardInfo.cur_group != first_group) rewardInfo.cur_group = loop_group;
}

// Replaces the rows, so pointers and references got earlier from GetData, GetCurrData, GetLastData
// or GetFinalData no longer hold.
void WinStreakRewardEntity::InitGroupData() { steps = WinStreakRewardTable::Instance().Group(rewardInfo.cur_group); }

void WinStreakRewardEntity::SaveRewardInfo() {
  Records().SetString(kInfoKey, InfoToJson(rewardInfo));
  Records().Save();
  // From the first save on, IsCanClaim and GetProgress answer from the progress instead of
  // refusing.
  hasRecord_ = true;
}

void WinStreakRewardEntity::StartWinStreak() {
  const int group = rewardInfo.cur_group;
  // Wipes the claims and the steps reached, so rewards still pending from the old season are gone
  // unless paid out before this call.
  rewardInfo = {};
  rewardInfo.cur_group = group;
  rewardInfo.is_inited = true;
  UpdateGroupKey();
  InitGroupData();
  SaveRewardInfo();
  AnalyticsEvents::Send(AnalyticsEvents::Win_Streak_Enter);
}

void WinStreakRewardEntity::FinishWinStreak() {
  if (!rewardInfo.is_inited) return;
  // Only the group key changes. The record keeps is_inited, so a later Init still reads the
  // finished season against its own ladder.
  Records().SetInt(kGroupKey, loop_group);
  Records().Save();
}

void WinStreakRewardEntity::AddWinCount(int count) {
  if (!EventEntity::Instance().IsHaveRemainingTime(GameEventEnum::winStreak)) return;
  const int n = static_cast<int>(steps.size());
  // Also covers an empty ladder, where 0 is not below 0; nothing is changed, saved or signalled.
  if (rewardInfo.cur_step_idx >= n) return;
  rewardInfo.last_pass_level_state = rewardInfo.last_pass_level_state_2 = true;
  rewardInfo.cur_win_count = std::max(0, SaturatingAdd(rewardInfo.cur_win_count, count));
  // One call can climb several steps. With steps of 3, 1 and 2 wins, a count of 3 enters the
  // second step with 2 left, which is enough for it, and the third with 0.
  while (rewardInfo.cur_step_idx < n && rewardInfo.cur_win_count >= steps[rewardInfo.cur_step_idx].level_num) {
    // Leaving here also keeps the next line from reading past the end of steps.
    if (++rewardInfo.cur_step_idx >= n) break;  // the last step keeps its count
    // The step entered, not the one completed, takes its wins off the count.
    rewardInfo.cur_win_count = std::max(0, rewardInfo.cur_win_count - steps[rewardInfo.cur_step_idx].level_num);
    AnalyticsEvents::WinStreakRewards(steps[rewardInfo.cur_step_idx].id);
  }
  engine::LogInfo(fmt::format("level success,add win:{0}, cur_step_index:{1},cur_win_count:{2}", count,
                              rewardInfo.cur_step_idx, rewardInfo.cur_win_count));
  // Saved before the signal, so listeners meet progress that is already stored.
  SaveRewardInfo();
  OnWinCountChanged().Emit();
}

void WinStreakRewardEntity::InteruptWin() {
  // The step index and the claims stay: 2 of 3 wins on the second step become 0 of 3 on that same
  // step.
  rewardInfo.cur_win_count = 0;
  rewardInfo.last_pass_level_state = rewardInfo.last_pass_level_state_2 = false;
  SaveRewardInfo();
  OnWinCountChanged().Emit();
  engine::LogInfo(fmt::format("level faild,a cur_step_index:{0},cur_win_count:{1}", rewardInfo.cur_step_idx,
                              rewardInfo.cur_win_count));
}

bool WinStreakRewardEntity::IsCanClaim(int id) const {
  const int index = ToStepIndex(id);
  // This makes IsPending true for an unknown id, so callers that take ids from outside must check
  // the ladder first, as ClaimReward does.
  if (index < 0) return true;
  // Before the first season nothing is reached, not even a step of no wins,
  // which would otherwise be paid before the season and again in it.
  if (!hasRecord_) return false;
  // AddWinCount leaves the count below the current step's need, so after it the second test holds
  // just for a step of no wins.
  return index < rewardInfo.cur_step_idx ||
         (index == rewardInfo.cur_step_idx && rewardInfo.cur_win_count >= steps[index].level_num);
}

bool WinStreakRewardEntity::IsHaveRewardToClaim() const {
  return std::any_of(steps.begin(), steps.end(), [&](const auto& step) { return IsPending(step.id); });
}

// Steps are climbed in order, so reaching the last one implies the rest. The empty test must come
// first, as back() needs a row.
bool WinStreakRewardEntity::IsAllRewardUnlcok() const { return !steps.empty() && IsCanClaim(steps.back().id); }

const WinStreakRewardData* WinStreakRewardEntity::GetData(int id) const {
  const int index = ToStepIndex(id);
  return index < 0 ? nullptr : &steps[index];
}

int WinStreakRewardEntity::ToStepIndex(int id) const {
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].id == id) return static_cast<int>(i);
  return -1;
}

const WinStreakRewardData& WinStreakRewardEntity::GetCurrData() const {
  // Tested first because size() - 1 would wrap around on an empty ladder. Below, a finished ladder
  // of 5 has index 5 and is held at row 4.
  if (steps.empty()) return noStep_;
  return steps[std::min<size_t>(rewardInfo.cur_step_idx, steps.size() - 1)];
}

const WinStreakRewardData* WinStreakRewardEntity::GetLastData() const {
  return rewardInfo.cur_step_idx > 0 ? &steps[rewardInfo.cur_step_idx - 1] : nullptr;
}

const WinStreakRewardData& WinStreakRewardEntity::GetFinalData() const {
  return steps.empty() ? noStep_ : steps.back();
}

std::pair<int, bool> WinStreakRewardEntity::IsCanCliamFinalPrize() const {
  const int id = GetFinalData().id;
  // Without steps the id is 0, which IsPending would call pending as an id not on the ladder; the
  // empty test prevents that.
  return {id, !steps.empty() && IsPending(id)};
}

std::pair<float, int> WinStreakRewardEntity::GetProgress(bool get_start) const {
  const int n = static_cast<int>(steps.size());
  if (!hasRecord_ || n == 0) return {0.0f, 0};
  // Each step fills an equal part of the bar, whatever its wins: on a ladder of 4, index 1 with 2
  // of 4 wins gives 0.25 + 0.125 = 0.375.
  const float share = 1.0f / static_cast<float>(n);
  if (rewardInfo.cur_step_idx < n) {
    const int need = steps[rewardInfo.cur_step_idx].level_num;
    // Guards the division by need below.
    if (need == 0) return {0.0f, 0};
    int k = rewardInfo.cur_step_idx;
    int w = rewardInfo.cur_win_count;
    if (get_start) {
      w = 0;
      // A count of 0 after a win means a step was completed with nothing over, so the climb starts
      // one step lower: at index 2 of 4 it runs from 0.25 to 0.5. Once that step is claimed it
      // starts at 0.5.
      if (rewardInfo.last_pass_level_state && rewardInfo.cur_win_count == 0 && rewardInfo.cur_step_idx >= 1 &&
          !rewardInfo.IsClaimed(steps[rewardInfo.cur_step_idx - 1].id))
        k = rewardInfo.cur_step_idx - 1;
    }
    const float fill = std::clamp(
        share * (static_cast<float>(w) / static_cast<float>(need)) + share * static_cast<float>(k), 0.0f, 1.0f);
    engine::LogInfo(fmt::format(" win streak progress:{0},current step index:{1}, win count:{2}, need count:{3}", fill,
                                k, w, need));
    return {fill, k};
  }
  // The index is now n, which is no step, so n - 1 is returned. With 4 steps and the last
  // unclaimed, the climb starts at 0.75 and ends at 1.
  if (!get_start || rewardInfo.IsClaimed(steps.back().id)) {
    engine::LogInfo(" win streak progress: 1");
    return {1.0f, n - 1};
  }
  return {share * static_cast<float>(n - 1), n - 1};
}

std::vector<std::pair<int, int>> WinStreakRewardEntity::GetAllUnClaimedRewards() const {
  std::vector<std::pair<int, int>> totals;
  for (const WinStreakRewardData& step : steps) {
    if (!IsPending(step.id)) continue;
    for (auto [type, count] : step.GetAllRewards()) {
      // The init capture copies type, since a C++17 lambda cannot capture a structured binding by
      // name. Pending steps "100_1" and "50_0_2" add up to (0, 150), (1, 1), (2, 2).
      auto found = std::find_if(totals.begin(), totals.end(), [type = type](auto& t) { return t.first == type; });
      if (found == totals.end()) totals.emplace_back(type, count);
      else found->second = SaturatingAdd(found->second, count);
    }
  }
  return totals;
}

void WinStreakRewardEntity::GiveUnClaimedReward() {
  // Without this the save below would create a record, and a step of no wins would count as
  // reached before the first season.
  if (!hasRecord_) return;
  for (const WinStreakRewardData& step : steps) {
    if (!IsPending(step.id)) continue;
    GiveReward(&step);
    rewardInfo.ClaimReward(step.id);
  }
  // One save and one signal serve the whole batch, and both happen even when no step was pending.
  SaveRewardInfo();
  OnClaimRewards().Emit(-1);
}

bool WinStreakRewardEntity::ClaimReward(int id) {
  const WinStreakRewardData* step = GetData(id);
  // The null test refuses ids not on the ladder, and IsPending refuses a second claim of the same
  // step.
  if (!step || !IsPending(id)) {
    engine::LogWarning(fmt::format("[WinStreakRewardEntity] step {} is not waiting to be claimed", id));
    return false;
  }
  GiveReward(step);
  rewardInfo.ClaimReward(id);
  SaveRewardInfo();
  OnClaimRewards().Emit(id);
  return true;
}

// Pays without checking or marking the step, so the caller must test IsPending before and record
// the claim after, or the reward is paid twice.
void WinStreakRewardEntity::GiveReward(const WinStreakRewardData* row) {
  if (!row) return;
  if (int gold = row->GetGoldReward(); gold > 0) GameData::ChangeMyGold(gold, "winStreak", true);
  if (int hammer = row->GetHammerReward(); hammer > 0) GameData::ChangePropHammerCount(hammer);
  if (int bomb = row->GetBombReward(); bomb > 0) GameData::ChangePropBombCount(bomb);
  if (int ball = row->GetLightBallReward(); ball > 0) GameData::ChangePropLightBallCount(ball);
}

// An absent key reads as 0, so a new player gets true until SetFirstShow stores another value.
bool WinStreakRewardEntity::IsFirstShow() const { return Records().GetInt(kFirstKey, 0) == 0; }

void WinStreakRewardEntity::SetFirstShow(int value) {
  Records().SetInt(kFirstKey, value);
  Records().Save();
}

void WinStreakRewardEntity::GM_AddWinCount(int count) {
  // -1 plays a lost level; other counts go through AddWinCount and its limits on time and ladder.
  if (count == -1) InteruptWin();
  else AddWinCount(count);
  const auto [fill, index] = GetProgress(false);
  engine::LogInfo(fmt::format(" GM_AddWinCount:{} GM_GetRewardProgress:({}, {})", count, fill, index));
  // Writes the record even when AddWinCount returned early, so HasRecord is true afterwards.
  SaveRewardInfo();
}

void WinStreakRewardEntity::GM_ResetRewardInfo() {
  Records().DeleteKey(kGroupKey);
  Records().DeleteKey(kInfoKey);
  // With both keys gone, Init ends on default progress, no record and the first group's ladder; no
  // signal is sent.
  Init();
}
