#include "game/screens/rank/rank_art.h"

#include <string>

#include "game/layers/kit/sprites.h"
#include "game/screens/settings/settings_art.h"

namespace rank_art {

const engine::Sprite* Sprite(std::string_view name) {
  return name.starts_with("rank_") ? kit::AtlasSprite("Atlas/rank", name) : kit::UiSprite(name);
}

const engine::Sprite* HeadIcon(std::string_view number) {
  int n = 0;
  for (char c : number) {
    if (c < '0' || c > '9' || n > 10) return nullptr;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 10) return nullptr;
  return settings_art::HeadIcon(n);  // the profile's avatars, loaded once
}

const engine::Sprite* RewardIcon(int rewardType) {
  switch (rewardType) {
    case 0: return kit::CommonSprite("Drumvek_Coin");
    case 1: return kit::CommonSprite("Drumvek_IconHammer");
    case 2: return kit::CommonSprite("Drumvek_IconTNT");
    case 3: return kit::CommonSprite("Drumvek_IconDisscoball");
    default: return nullptr;
  }
}

std::string_view PlaceBadge(int place) {
  static constexpr std::string_view names[] = {"rank_place_1", "rank_place_2", "rank_place_3"};
  return place >= 1 && place <= 3 ? names[place - 1] : std::string_view{};
}

std::string_view BoxClose(int index) {
  static constexpr std::string_view names[] = {"rank_box_0", "rank_box_1", "rank_box_2"};
  return index >= 0 && index <= 2 ? names[index] : std::string_view{};
}

}  // namespace rank_art
