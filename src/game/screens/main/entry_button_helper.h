// The spin-wheel entry: whether its button shows, the levels won towards the
// next free spin over the levels it needs, and the one-time hint bubble.
// Shared by the main menu, the success screen and the spin wheel.
#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace EntryButtonHelper {

struct SpinWheelProgressInfo {
  int CurCount = 0;     // levels won since the last spin (record PassLevelCount)
  int TargetCount = 0;  // levels the next free spin needs
};

// Shown exactly when currentLevel > 2. Nothing for null.
void SetSpinWheelVisible(engine::Node* btnSpinWheel, int currentLevel);
// By the spins used so far: 0, 1, 2 give 3, 5, 8 levels; any other count 10.
int GetSpinWheelTargetCount();
SpinWheelProgressInfo GetSpinWheelProgressInfo();

// The button shows its child "spin" once the target is reached, else its
// child "progress" with "Text" reading "cur/target". A button without both
// children is left as it is.
SpinWheelProgressInfo RefreshSpinWheelProgress(engine::Node* btnSpinWheel);
void RefreshSpinWheelProgress(engine::Node* btnSpinWheel, int curCount, int targetCount);
// The button and the bubble's text; with a showQiPao callback, the first time
// 1 < won < target the bubble is marked as shown ("IsShowedSpinQiPao") and
// showQiPao(false) runs qipaoDelay seconds later.
SpinWheelProgressInfo RefreshSpinWheelProgress(engine::Node* btnSpinWheel, engine::Node* qipao, float qipaoDelay,
                                               std::function<void(bool)> showQiPao);
// The bubble's child "Text": "level_wheel_popup" with the levels still to win.
void RefreshSpinWheelQiPaoText(engine::Node* qipao, int curCount, int targetCount);

}  // namespace EntryButtonHelper
