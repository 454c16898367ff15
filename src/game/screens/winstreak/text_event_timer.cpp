/*
 * Shows how long a live event still runs, planning one refresh at a time so that the interval
 * follows the seconds left. Enabling subscribes to two signals and starts the chain; disabling
 * drops both subscriptions and the timer.
 */
#include "game/screens/winstreak/text_event_timer.h"

#include "engine/scene/node.h"
#include "game/foundation/common_util.h"
#include "game/foundation/language_manager.h"
#include "game/progress/game_data.h"

void TextEventTimer::Awake() {
  textComponent = GetNode().Get<engine::Text>();
  eventEntity = &EventEntity::Instance();
}

void TextEventTimer::OnEnable() {
  dailyReset_ = GameData::OnDailyReset().Subscribe(Id(), [this] { Restart(); });
  language_ = LanguageManager::OnLanguageChanged().Subscribe(Id(), [this] { Refresh(); });
  Restart();
}

void TextEventTimer::OnDisable() {
  GameData::OnDailyReset().Unsubscribe(dailyReset_);
  LanguageManager::OnLanguageChanged().Unsubscribe(language_);
  timer_.Cancel();
}

void TextEventTimer::Restart() {
  timer_.Cancel();
  Refresh();
}

int TextEventTimer::RefreshInterval(GameEventEnum id, int seconds) {
  const bool seasonal = id == GameEventEnum::rank_halloween || id == GameEventEnum::rank_Christmas;
  // For an ordinary event 60 seconds left gives 1, and 61 gives 60.
  return seasonal || seconds <= 60 ? 1 : 60;
}

void TextEventTimer::Refresh() {
  if (!eventEntity) eventEntity = &EventEntity::Instance();
  const int seconds = eventEntity->GetTimeUntilEventEnd(eventEnum);
  engine::Text* text = textComponent.Get();
  // Cancelled first, so a refresh from outside, as on a language change, replaces the pending one
  // instead of starting a second chain.
  timer_.Cancel();
  if (seconds <= 0) {
    if (text) text->SetText(LanguageManager::GetValueByKey("end"));
    // Nothing is planned here, so the chain rests until a signal or another caller refreshes it.
    return;
  }
  if (text) text->SetText(CommonUtil::TimeToStrDHMS(seconds));
  Plan(RefreshInterval(eventEnum, seconds));
}

void TextEventTimer::Plan(double delay) {
  timer_ = Invoke(delay, [this] { Refresh(); });
}
