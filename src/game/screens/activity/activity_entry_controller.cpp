/*
 * Draws the win-streak and leaderboard entries from shared records and redraws them when those
 * records signal a change. RefreshWinStreak either writes the current figures at once or, after a
 * won level, plays a climb whose end clears the record's flag and saves it. RefreshRank picks the
 * countdown's event and hands the bar to UpdateRankProgress. Delayed work runs under three tween
 * ids, so that a refresh can cancel one part and leave another running. Subscribe cancels all of
 * it, so it has to come before a refresh that should animate.
 */
#include "game/screens/activity/activity_entry_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/motion/ease.h"
#include "engine/motion/tween_values.h"
#include "game/progress/event_entity.h"
#include "game/progress/rank_manager.h"
#include "game/progress/win_streak.h"

namespace {

constexpr float kAdd1Stay = 1.5f;      // seconds the "+1" shows
constexpr float kRankFillTime = 2.0f;  // seconds

// Each controller takes three tween ids: its win-streak climb's, its
// leaderboard entry's and the end of its win-streak climb's.
int64_t NextTweenId() {
  static int64_t next = 0x4AC7'0000'0000;
  // Steps by the number of ids a controller uses, so ranges never overlap: if one holds n to n +
  // 2, the next starts at n + 3.
  next += 3;
  return next;
}

// Resolves the handle at each call, so a tween's callback can outlive the image and then does
// nothing.
void SetFill(const engine::Handle<engine::UiImage>& image, float amount) {
  if (engine::UiImage* bar = image.Get()) bar->SetFillAmount(amount);
}

void SetActive(const engine::Handle<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}

// The first of the widgets that is there: what a delayed step dies with.
engine::ObjectId LinkOf(const ActivityEntryController::Config& c) {
  if (const engine::Node* n = c.WinStreakButton.Get()) return n->Id();
  if (const engine::UiImage* bar = c.WinStreakProgress.Get()) return bar->GetNode().Id();
  if (const engine::Text* text = c.WinStreakProgressText.Get()) return text->GetNode().Id();
  return {};
}

}  // namespace

ActivityEntryController::ActivityEntryController(Config config) : config_(std::move(config)), tweenId_(NextTweenId()) {}

ActivityEntryController::~ActivityEntryController() {
  // Hosts unsubscribe when disabled; this only covers one that never was.
  if (winCount_ || claims_ || rankUpdate_ || eventState_) Unsubscribe();
}

std::string ActivityEntryController::ProgressText(int count, int needed) {
  return std::to_string(std::max(count, 0)) + "/" + std::to_string(std::max(needed, 0));
}

float ActivityEntryController::Delay() const {
  return config_.GetShowTweenDuration ? config_.GetShowTweenDuration() : 0.0f;
}

// Cancels the climb's end too, so a climb stopped here leaves last_pass_level_state_2 set and the
// next animated refresh plays it again.
void ActivityEntryController::KillTweens() const {
  engine::KillTweensById(tweenId_);
  engine::KillTweensById(tweenId_ + 1);
  engine::KillTweensById(ClimbEndId());
}

// Dropping the old subscriptions first keeps a second call from doubling the listeners. The
// callbacks hold a bare this, which is why the destructor must unsubscribe whatever is left.
void ActivityEntryController::Subscribe() {
  Unsubscribe();
  winCount_ = WinStreakRewardEntity::OnWinCountChanged().Subscribe([this] { RefreshWinStreak(false); });
  claims_ = WinStreakRewardEntity::OnClaimRewards().Subscribe([this](int) { RefreshWinStreak(false); });
  rankUpdate_ = RankManager::Instance().OnRankDataUpdate.Subscribe([this] { RefreshRank(); });
  // The leaderboard's events: a settled board is deleted before the next
  // board's event starts, and the button comes back for that board.
  eventState_ = EventEntity::OnEventStateChanged().Subscribe([this](int id, bool) {
    if (id != static_cast<int>(GameEventEnum::winStreak)) RefreshRank();
  });
}

// An id of 0 means not subscribed, so repeated calls are harmless to the signals; the tweens are
// killed each time.
void ActivityEntryController::Unsubscribe() {
  if (winCount_) WinStreakRewardEntity::OnWinCountChanged().Unsubscribe(winCount_);
  if (claims_) WinStreakRewardEntity::OnClaimRewards().Unsubscribe(claims_);
  if (rankUpdate_) RankManager::Instance().OnRankDataUpdate.Unsubscribe(rankUpdate_);
  if (eventState_) EventEntity::OnEventStateChanged().Unsubscribe(eventState_);
  winCount_ = claims_ = rankUpdate_ = eventState_ = 0;
  KillTweens();
  SetActive(config_.WinStreakAdd1, false);  // its hiding was among them
}

void ActivityEntryController::RefreshAll(bool showAni) {
  RefreshWinStreak(showAni);
  RefreshRank();
}

void ActivityEntryController::RefreshWinStreak(bool showAni) {
  // A refresh cuts the climb short; its end (the record's flag, the "+1"
  // hidden again) still lands, unless the climb starts over.
  engine::KillTweensById(tweenId_);
  // The end is cancelled only here, since an animated refresh may schedule a new one and two ends
  // would both write figures.
  if (showAni) engine::KillTweensById(ClimbEndId());
  const bool shown = EventEntity::Instance().IsNeedShowEventEnter(GameEventEnum::winStreak);
  SetActive(config_.WinStreakButton, shown);
  if (!shown) return;

  WinStreakRewardEntity& streak = WinStreakRewardEntity::Instance();
  // Has to come before GetCurrData, which is asked for a step of the ladder.
  if (streak.steps.empty()) return;  // no ladder
  const WinStreakRewardData& data = streak.GetCurrData();
  const int count = streak.rewardInfo.cur_win_count;
  const int need = data.level_num;
  // A step of no wins stands as done rather than dividing by zero.
  const float target = need > 0 ? std::clamp(static_cast<float>(count) / need, 0.0f, 1.0f) : 1.0f;
  const glm::vec2 offset = config_.ProgressOffset;
  const engine::Handle<engine::Text> text = config_.WinStreakProgressText;
  const engine::Handle<engine::UiImage> bar = config_.WinStreakProgress;

  if (showAni && streak.rewardInfo.last_pass_level_state_2) {
    const float delay = Delay();
    const float length = config_.WinStreakAniTime;
    // A count of 0 right after a win means the win completed a step and the count started over.
    // The climb then shows the end of the previous step: with 5 wins needed, the text goes from
    // 4/5 to 5/5 and the bar from 0.8 to 1.
    const bool crossed = count == 0;
    int from = count - 1, to = count, needed = need;
    float barFrom = need > 0 ? static_cast<float>(count - 1) / need : 0.0f, barTo = target;
    if (crossed) {
      const WinStreakRewardData* last = streak.GetLastData();
      if (!last) return;
      needed = last->level_num;
      from = needed - 1;
      to = needed;
      barFrom = needed > 0 ? 1.0f - 1.0f / needed : 0.0f;
      barTo = 1.0f;
    }
    // The figures from before the win are drawn now, so they are what shows while the tweens wait
    // out the delay. For 3 wins of 5 the bar starts at progress 0.4, which the default offset
    // turns into a fill of 0.14 + 0.81 * 0.4 = 0.464.
    SetFill(bar, Fill(offset, barFrom));
    if (engine::Text* label = text.Get()) {
      label->SetText(ProgressText(from, needed));
      engine::TweenFromTo(static_cast<float>(from), static_cast<float>(to), length,
                          [text, needed](float v) {
                            // The tween passes fractions, so the number is rounded: from 2 to 3 it
                            // changes once v passes 2.5.
                            if (engine::Text* t = text.Get())
                              t->SetText(ProgressText(static_cast<int>(std::nearbyint(v)), needed));
                          })
          .SetDelay(delay)
          .SetEase(engine::Ease::OutCubic)
          .SetId(tweenId_)
          .SetLink(label->GetNode());
    }
    if (engine::UiImage* image = bar.Get()) {
      engine::TweenFromTo(barFrom, barTo, length, [bar, offset](float p) { SetFill(bar, Fill(offset, p)); })
          .SetDelay(delay)
          .SetEase(engine::Ease::OutCubic)
          .SetId(tweenId_)
          .SetLink(image->GetNode());
    }
    // Once shown on a host that still shows, the climb is not played again.
    const std::function<bool()> shows = config_.IsActiveInHierarchy;
    const engine::ObjectId link = LinkOf(config_);
    const int step = streak.rewardInfo.cur_step_idx;
    // Captures handles and values but not the controller. The step and count taken now let the end
    // tell whether the record has moved on meanwhile.
    auto finish = engine::DelayedCall(length + delay, [shows, text, bar, offset, step, count, need, target, crossed] {
      // Returning before the flag is cleared keeps the climb due for the next animated refresh
      // when the host was hidden meanwhile.
      if (shows && !shows()) return;
      WinStreakRewardEntity& streak = WinStreakRewardEntity::Instance();
      streak.rewardInfo.last_pass_level_state_2 = false;
      streak.SaveRewardInfo();
      // A win or a new season since has drawn its own figures.
      if (streak.rewardInfo.cur_step_idx != step || streak.rewardInfo.cur_win_count != count) return;
      if (engine::Text* t = text.Get()) t->SetText(ProgressText(count, need));
      // After a completed step the bar drops from full to the start of the new one. The explicit 0
      // matters when the new step needs no wins, as target is then 1.
      SetFill(bar, Fill(offset, crossed ? 0.0f : target));
    });
    finish.SetId(ClimbEndId());
    // With none of the three widgets there is no link, and the end still runs to clear the flag.
    if (link) finish.SetLink(link);

    if (engine::Node* flash = config_.WinStreakAdd1.Get()) {
      const engine::Handle<engine::Node> add1 = config_.WinStreakAdd1;
      engine::DelayedCall(delay,
                          [add1] {
                            SetActive(add1, false);
                            SetActive(add1, true);  // restarts its own animation
                          })
          .SetId(ClimbEndId())
          .SetLink(*flash);
      // Shares the end's id, so a refresh without animation in the meantime does not leave the
      // "+1" on screen.
      engine::DelayedCall(delay + kAdd1Stay, [add1] { SetActive(add1, false); }).SetId(ClimbEndId()).SetLink(*flash);
    }
  } else {
    // Once the whole ladder is unlocked the bar stays full whatever the count, while the text
    // still gives the plain figures.
    SetFill(bar, Fill(offset, streak.IsAllRewardUnlcok() ? 1.0f : target));
    if (engine::Text* label = text.Get()) label->SetText(ProgressText(count, need));
  }
  SetActive(config_.WinStreakRedPoint, streak.IsHaveRewardToClaim());
}

void ActivityEntryController::RefreshRank() {
  // This id covers both the bar's tween and the delayed red dot, so neither lands on top of the
  // newer state.
  engine::KillTweensById(tweenId_ + 1);
  EventEntity& events = EventEntity::Instance();
  bool any = false;
  // The countdown follows the last board that shows: Christmas over Halloween over the weekly one.
  for (GameEventEnum id : {GameEventEnum::rank, GameEventEnum::rank_halloween, GameEventEnum::rank_Christmas}) {
    if (!events.IsNeedShowEventEnter(id)) continue;
    any = true;
    if (TextEventTimer* timer = config_.RankTimer.Get(); timer && timer->eventEnum != id) {
      timer->eventEnum = id;
      if (timer->IsActiveAndEnabled()) timer->Refresh();
    }
  }
  SetActive(config_.RankButton, any);
  if (!any) return;
  UpdateRankProgress(Delay());
}

void ActivityEntryController::UpdateRankProgress(float delay) {
  // The dot starts off on every path and can come back only through the delayed call at the end.
  SetActive(config_.RankRedPoint, false);
  engine::UiImage* image = config_.RankProgress.Get();
  if (!image) return;
  RankManager& rank = RankManager::Instance();
  if (rank.IsRankCanActive()) {
    image->SetFillAmount(0);  // nothing joined yet: empty, not the offset's start
    return;
  }
  if (!rank.IsInActiveRank()) {
    // Joined before but no longer running: the bar stands at its full mark, 0.95 with the default
    // offset, without a tween.
    image->SetFillAmount(Fill(config_.ProgressOffset, 1));
    return;
  }
  const RankRewardInfo info = rank.GetRankProcessInfo(false);
  const float oldP = rank.GetNowOrderProcess(info.oldProcess);
  const float newP = rank.GetNowOrderProcess(info.newProcess);
  // A larger order number counts as moving up. The bar then fills to the end instead of stopping
  // at newP: going from 0.7 to a newP of 0.2 would look like a loss.
  const bool movedUp = info.oldOrder < info.nowOrder;
  const glm::vec2 offset = config_.ProgressOffset;
  const engine::Handle<engine::UiImage> bar = config_.RankProgress;
  image->SetFillAmount(Fill(offset, oldP));
  engine::TweenFromTo(oldP, movedUp ? 1.0f : newP, kRankFillTime,
                      [bar, offset](float p) { SetFill(bar, Fill(offset, p)); })
      .SetDelay(delay)
      .SetEase(engine::Ease::OutCubic)
      .SetId(tweenId_ + 1)
      .SetLink(image->GetNode());
  if (movedUp && config_.RankRedPoint) {
    const engine::Handle<engine::Node> dot = config_.RankRedPoint;
    // Rewards are checked when the delay ends, not when this is scheduled, so one collected in
    // between does not light the dot.
    engine::DelayedCall(delay, [dot] { SetActive(dot, RankManager::Instance().HasRewardNotGet()); })
        .SetId(tweenId_ + 1)
        .SetLink(image->GetNode());
  }
}
