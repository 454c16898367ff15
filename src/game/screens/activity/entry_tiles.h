// The entry tiles of the live features, shared by the main menu and the
// success screen: a cream icon tile with a violet ribbon under the icon.
// The spin wheel's ribbon reads the levels won towards the next spin, or
// "Spin!" once it is free; the win streak's and the leaderboard's ribbons
// fill with their progress behind the count or the countdown.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/winstreak/text_event_timer.h"

// Pops its node in each time it is enabled: the win streak's "+1".
class PopOnEnable : public engine::Component {
  ENGINE_COMPONENT(PopOnEnable)

 public:
  float duration = 0.35f;  // seconds
  float rise = 18;         // canvas units it rises while popping

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hasRest_ = false;
  glm::vec2 rest_{0, 0};
};

namespace entry_tiles {

struct SpinWheelTile {
  engine::Handle<engine::Button> button;
  engine::Node* node = nullptr;  // with the children "spin" and "progress"/"Text"
};
// The free spin's tile.
SpinWheelTile SpinWheel(engine::Node& parent, float size);

struct WinStreakTile {
  engine::Handle<engine::Button> button;
  engine::Node* node = nullptr;
  engine::Handle<engine::UiImage> progress;
  engine::Handle<engine::Text> progressText;
  engine::Node* add1 = nullptr;
  engine::Node* redPoint = nullptr;
};
WinStreakTile WinStreak(engine::Node& parent, float size);

struct RankTile {
  engine::Handle<engine::Button> button;
  engine::Node* node = nullptr;
  engine::Handle<engine::UiImage> progress;
  engine::Node* redPoint = nullptr;
  engine::Handle<TextEventTimer> timer;
};
RankTile Rank(engine::Node& parent, float size);

}  // namespace entry_tiles
