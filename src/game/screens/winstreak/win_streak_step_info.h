// The ladder's step panel: while the season runs, how many wins the current
// step still needs (a bar with a notch between wins, the step's box), or
// that the top is reached; after it, that the season is over.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/win_streak.h"
#include "game/screens/winstreak/win_streak_layer_box.h"

class WinStreakStepInfo : public engine::Component {
  ENGINE_COMPONENT(WinStreakStepInfo)

 public:
  engine::Handle<engine::UiImage> ImageStepProgress;  // filled horizontally
  engine::Handle<WinStreakLayerBox> streakLayerBox;
  engine::Handle<engine::Text> TextStepTip;
  engine::Handle<engine::Node> StepInfoNormal, StepInfoGoAllReward, InActivityTime, TimeEndInfo, huaibian;
  engine::Handle<engine::Node> VerticleSplitLine;  // one notch, inactive
  float bar_offset = 0.05f;
  WinStreakRewardEntity* winStreakRewardEntity = nullptr;

  void InitView(WinStreakRewardEntity* entity);
  void RefreshUI();
  // count - 1 notches along the bar; none for 0 or 1.
  void InitSplitLine(int count);
  void OnLanguageChanged() { RefreshUI(); }
};
