/*
 * Gives the game one set of functions over the player's saved values, such as gold, boosters,
 * name, head and daily counters. The values are kept by RecordDataManager, the signals and hooks
 * by a GameDataState service of the current Context. Setters that announce a change store first
 * and emit afterwards, so listeners read the new value. CheckDailyReset ties the daily part
 * together: it compares the saved UTC date with today's, clears the ad count on a difference and
 * has the events checked either way.
 */
#include "game/progress/game_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/foundation/common_util.h"
#include "game/foundation/number_text.h"
#include "game/foundation/record_data_manager.h"

namespace {

using Keys = RecordDataManager::Keys;

struct GameDataState {
  engine::Signal<> onGoldChanged, onDailyValueChanged, onDailyReset, onNameChanged, onHeadChanged;
  engine::Signal<int> onChangeHideBlockNumber;
  GameData::Hooks hooks;
};

GameDataState& State() { return engine::Context::Current().Service<GameDataState>(); }

RecordDataManager& Records() { return *RecordDataManager::Instance(); }

// max(0, current + value), saturated.
int Added(int current, int value) { return std::max(0, SaturatingAdd(current, value)); }

// The getter and setter come in as member pointers so that the boosters share one rule: a negative
// change counts as a single use whatever its size, so -3 adds 1 to ItemUseCount.
void ChangeBooster(int (RecordDataManager::*get)(), void (RecordDataManager::*set)(int), int value) {
  RecordDataManager& records = Records();
  if (value < 0) records.SetItemUseCount(SaturatingAdd(records.ItemUseCount(), 1));
  (records.*set)(Added((records.*get)(), value));
}

void UpdateUserNameHead() {
  if (auto& update = State().hooks.UpdateUserNameHead) update();
}

}  // namespace

namespace GameData {

int GetMyGold() { return Records().Gold(); }

void ChangeMyGold(int value, std::string_view /*reason*/, bool pullAciton) {
  if (value == 0) return;
  Records().SetGold(Added(Records().Gold(), value));
  // With pullAciton false the gold changes silently, and listeners are not told until a later
  // emit.
  if (pullAciton) State().onGoldChanged.Emit();
}

int GetPropHammerCount() { return Records().PropHammerCount(); }
int GetPropBombCount() { return Records().PropBombCount(); }
int GetPropLightBallCount() { return Records().PropLightBallCount(); }

void ChangePropHammerCount(int value) {
  ChangeBooster(&RecordDataManager::PropHammerCount, &RecordDataManager::SetPropHammerCount, value);
}
void ChangePropBombCount(int value) {
  ChangeBooster(&RecordDataManager::PropBombCount, &RecordDataManager::SetPropBombCount, value);
}
void ChangePropLightBallCount(int value) {
  ChangeBooster(&RecordDataManager::PropLightBallCount, &RecordDataManager::SetPropLightBallCount, value);
}

int itemUseCount() { return Records().ItemUseCount(); }
void SetItemUseCount(int value) { Records().SetItemUseCount(value); }

// A read can write: when no name is saved, one is drawn by the hook and stored through
// SetUserName, which also emits. Without the hook the name stays empty and unsaved, so a later
// call can still draw one.
std::string GetUserName() {
  std::string name = Records().GetString(Keys::UserName, "");
  if (!name.empty()) return name;
  auto& draw = State().hooks.GetRandomName;
  if (!draw) return name;
  name = draw();
  SetUserName(name);
  return name;
}

void SetUserName(std::string_view name) {
  Records().SetString(Keys::UserName, name);
  State().onNameChanged.Emit();
  UpdateUserNameHead();
}

// 0 stands for no head yet; the first read draws one and saves it, so later reads give the same
// head.
int GetHead() {
  if (int head = Records().GetInt(Keys::Head, 0); head != 0) return head;
  const int head = RandomUtil::GetRandom(1, 10);
  SetHead(head);
  return head;
}

void SetHead(int head) {
  Records().SetInt(Keys::Head, head);
  State().onHeadChanged.Emit();
  UpdateUserNameHead();
}

void SetFirstOpenTime() {
  // Fills only an empty record, so later launches keep the first date.
  if (Records().FirstOpenTime().empty()) Records().SetFirstOpenTime(CommonUtil::getCurYearMonthDay());
}

int64_t GetBeforeCollectGoldTime() { return Records().BeforeCollectGoldTime(); }

void SetBeforeCollectGoldTime(int64_t time) {
  Records().SetBeforeCollectGoldTime(time);
  State().onDailyValueChanged.Emit();
}

int GetCurShopGoldAdCount() { return Records().ShopGoldAdCount(); }

void SetCurShopGoldAdCount(int count) {
  Records().SetShopGoldAdCount(count);
  State().onDailyValueChanged.Emit();
}

int64_t GetCollectGoldWaited() {
  const int64_t claimed = GetBeforeCollectGoldTime();
  // The largest value makes a chest that was never opened pass the wait test in
  // IsHaveDailyRedPoint.
  if (claimed <= 0) return std::numeric_limits<int64_t>::max();  // never opened (0 is the default)
  const int64_t now = CommonUtil::GetTimeStamp_Second();
  // The clock was set back. Left alone, the wait would be negative until the clock caught up;
  // claimed 5000 at now 4000 is stored as 4000 and waits from there.
  if (claimed > now) {
    // No event: the chest waits on either way, so nothing shown changes.
    Records().SetBeforeCollectGoldTime(now);
    return 0;
  }
  return now - claimed;
}

// The wait must be longer than collectTime, not equal to it. Asking can also move a claim time
// that lies ahead of the clock.
bool IsHaveDailyRedPoint() { return GetCollectGoldWaited() > collectTime || GetCurShopGoldAdCount() < 3; }

std::string GetLastResetDate() { return Records().GetString(LAST_RESET_DATE_KEY, ""); }

void SetLastResetDate() {
  Records().SetString(LAST_RESET_DATE_KEY, CommonUtil::GetUtcDateText());
  Records().Save();
}

void CheckDailyReset() {
  // Only equality is tested, so a clock set back to another date counts as a new day too. On the
  // same day the events are still checked, as a level passed or a reward claimed can change their
  // state.
  if (CommonUtil::GetUtcDateText() == GetLastResetDate()) {
    CheckEventsState();
    return;
  }
  engine::LogInfo("跨天检测触发");
  SetCurShopGoldAdCount(0);
  // Comes after the ad count is cleared because it saves the records, so the new date and the
  // cleared count are stored together.
  SetLastResetDate();
  CheckEventsState();
  // Emitted last, so listeners find the count, the date and the event checks already done.
  State().onDailyReset.Emit();
}

void CheckEventsState() {
  auto& check = State().hooks.CheckEventState;
  // Events are reached only through this hook; until it is set, none is checked.
  if (!check) return;
  for (GameEventEnum id :
       {GameEventEnum::winStreak, GameEventEnum::rank, GameEventEnum::rank_halloween, GameEventEnum::rank_Christmas})
    check(id);
}

int GetPassLevelCount() { return Records().PassLevelCount(); }
void AddPassLevelCount() { Records().SetPassLevelCount(SaturatingAdd(GetPassLevelCount(), 1)); }
int GetUseSpinWheelCount() { return Records().UseSpinWheelCount(); }

void AddUseSpinWheelCount() {
  Records().SetUseSpinWheelCount(SaturatingAdd(GetUseSpinWheelCount(), 1));
  // A spin uses up the levels passed so far, and counting starts again from 0.
  Records().SetPassLevelCount(0);
}

void SaveRankData(std::string_view json) { Records().SetString(RankDataKey, json); }
std::string GetRankData() { return Records().GetString(RankDataKey, ""); }

int GetCreateRobotCount() { return Records().GetInt(CreateRobotCountKey, 0); }
void AddCreateRobotCount() { Records().SetInt(CreateRobotCountKey, SaturatingAdd(GetCreateRobotCount(), 1)); }

bool IsShowRankGuide() { return Records().GetInt(Keys::IsShowRankGuide, 0) == 1; }
void SetShowRankGuide(bool value) { Records().SetInt(Keys::IsShowRankGuide, value ? 1 : 0); }

void SetIsHideBlockNumber(int value) {
  Records().SetIsHideBlockNumber(value);
  State().onChangeHideBlockNumber.Emit(value);
}

// The signal belongs to the Context current at the call, so a listener hears only emits made under
// that same Context.
engine::Signal<>& OnGoldChanged() { return State().onGoldChanged; }
engine::Signal<>& OnDailyValueChanged() { return State().onDailyValueChanged; }
engine::Signal<>& OnDailyReset() { return State().onDailyReset; }
engine::Signal<>& OnNameChanged() { return State().onNameChanged; }
engine::Signal<>& OnHeadChanged() { return State().onHeadChanged; }
engine::Signal<int>& OnChangeHideBlockNumber() { return State().onChangeHideBlockNumber; }

// Returned by reference so that the hooks can be set through it; an unset one is skipped where it
// would be called.
Hooks& GetHooks() { return State().hooks; }

}  // namespace GameData
