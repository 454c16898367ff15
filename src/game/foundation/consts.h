// Constants of the game: the booster unlock levels and the ids of the
// screens and dialogs (layers). A layer is made from the template
// "Prefabs/Layers/" + its id's name, and its object takes that name.
#pragma once

#include <string>
#include <string_view>

namespace Consts {

inline constexpr int unlockHammerLevel = 1;
inline constexpr int unlockBombLevel = 1;
inline constexpr int unlockLightBallLevel = 1;

// The numbers that are missing belong to no layer; the others keep theirs.
enum class Layer {
  MainLayer = 0,
  ShopLayer = 1,
  GameUILayer = 2,
  LanguageLayer = 3,
  ReviewLayer = 4,
  SetLayer = 5,
  GameLoadLayer = 6,
  LevelSuccessLayer = 8,
  LevelFailLayer = 9,
  RetryConfirmLayer = 10,
  UnlockPropLayer = 11,
  SpecialBlockGuideLayer = 12,
  SpinWheelLayer = 14,
  WinStreakLayer = 18,
  WinStreakBoxRewardLayer = 19,
  WinStreakTipLayer = 20,
  ShowCommonRewardLayer = 21,
  RankEntranceLayer = 22,
  RankMainLayer = 23,
  RankGuideLayer = 24,
  UserHeadLayer = 25,
  RatingLayer = 26,
};

inline constexpr int kLayerIdCount = 30;  // ids run from 0 to 29

// "MainLayer"; "" for a number that names no layer.
std::string_view LayerName(Layer layer);
// "Prefabs/Layers/MainLayer"; "" for a number that names no layer.
std::string LayerTemplatePath(Layer layer);

}  // namespace Consts
