// The HUD's life cycle and its progress display: moves, level number, goal
// slots with rolling counts, the start banner and the flying goal icons.
#include "game/screens/game_ui/game_ui_layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/motion/node_tweens.h"
#include "engine/motion/particles.h"
#include "engine/motion/tween_values.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_util.h"
#include "game/foundation/atlas_util.h"
#include "game/foundation/language_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/hex_board_generator.h"
#include "game/screens/guides/special_block_guide_layer.h"
#include "game/services/ad_android_util.h"

namespace {

// Resets the HUD at a level's start and keeps its numbers in step with GameDataManager. A move
// first shows a lowered preview count, then flying icons carry collected pieces to their goal
// slots, and the first icon to land starts the rolling counts through RefreshProgress. The goal
// slots and the start banner share the same refresh code but keep separate display values and
// tweens. The banner's timer, when it ends, hands over to the guide flag and the notices. A win
// locks the HUD until InitOnGameStart runs again.
GameManager* Manager() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }

std::string CountText(int value) { return fmt::format("x{0}", value); }

// Every goal of the level in order; none without level data.
std::vector<LevelGoal> Goals(const GameDataManager& data) {
  const LevelData* level = data.CurrentLevelData();
  return level ? level->GetGoals() : std::vector<LevelGoal>{};
}

// Progress beyond the target gives 0: a target of 10 with 12 collected does not become -2.
int Remaining(const GameDataManager& data, int goalType) {
  return std::max(0, data.GetGoalTarget(goalType) - data.GetGoalProgress(goalType));
}

// Without a sprite the image keeps both its old picture and its colour.
void ApplyGoalSprite(engine::UiImage& image, int goalType) {
  if (const engine::Sprite* sprite = GameUILayer::GoalSprite(goalType)) {
    image.SetSprite(sprite);
    image.SetColor({1, 1, 1, 1});
  }
}

// The board's camera: the one the board generator fits, else the main one.
engine::Camera* BoardCamera() {
  if (GameManager* manager = Manager())
    if (HexShapeBoardGenerator* generator = manager->generator.Get())
      if (engine::Camera* camera = generator->targetCamera.Get()) return camera;
  return engine::Camera::Main();
}

}  // namespace

const engine::Sprite* GameUILayer::GoalSprite(int goalType) {
  if (goalType < 0) return nullptr;
  const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_game();
  return atlas ? atlas->Find(fmt::format("Block_coin{0}", goalType)) : nullptr;
}

void GameUILayer::Initialize() { InitOnGameStart(); }

// The manager is remembered as the source, so OnDisable removes the listener from the same object
// that received it.
void GameUILayer::OnEnable() {
  LayerComponent::OnEnable();
  if (GameManager* manager = Manager()) {
    levelSuccessSource_ = manager;
    levelSuccessSubscription_ = manager->OnLevelSuccess.AddListener(Id(), [this] { OnLayerToResult(); });
  }
}

void GameUILayer::OnDisable() {
  LayerComponent::OnDisable();
  // The cast relies on OnEnable storing nothing but a GameManager in this handle.
  if (auto* manager = static_cast<GameManager*>(levelSuccessSource_.Get()))
    manager->OnLevelSuccess.RemoveListener(levelSuccessSubscription_);
  levelSuccessSource_ = {};
  levelSuccessSubscription_ = 0;
}

// Several of these tweens are not linked to the layer, so they are stopped here by hand.
void GameUILayer::OnDestroy() {
  btnRootSequence.Kill();
  maskTween.Kill();
  boosterBtnRootTween.Kill();
  btnSetTween.Kill();
  useItemBgTween.Kill();
  guideTipsTween.Kill();
  for (auto& tween : targetScoreTweens) tween.Kill();
  for (auto& tween : targetScoreTargetTweens) tween.Kill();
}

// The order matters. InitializeSettingButtons finds btn_set, whose position
// CacheBoosterUiOriginPosition then stores once for good. InitializePropConfigs loads the unlock
// levels that RefreshPropBtnState compares.
void GameUILayer::InitOnGameStart() {
  SetHudInputLocked(false);
  InitializeSettingButtons();
  CacheBoosterUiOriginPosition();
  InitializePropConfigs();
  RefreshPropBtnState();
  PrepareGuideFlagAfterTargetScoreRoot();
  // The obstacle guide that opens once the goals banner hides decodes its
  // pictures meanwhile.
  if (const int obstacleId = GetUnshownObstacleIdInCurrentLevel()) PrefetchSpecialBlockGuideArt(obstacleId);
  // A preview left from the last level would cap the new count: with preview 3 and 25 fresh moves,
  // RefreshProgress would show 3.
  previewMoves = -1;
  SetTargetScoreRootVisible();
  RefreshProgress(false);
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->UpdateBannerVisiable(true);
}

// Shows the move as spent before RemainingMoves itself drops, and lets the counts roll once more
// for this move.
void GameUILayer::RefreshMoveTextOnActionStart() {
  engine::Text* moves = text_moves.Get();
  if (!moves || !Data().CurrentLevelData()) return;
  previewMoves = std::max(0, Data().RemainingMoves - 1);
  moves->SetText(std::to_string(previewMoves));
  hasTriggeredTargetScoreRollThisMove = false;
}

// With hasAni false the counts jump to their values and running rolls are stopped; with true they
// roll from what is on display.
void GameUILayer::RefreshProgress(bool hasAni) {
  GameDataManager& data = Data();
  if (engine::Text* moves = text_moves.Get()) {
    int shown = data.RemainingMoves;
    if (previewMoves >= 0) {
      // With 12 moves left the preview is 11. A refresh while the data still says 12 shows 11 and
      // keeps the preview; once the data says 11, the preview is dropped.
      shown = std::min(previewMoves, data.RemainingMoves);
      if (data.RemainingMoves <= previewMoves) previewMoves = -1;  // the move is spent
    }
    moves->SetText(std::to_string(shown));
  }
  // The format string comes from the translations at run time, so fmt cannot check it when
  // compiling. A malformed placeholder in a translation throws here.
  if (engine::Text* level = levelText.Get())
    level->SetText(fmt::format(fmt::runtime(LanguageManager::GetValueByKey("level_num")), data.CurrentLevel));
  if (engine::UiImage* icon = targetIcon.Get()) {
    const std::vector<LevelGoal> goals = Goals(data);
    ApplyGoalSprite(*icon, goals.empty() ? 0 : goals.front().type);
  }
  // The banner's set below has no finish marks, hence its null argument.
  RefreshTargetSet(targetList, targetScoreList, targetScoreDisplayValues, targetScoreTweens, &targetFinishList, hasAni);
  RefreshTargetSet(targetScoreTargetList, targetScoreTargetScoreList, targetScoreTargetDisplayValues,
                   targetScoreTargetTweens, nullptr, hasAni);
}

// Hides the slots and marks first, then shows those the level uses, so nothing stays from a level
// with more goals. Goals beyond the number of slots are not displayed.
void GameUILayer::RefreshTargetSet(std::vector<H<engine::UiImage>>& slots, std::vector<H<engine::Text>>& counts,
                                   std::vector<int>& shown, std::vector<engine::Tween>& tweens,
                                   std::vector<H<engine::Node>>* marks, bool hasAni) {
  if (slots.empty() || counts.empty()) return;
  // Both vectors are grown to the size of counts, because SetTargetScore checks its index against
  // counts alone.
  if (shown.size() < counts.size()) shown.resize(counts.size(), 0);
  if (tweens.size() < counts.size()) tweens.resize(counts.size());
  for (auto& slot : slots)
    if (slot) slot->GetNode().SetActive(false);
  if (marks)
    for (auto& mark : *marks)
      if (mark) mark->SetActive(false);

  const std::vector<LevelGoal> goals = Goals(Data());
  for (size_t i = 0; i < goals.size() && i < slots.size(); ++i) {
    engine::UiImage* slot = slots[i].Get();
    if (!slot) continue;
    slot->GetNode().SetActive(true);
    ApplyGoalSprite(*slot, goals[i].type);
    // At zero the count disappears and the finish mark, where there is one, takes its place.
    const int remaining = Remaining(Data(), goals[i].type);
    SetTargetScore(counts, shown, tweens, i, remaining, hasAni);
    if (i < counts.size())
      if (engine::Text* count = counts[i].Get()) count->GetNode().SetActive(remaining > 0);
    if (marks && i < marks->size())
      if (engine::Node* mark = (*marks)[i].Get()) mark->SetActive(remaining <= 0);
  }
}

// shown[i] holds the number on display, also in the middle of a roll, and is the starting point of
// the next one.
void GameUILayer::SetTargetScore(std::vector<H<engine::Text>>& counts, std::vector<int>& shown,
                                 std::vector<engine::Tween>& tweens, size_t i, int remaining, bool hasAni) {
  if (i >= counts.size()) return;
  engine::Text* text = counts[i].Get();
  if (!hasAni) {
    // A roll still running would overwrite the exact number on its next step.
    tweens[i].Kill();
    tweens[i] = {};
    shown[i] = remaining;
    if (text) text->SetText(CountText(remaining));
    return;
  }
  const int from = shown[i];
  if (remaining == from) {
    if (text) text->SetText(CountText(remaining));
    return;
  }
  // The new roll starts where the old one stands: a roll from 10 to 7 caught at 9, with 5 now
  // remaining, goes on from 9 to 5.
  tweens[i].Kill();
  tweens[i] = {};
  // A change of 3 would take 0.06 s and is raised to 0.15; 20 takes 0.4 s; 100 would take 2 s and
  // is cut to 1.2.
  const float duration = std::clamp(static_cast<float>(std::abs(remaining - from)) * TargetScoreRollDurationPerUnit,
                                    TargetScoreRollMinDuration, TargetScoreRollMaxDuration);
  // The callback holds handles and an index rather than references to the parameters, which belong
  // to a layer that may be gone by then.
  const H<engine::Text> target = counts[i];
  const H<GameUILayer> self(this);
  // The set is told apart by address, so callers must pass the member vector itself, not a copy.
  const bool banner = &counts == &targetScoreTargetScoreList;
  tweens[i] = engine::TweenFromTo(from, remaining, duration,
                                  [self, target, banner, i](int value) {
                                    if (!self) return;
                                    auto& values =
                                        banner ? self->targetScoreTargetDisplayValues : self->targetScoreDisplayValues;
                                    if (i < values.size()) values[i] = value;
                                    if (engine::Text* t = target.Get()) t->SetText(CountText(value));
                                  })
                  .SetEase(engine::Ease::Linear)
                  .SetLink(*this);
}

// An exact match wins over an any-piece goal, whatever their order: with open goals 0 and 3,
// colour 3 gives index 1 and colour 5 gives index 0. A goal whose target is below 1 counts as
// unfinished.
int GameUILayer::GetTargetIndex(int color) const {
  const LevelData* level = Data().CurrentLevelData();
  if (!level) return -1;
  const std::vector<LevelGoal> goals = level->GetGoals();
  int anyPiece = -1;
  for (size_t i = 0; i < goals.size(); ++i) {
    const int target = Data().GetGoalTarget(goals[i].type);
    const bool unfinished = target < 1 || Data().GetGoalProgress(goals[i].type) < target;
    if (!unfinished) continue;
    if (goals[i].type == color) return static_cast<int>(i);
    if (goals[i].type == 0 && anyPiece < 0) anyPiece = static_cast<int>(i);
  }
  return anyPiece;
}

// Flies a copy of targetIcon from the board to the goal's slot; the landing plays the slot's
// effect and starts the count roll. The checks before the copy is made leave nothing to clean up.
void GameUILayer::PlayTargetIconFly(int color, glm::vec3 worldPosition) {
  engine::UiImage* icon = targetIcon.Get();
  if (!icon || targetList.empty()) return;
  const int index = GetTargetIndex(color);
  if (index < 0 || index >= static_cast<int>(targetList.size())) return;
  engine::UiImage* slot = targetList[size_t(index)].Get();
  if (!slot || !slot->GetNode().ActiveInHierarchy()) return;

  engine::Canvas* canvas = icon->GetNode().GetInParent<engine::Canvas>();
  engine::Camera* boardCamera = BoardCamera();
  if (!canvas || !boardCamera) return;
  engine::Node* flightParent = targetFlyRoot ? targetFlyRoot.Get() : &canvas->GetNode();

  engine::Node* copy = engine::TheWorld().Instantiate(icon->GetNode(), flightParent, false);
  if (!copy) return;
  copy->SetActive(true);
  auto* image = copy->Get<engine::UiImage>();
  const std::vector<LevelGoal> goals = Goals(Data());
  const int slotType = size_t(index) < goals.size() ? goals[size_t(index)].type : 0;
  // An any-piece slot has type 0 and does not tell what was collected, so the icon takes the
  // sprite of the piece's colour. Other goals use the slot's own picture, which is also the
  // fallback.
  const engine::Sprite* sprite = slotType != 0 ? slot->GetSprite() : GoalSprite(color);
  if (!sprite) sprite = slot->GetSprite();
  if (image) {
    if (sprite) image->SetSprite(sprite);
    image->SetColor({1, 1, 1, 1});
    // The copy passes over the HUD and must not catch presses meant for the buttons below it.
    image->raycastTarget = false;
  }
  copy->SetAsLastSibling();
  copy->SetLocalScale(1);
  copy->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

  // Both ends pass through screen coordinates into flightParent's rectangle: the start from the
  // board camera, the end from the slot's centre. They must share that parent to be comparable.
  const glm::vec3 screen = boardCamera->WorldToScreenPoint(worldPosition);
  const std::optional<glm::vec2> start = engine::ScreenToLocalPoint(*flightParent, glm::vec2(screen));
  copy->SetAnchoredPosition(start ? *start : glm::vec2(0));
  const engine::Rect slotRect = engine::ScreenRectOf(slot->GetNode());
  const std::optional<glm::vec2> end = engine::ScreenToLocalPoint(*flightParent, slotRect.Center());

  // The layer, the copy or the slot may be destroyed during the flight, so the callback tests each
  // handle. The copy is removed even if the layer has gone.
  const H<GameUILayer> self(this);
  const H<engine::Node> flying(copy);
  const H<engine::Node> slotNode(&slot->GetNode());
  // Without an end point the icon stays where it is, but the tween still completes, so the roll
  // starts and the copy is destroyed.
  engine::MoveAnchored(*copy, end ? *end : copy->AnchoredPosition(), targetIconFlyDuration)
      .SetEase(curve)
      .OnComplete([self, flying, slotNode] {
        if (self && slotNode) self->PlayCollectEffect(*slotNode);
        if (self) self->TriggerTargetScoreRoll();
        if (flying) engine::TheWorld().Destroy(flying.Get());
      });
}

void GameUILayer::PlayCollectEffect(engine::Node& slot) {
  // The effect may sit inside the slot or beside it under the same parent. A template without it
  // simply shows none.
  engine::Node* effect = slot.Find(TargetCollectEffectName);
  if (!effect && slot.Parent()) effect = slot.Parent()->Find(TargetCollectEffectName);
  if (!effect) return;
  effect->SetActive(true);
  for (engine::ParticleSystem* system : effect->GetAllInChildren<engine::ParticleSystem>(true)) system->Play(false);
}

// Several icons can land in one move. The first rolls the counts to the current totals; the others
// do nothing until RefreshMoveTextOnActionStart clears the flag.
void GameUILayer::TriggerTargetScoreRoll() {
  if (hasTriggeredTargetScoreRollThisMove) return;
  hasTriggeredTargetScoreRollThisMove = true;
  RefreshProgress(true);
}

void GameUILayer::SetTargetScoreRootVisible() {
  engine::Node* banner = targetScoreRoot.Get();
  if (!banner) return;
  banner->SetActive(true);
  // An earlier timer still running would hide the newly shown banner too soon.
  targetScoreRootRoutine_.Stop();
  targetScoreRootRoutine_ = StartRoutine(CoHideTargetScoreRoot());
}

// The banner is hidden before the flag is placed. An obstacle notice takes precedence, so a
// booster notice opens at this point just when no obstacle notice did.
engine::Routine GameUILayer::CoHideTargetScoreRoot() {
  co_await engine::WaitSeconds(TargetScoreRootAutoHideDelay);
  if (engine::Node* banner = targetScoreRoot.Get()) banner->SetActive(false);
  targetScoreRootRoutine_ = {};
  RefreshGuideFlagPosition();
  if (!TryShowSpecialBlockGuideLayerOnGameStart()) TryShowUnlockPropLayerOnGameStart();
}

void GameUILayer::OnLayerToResult() {
  SetHudInputLocked(true);
  if (engine::Node* effect = successEffect.Get()) {
    effect->SetActive(true);
    for (engine::ParticleSystem* system : effect->GetAllInChildren<engine::ParticleSystem>(true)) system->Play(false);
  }
}

// While locked the bars let presses through to nothing: the board is over.
void GameUILayer::SetHudInputLocked(bool locked) {
  // The click handlers test this flag themselves, so the lock holds even when the root has no
  // CanvasGroup.
  lockedAfterWin_ = locked;
  if (auto* group = GetNode().Get<engine::CanvasGroup>()) group->SetBlocksRaycasts(!locked);
}
