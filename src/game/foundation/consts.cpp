/*
 * Maps a layer id to its name and builds the template path from that name. LayerTemplatePath
 * relies on LayerName's empty result to recognise a number without a layer, so the switch is the
 * one place that decides which ids are valid.
 */
#include "game/foundation/consts.h"

namespace Consts {

std::string_view LayerName(Layer layer) {
  // Without a default label, a compiler that warns about unhandled enumerators can point out a new
  // Layer that has no case here.
  switch (layer) {
    case Layer::MainLayer: return "MainLayer";
    case Layer::ShopLayer: return "ShopLayer";
    case Layer::GameUILayer: return "GameUILayer";
    case Layer::LanguageLayer: return "LanguageLayer";
    case Layer::ReviewLayer: return "ReviewLayer";
    case Layer::SetLayer: return "SetLayer";
    case Layer::GameLoadLayer: return "GameLoadLayer";
    case Layer::LevelSuccessLayer: return "LevelSuccessLayer";
    case Layer::LevelFailLayer: return "LevelFailLayer";
    case Layer::RetryConfirmLayer: return "RetryConfirmLayer";
    case Layer::UnlockPropLayer: return "UnlockPropLayer";
    case Layer::SpecialBlockGuideLayer: return "SpecialBlockGuideLayer";
    case Layer::SpinWheelLayer: return "SpinWheelLayer";
    case Layer::WinStreakLayer: return "WinStreakLayer";
    case Layer::WinStreakBoxRewardLayer: return "WinStreakBoxRewardLayer";
    case Layer::WinStreakTipLayer: return "WinStreakTipLayer";
    case Layer::ShowCommonRewardLayer: return "ShowCommonRewardLayer";
    case Layer::RankEntranceLayer: return "RankEntranceLayer";
    case Layer::RankMainLayer: return "RankMainLayer";
    case Layer::RankGuideLayer: return "RankGuideLayer";
    case Layer::UserHeadLayer: return "UserHeadLayer";
    case Layer::RatingLayer: return "RatingLayer";
  }
  // Reached by a number cast to Layer that has no enumerator, such as 7 or 13.
  return {};
}

std::string LayerTemplatePath(Layer layer) {
  const std::string_view name = LayerName(layer);
  // Without the empty check, 7 would give the bare folder "Prefabs/Layers/" instead of an empty
  // path.
  return name.empty() ? std::string() : "Prefabs/Layers/" + std::string(name);
}

}  // namespace Consts
