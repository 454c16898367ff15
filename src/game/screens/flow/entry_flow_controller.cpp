/*
 * Decides once a launch whether the player starts in the game scene or in the main menu. The
 * decision waits for an active loading bar or runs at once without one, and a flag kept in the
 * Context makes later calls return early.
 */
#include "game/screens/flow/entry_flow_controller.h"

#include "engine/core/context.h"
#include "engine/core/signal.h"
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/screens/flow/level_manager.h"
#include "game/services/analytics_events.h"

namespace EntryFlowController {

namespace {

// The launch's entry state, owned by the Context.
struct EntryState {
  bool hasHandledEntry = false;
  engine::SubscriptionId subscription = 0;
};

EntryState& State() { return engine::Context::Current().Service<EntryState>(); }

// The loading bar shown at launch, when it is there and active.
ILoadingBar* ActiveLoadingBar() {
  for (ILoadingBar* bar : engine::TheWorld().FindObjectsOfType<ILoadingBar>())
    if (auto* component = dynamic_cast<engine::Component*>(bar); component && component->IsActiveAndEnabled())
      return bar;
  return nullptr;
}

void HandleFirstOpen() {
  RecordDataManager& records = *RecordDataManager::Instance();
  records.SetInt(RecordDataManager::Keys::IsFirstOpen, 0);
  AnalyticsEvents::Send(AnalyticsEvents::NewUserFirstOpen);
  AnalyticsEvents::GameEnter(records.CurPlayLevel(), "main");
}

}  // namespace

void AttachToGameLoadLayer() {
  EntryState& state = State();
  if (state.hasHandledEntry) return;
  ILoadingBar* bar = ActiveLoadingBar();
  if (!bar) {
    HandleEntry();
    return;
  }
  // Removing the earlier subscription first means a repeated call leaves one listener on the bar,
  // not two.
  bar->LoadCompleted().RemoveListener(state.subscription);
  state.subscription = bar->LoadCompleted().AddListener(HandleEntry);
}

void HandleEntry() {
  EntryState& state = State();
  if (state.hasHandledEntry) return;
  // Set before anything is opened, so a nested call from the steps below returns at once.
  state.hasHandledEntry = true;
  // A missing record counts as 1, a first open. HandleFirstOpen then stores 0, which sends later
  // launches to the menu.
  if (RecordDataManager::Instance()->GetInt(RecordDataManager::Keys::IsFirstOpen, 1) == 1) {
    HandleFirstOpen();
    LevelManager::Instance()->LoadScene(SceneType::Game, true);
    return;
  }
  UIManager::Instance()->Show(Consts::Layer::MainLayer, false);
}

bool HasHandledEntry() { return State().hasHandledEntry; }

void SkipEntry() { State().hasHandledEntry = true; }

}  // namespace EntryFlowController
