/*
 * Chooses the leaderboard's seasonal look from the open events and the held board, then shows or
 * hides the grouped scene objects to match.
 */
#include "game/screens/rank/festival_rank_ui.h"

#include "game/progress/event_entity.h"
#include "game/progress/rank_manager.h"

FestivalType CurrentFestival(std::optional<RankType> held) {
  EventEntity& events = EventEntity::Instance();
  // Christmas is tested first: while a Christmas board can be joined, a held Halloween board also
  // gets the Christmas look.
  if (events.IsCanActiveRankChristmas() || held == RankType::Christmas) return FestivalType::Christmas;
  if (events.IsCanActiveRankHalloween() || held == RankType::Halloween) return FestivalType::Halloween;
  return FestivalType::Normal;
}

std::optional<RankType> HeldRankType() {
  const auto& board = RankManager::Instance().rankData;
  return board ? std::optional(board->rankType) : std::nullopt;
}

void FestivalRankUI::SwitchFestival(FestivalType current) {
  // Kept so that the next OnEnable repeats this look instead of working it out again.
  shown_ = current;
  // Hide first, so that an object in two groups ends up shown.
  for (const FestivalGroup& group : groups)
    if (group.type != current)
      for (const auto& object : group.objects)
        if (engine::Node* node = object.Get()) node->SetActive(false);
  for (const FestivalGroup& group : groups)
    if (group.type == current)
      for (const auto& object : group.objects)
        if (engine::Node* node = object.Get()) node->SetActive(true);
}
