/*
 * Works out the free spin's progress from the game data and writes it onto nodes the caller passes
 * in; it keeps no state of its own apart from one saved flag for the hint bubble. The overloads
 * build on each other: the longest updates button and bubble text, then decides about the hint.
 * Nodes may be null or lack children, and the part concerned is then skipped.
 */
#include "game/screens/main/entry_button_helper.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/context.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/progress/game_data.h"

namespace EntryButtonHelper {

namespace {

constexpr std::string_view kQiPaoShownKey = "IsShowedSpinQiPao";

// Null at either step, a missing node or a missing "Text" child, ends in null, so callers test
// once.
engine::Text* ChildText(engine::Node* node) {
  engine::Node* text = node ? node->Find("Text") : nullptr;
  return text ? text->Get<engine::Text>() : nullptr;
}

}  // namespace

void SetSpinWheelVisible(engine::Node* btnSpinWheel, int currentLevel) {
  // Level 2 hides the button, level 3 shows it.
  if (btnSpinWheel) btnSpinWheel->SetActive(currentLevel > 2);
}

int GetSpinWheelTargetCount() {
  switch (GameData::GetUseSpinWheelCount()) {
    case 0: return 3;
    case 1: return 5;
    case 2: return 8;
    default: return 10;
  }
}

SpinWheelProgressInfo GetSpinWheelProgressInfo() {
  return {.CurCount = GameData::GetPassLevelCount(), .TargetCount = GetSpinWheelTargetCount()};
}

SpinWheelProgressInfo RefreshSpinWheelProgress(engine::Node* btnSpinWheel) {
  // Read once, so the numbers returned are the ones the button was given.
  const SpinWheelProgressInfo info = GetSpinWheelProgressInfo();
  RefreshSpinWheelProgress(btnSpinWheel, info.CurCount, info.TargetCount);
  return info;
}

void RefreshSpinWheelProgress(engine::Node* btnSpinWheel, int curCount, int targetCount) {
  if (!btnSpinWheel) return;
  engine::Node* spin = btnSpinWheel->Find("spin");
  engine::Node* progress = btnSpinWheel->Find("progress");
  if (!spin || !progress) return;
  // Wins beyond the target count as ready too: with a target of 3, both 3 and 4 show "spin", while
  // 2 shows "2/3".
  const bool ready = curCount >= targetCount;
  spin->SetActive(ready);
  progress->SetActive(!ready);
  // The counter is hidden now, so its text needs no update.
  if (ready) return;
  if (engine::Text* text = ChildText(progress))
    text->SetText(std::to_string(curCount) + "/" + std::to_string(targetCount));
}

SpinWheelProgressInfo RefreshSpinWheelProgress(engine::Node* btnSpinWheel, engine::Node* qipao, float qipaoDelay,
                                               std::function<void(bool)> showQiPao) {
  const SpinWheelProgressInfo info = RefreshSpinWheelProgress(btnSpinWheel);
  RefreshSpinWheelQiPaoText(qipao, info.CurCount, info.TargetCount);
  // Without a callback the saved mark isn't touched, so the hint remains for a caller that can
  // show it.
  if (!showQiPao) return info;
  RecordDataManager& records = *RecordDataManager::Instance();
  // Both bounds are strict. With a target of 3 only 2 wins qualify; with 5 it is 2, 3 or 4.
  if (records.GetInt(kQiPaoShownKey, 0) == 0 && 1 < info.CurCount && info.CurCount < info.TargetCount) {
    // Marked when the hint is scheduled, not when it appears, so another refresh during the delay
    // can't schedule it twice.
    records.SetInt(kQiPaoShownKey, 1);
    // Owned by the bubble when there is one: a menu gone by then shows nothing.
    const engine::ObjectId owner = qipao ? qipao->Id() : engine::ObjectId{};
    engine::Routines().Delay(owner, qipaoDelay, [show = std::move(showQiPao)] { show(false); });
  }
  return info;
}

void RefreshSpinWheelQiPaoText(engine::Node* qipao, int curCount, int targetCount) {
  // The text gets the difference: 2 wins towards 3 fill in 1.
  if (engine::Text* text = ChildText(qipao))
    text->SetText(
        fmt::format(fmt::runtime(LanguageManager::GetValueByKey("level_wheel_popup")), targetCount - curCount));
}

}  // namespace EntryButtonHelper
