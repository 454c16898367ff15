// The leaderboard's three looks. A template hangs its seasonal pieces in
// groups, one a look; when enabled, the component shows the groups of the
// current look and hides the others.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/progress/rank_data.h"

enum class FestivalType { None = 0, Normal = 1, Halloween = 2, Christmas = 3 };

struct FestivalGroup {
  FestivalType type = FestivalType::None;
  std::vector<engine::Handle<engine::Node>> objects;
};

// Christmas when its board can be joined or the held board (`held`) is
// one; else Halloween likewise; else Normal.
FestivalType CurrentFestival(std::optional<RankType> held);
// The held board's kind, if any.
std::optional<RankType> HeldRankType();

class FestivalRankUI : public engine::Component {
  ENGINE_COMPONENT(FestivalRankUI)

 public:
  std::vector<FestivalGroup> groups;

  // Shows every object of the groups of `current`, hides those of the
  // others; missing objects are skipped.
  void SwitchFestival(FestivalType current);
  FestivalType Shown() const { return shown_; }

 protected:
  // A look already chosen stays: the board screen chooses it for a board
  // that it then settles and deletes, which would leave the normal look.
  void OnEnable() override { SwitchFestival(shown_ != FestivalType::None ? shown_ : CurrentFestival(HeldRankType())); }

 private:
  FestivalType shown_ = FestivalType::None;
};
