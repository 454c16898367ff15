/*
 * Picks one of three panel states from whether the season has time left and whether every reward
 * is reached, then fills the bar, the box and the text for the one state that shows them. InitView
 * and a language change both go through RefreshUI, which works everything out anew and rebuilds
 * the notches. It does nothing until InitView has supplied an entity.
 */
#include "game/screens/winstreak/win_streak_step_info.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/scene/world.h"
#include "game/foundation/language_manager.h"
#include "game/progress/event_entity.h"

namespace {

void Show(const engine::Handle<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace

void WinStreakStepInfo::InitView(WinStreakRewardEntity* entity) {
  winStreakRewardEntity = entity;
  RefreshUI();
}

void WinStreakStepInfo::RefreshUI() {
  if (!winStreakRewardEntity) return;
  const bool running = EventEntity::Instance().IsHaveRemainingTime(GameEventEnum::winStreak);
  const bool allReached = winStreakRewardEntity->IsAllRewardUnlcok();
  Show(TimeEndInfo, !running);
  Show(InActivityTime, running);
  Show(StepInfoGoAllReward, running && allReached);
  Show(StepInfoNormal, running && !allReached);
  Show(huaibian, !(running && !allReached));
  if (!running || allReached) return;

  const WinStreakRewardData& step = winStreakRewardEntity->GetCurrData();
  const int need = step.level_num;
  const int wins = winStreakRewardEntity->rewardInfo.cur_win_count;
  InitSplitLine(need);
  if (engine::UiImage* bar = ImageStepProgress.Get()) {
    // A step that asks for no wins shows as full rather than dividing by 0.
    const float part = need > 0 ? std::clamp(static_cast<float>(wins) / static_cast<float>(need), 0.0f, 1.0f) : 1.0f;
    // The fill stops short of the sprite's end by bar_offset: 3 wins of 4 with 0.05 give 0.75 ·
    // 0.95 = 0.7125, and a finished step gives 0.95.
    bar->SetFillAmount(part * (1 - bar_offset));
  }
  if (WinStreakLayerBox* box = streakLayerBox.Get()) box->InitView(step.id, winStreakRewardEntity);
  if (engine::Text* tip = TextStepTip.Get())
    tip->SetText(
        fmt::format(fmt::runtime(LanguageManager::GetValueByKey("win_streak_desc")), std::max(need - wins, 0)));
}

void WinStreakStepInfo::InitSplitLine(int count) {
  engine::UiImage* bar = ImageStepProgress.Get();
  if (!bar) return;
  engine::Node& node = bar->GetNode();
  // Runs backwards so that a removal can't shift the children still to visit. Every child of the
  // bar goes, so nothing but notches may be parented to it. Clearing before the count check leaves
  // a one-win step with a bare bar.
  for (size_t i = node.ChildCount(); i-- > 0;) engine::TheWorld().Destroy(node.Child(i));
  engine::Node* line = VerticleSplitLine.Get();
  if (!line || count < 2) return;
  // Uses the same shortened length as the fill, so notches and fill agree. A bar 440 wide with 4
  // wins gives 440 · 0.95 / 4 = 104.5, so the notches sit at 104.5, 209 and 313.5.
  const float width = node.RectSize().x * (1 - bar_offset) / static_cast<float>(count);
  for (int i = 1; i < count; ++i) {
    engine::Node* copy = engine::TheWorld().Instantiate(*line, &node);
    if (!copy) continue;
    copy->SetActive(true);
    copy->SetAnchors({0, 0.5f}, {0, 0.5f});
    copy->SetAnchoredPosition({static_cast<float>(i) * width, 0});
  }
}
