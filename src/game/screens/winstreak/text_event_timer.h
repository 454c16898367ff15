// The countdown of a live event on a text: "1d 4h", "12m 5s", then "Ended"
// (key "end"). It refreshes every minute while more than a minute is left,
// every second in the last minute (and always for the seasonal boards),
// at once on a daily reset or a language change, and stops at the end.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "game/progress/event_entity.h"
#include "game/progress/game_event_enum.h"

class TextEventTimer : public engine::Component {
  ENGINE_COMPONENT(TextEventTimer)

 public:
  GameEventEnum eventEnum = GameEventEnum::winStreak;
  engine::Handle<engine::Text> textComponent;  // the text on this object
  EventEntity* eventEntity = nullptr;

  // Shows the time left now and plans the next refresh.
  void Refresh();
  // Seconds to the next refresh for `seconds` left: 1 in the last minute
  // and for the seasonal boards, else 60.
  static int RefreshInterval(GameEventEnum id, int seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Restart();
  void Plan(double delay);

  engine::TimerHandle timer_;
  engine::SubscriptionId dailyReset_ = 0, language_ = 0;
};
