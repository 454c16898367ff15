/*
 * Rewrites a countdown text on enabling and then about once a second, from the seconds left in the
 * current day.
 */
#include "game/screens/winstreak/halloween_clock.h"

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "game/foundation/common_util.h"

void HalloweenClock::OnEnable() {
  tick = 0;
  Refresh();
}

void HalloweenClock::Update() {
  tick += engine::Context::Current().Time().DeltaTime();
  if (tick < 1) return;
  // The remainder is dropped; the text is computed afresh each time, so no error adds up.
  tick = 0;
  Refresh();
}

void HalloweenClock::Refresh() {
  engine::Text* text = clockText.Get();
  if (!text) return;
  const int seconds = CommonUtil::getCurDayRestSecond();
  text->SetText(type != 0 ? CommonUtil::secondToFormatTime(seconds) : CommonUtil::TimeToStrDHMS(seconds));
  if (engine::Node* close = closeObj.Get()) close->SetActive(seconds > 0);
}
