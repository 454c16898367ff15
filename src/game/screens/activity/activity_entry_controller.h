// The win-streak and leaderboard entry buttons of the main menu and the
// success screen: shown or hidden by their events, their bars filled from
// the models, the win-streak bar and count climbing after a won level, and
// the red dots of waiting rewards. The host owns the controller for its life,
// subscribes it while enabled and hands it its widgets, any of which may be
// missing (the steps that need one are skipped).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/signal.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/winstreak/text_event_timer.h"

class ActivityEntryController {
 public:
  struct Config {
    engine::Handle<engine::UiImage> WinStreakProgress;   // the step's fill bar
    engine::Handle<engine::Text> WinStreakProgressText;  // "wins/needed"
    engine::Handle<engine::Node> WinStreakButton;
    engine::Handle<engine::Node> WinStreakAdd1;  // the "+1" flash after a won level
    engine::Handle<engine::Node> WinStreakRedPoint;
    engine::Handle<engine::UiImage> RankProgress;
    engine::Handle<engine::Node> RankButton;
    engine::Handle<engine::Node> RankRedPoint;
    engine::Handle<TextEventTimer> RankTimer;
    glm::vec2 ProgressOffset{0.14f, 0.95f};       // the fills that stand for progress 0 and 1
    float WinStreakAniTime = 1.0f;                // seconds
    std::function<float()> GetShowTweenDuration;  // the host's entry animation; none: 0
    std::function<bool()> IsActiveInHierarchy;    // the host still shows; none: true
  };

  explicit ActivityEntryController(Config config);
  ~ActivityEntryController();
  ActivityEntryController(const ActivityEntryController&) = delete;
  ActivityEntryController& operator=(const ActivityEntryController&) = delete;

  const Config& config() const { return config_; }

  // Listens to the win count, the claims (both refresh the win-streak entry
  // without animation), the leaderboard's updates and its events' starts and
  // ends.
  void Subscribe();
  void Unsubscribe();

  void RefreshAll(bool showAni);
  void RefreshWinStreak(bool showAni);
  void RefreshRank();

  // The bars' mapping of progress p (0..1) to a fill amount.
  static float Fill(glm::vec2 offset, float p) { return offset.x + (offset.y - offset.x) * p; }
  // "count/needed", each shown as 0 when negative.
  static std::string ProgressText(int count, int needed);

 private:
  float Delay() const;
  void UpdateRankProgress(float delay);
  void KillTweens() const;
  // The climb's end, which a refresh without animation leaves to land.
  int64_t ClimbEndId() const { return tweenId_ + 2; }

  Config config_;
  int64_t tweenId_;  // the win-streak climb's, killed by its next refresh; + 1 the leaderboard's
  engine::SubscriptionId winCount_ = 0, claims_ = 0, rankUpdate_ = 0, eventState_ = 0;
};

// The config of a host whose entry widgets and tuning carry the standard
// names (txt_win_streak_progress is optional); `showTweenDuration` is the
// host's entry animation time.
template <class Host>
ActivityEntryController::Config HostEntryConfig(Host& host, std::function<float()> showTweenDuration) {
  const engine::Handle<Host> self(&host);
  ActivityEntryController::Config config{
      .WinStreakProgress = host.img_win_streak_progress,
      .WinStreakButton = host.btn_win_streak,
      .WinStreakAdd1 = host.btn_win_streak_add1,
      .WinStreakRedPoint = host.winStreakRedPoint,
      .RankProgress = host.img_rank_progress,
      .RankButton = host.btn_rank,
      .RankRedPoint = host.rankRedPoint,
      .RankTimer = host.rank_Timer,
      .ProgressOffset = host.win_streak_progress_offest,
      .WinStreakAniTime = host.win_streak_progress_ani_time,
      .GetShowTweenDuration = std::move(showTweenDuration),
      .IsActiveInHierarchy = [self] { return self && self->GetNode().ActiveInHierarchy(); },
  };
  if constexpr (requires { host.txt_win_streak_progress; }) config.WinStreakProgressText = host.txt_win_streak_progress;
  return config;
}

// A host's controller: empty until made, and empty again in a copy, so a host
// cloned from a template builds its own over its own widgets.
class ActivityEntryHolder {
 public:
  ActivityEntryHolder() = default;
  ActivityEntryHolder(const ActivityEntryHolder&) {}
  ActivityEntryHolder& operator=(const ActivityEntryHolder&) { return *this; }

  void Make(ActivityEntryController::Config config) {
    controller_ = std::make_unique<ActivityEntryController>(std::move(config));
  }
  ActivityEntryController* get() const { return controller_.get(); }
  ActivityEntryController* operator->() const { return controller_.get(); }
  explicit operator bool() const { return controller_ != nullptr; }

 private:
  std::unique_ptr<ActivityEntryController> controller_;
};
