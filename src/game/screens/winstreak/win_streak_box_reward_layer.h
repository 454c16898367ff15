// The box-opening popup: a box opens, its rewards fly out to their places,
// hang and drop away; then the popup grants the win-streak step it was
// opened for and goes by itself (no close button: input is off while the
// box opens and its mask takes every touch after). The step is the `id`
// set when it was opened, kept by the popup, and is granted only if it is
// still pending then. Opened with a title and a prize list (the
// leaderboard's final prizes), it grants nothing.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"
#include "game/layers/widgets/ui_base_item.h"

class WinStreakBoxRewardLayer : public BaseLayer<WinStreakBoxRewardLayer> {
  ENGINE_COMPONENT(WinStreakBoxRewardLayer)

 public:
  using Rewards = std::vector<std::pair<int, int>>;  // (ItemType value, count), in order
  // The parameter of the leaderboard's form: a title, then the prizes.
  struct TitledRewards {
    std::string title;
    Rewards rewards;
  };

  // The step the next popup claims; set by the ladder before opening.
  static int& id();

  engine::Handle<engine::Text> RewardText;  // the title line, hidden unless given
  std::vector<engine::Handle<UIBaseItem>> baseItems;
  engine::Handle<engine::Node> boxTransform;
  std::vector<engine::Handle<engine::Node>> boxeffectFix;
  std::vector<engine::Handle<engine::Node>> positions1, positions2, positions3, positions4;
  float openBoxTime = 1.7f;  // seconds from the start to the items' release
  float boxHideTime = 2.0f;  // to the box's disappearance
  float openhideTime = 0.15f;
  float jumpOutTime = 2.5f;  // an item's flight to its place
  float stayTime = 1.0f;
  float dropTime = 0.5f;
  Rewards rewards;

  // Rewards: a step's list, or TitledRewards.
  void RefreshWithParms(const std::any& parms) override;
  // The step this popup claims; none for a prize popup.
  std::optional<int> ClaimId() const { return claimId_; }

 protected:
  void Initialize() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Later(double seconds, std::function<void()> fn);
  void ReleaseItems();
  void Claim();

  std::optional<int> claimId_;
  bool inputHeld_ = false;
};
