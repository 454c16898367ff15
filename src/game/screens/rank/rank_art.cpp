/*
 * Turns names, avatar numbers, reward types and places into the leaderboard's sprites or sprite
 * names, giving null or an empty name for what it doesn't know.
 */
#include "game/screens/rank/rank_art.h"

#include <string>

#include <fmt/format.h>

#include "game/foundation/atlas_util.h"
#include "game/layers/kit/sprites.h"
#include "game/screens/settings/settings_art.h"

namespace rank_art {

const engine::Sprite* Sprite(std::string_view name) {
  return name.starts_with("rank_") ? kit::AtlasSprite("Atlas/rank", name) : kit::UiSprite(name);
}

const engine::Sprite* HeadIcon(std::string_view number) {
  int n = 0;
  for (char c : number) {
    // Testing n before it grows stops a long digit string from overflowing: "110" leaves at its
    // third digit, when n is 11. Leading zeros pass, so "07" is avatar 7.
    if (c < '0' || c > '9' || n > 10) return nullptr;
    n = n * 10 + (c - '0');
  }
  // Empty text leaves n at 0 and ends here.
  if (n < 1 || n > 10) return nullptr;
  return settings_art::HeadIcon(n);  // the profile's avatars, loaded once
}

const engine::Sprite* RewardIcon(int rewardType) {
  static constexpr std::string_view names[] = {"HO_gold2", "HexIcon_hammer", "HexIcon_hand", "HexIcon_re"};
  if (rewardType < 0 || rewardType > 3) return nullptr;
  const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_game();
  return atlas ? atlas->Find(names[rewardType]) : nullptr;
}

std::string_view PlaceBadge(int place) {
  static constexpr std::string_view names[] = {"rank_place_1", "rank_place_2", "rank_place_3"};
  // The range test comes before the array access; another place gives an empty name.
  return place >= 1 && place <= 3 ? names[place - 1] : std::string_view{};
}

const engine::Sprite* BoxClose(int index) {
  if (index < 0 || index > 2) return nullptr;
  const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_box();
  return atlas ? atlas->Find(fmt::format("{0}_close", index)) : nullptr;
}

}  // namespace rank_art
