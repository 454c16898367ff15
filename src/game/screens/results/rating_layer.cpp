/*
 * Ties the buttons to the prompt only while it is enabled: OnEnable subscribes and notes each
 * subscription in bound_, and OnDisable undoes them and shows the toast, so no button handler
 * needs to.
 */
#include "game/screens/results/rating_layer.h"

#include "game/foundation/language_manager.h"
#include "game/layers/layer_manager.h"
#include "game/services/google_review_manager.h"
#include "game/services/service_hooks.h"

void RatingLayer::Initialize() { LayerManager::LayerShowAni(GetNode().Find("Bg")); }

void RatingLayer::OnEnable() {
  LayerComponent::OnEnable();
  const engine::Handle<RatingLayer> self(this);
  auto bind = [&](engine::Handle<engine::Button>& button, void (RatingLayer::*handler)()) {
    if (!button) return;
    bound_.emplace_back(button, button->onClick.AddListener(Id(), [self, handler] {
      if (self) (self.Get()->*handler)();
    }));
  };
  bind(noBtn, &RatingLayer::Close);
  bind(closeBtn, &RatingLayer::Close);
  bind(yesBtn, &RatingLayer::OnYes);
}

void RatingLayer::OnDisable() {
  LayerComponent::OnDisable();
  // A button may be gone before the prompt, so its handle is tested first.
  for (auto& [button, subscription] : bound_)
    if (button) button->onClick.RemoveListener(subscription);
  bound_.clear();
  ServiceHooks::ShowToast(LanguageManager::GetValueByKey("rate_us_feedback"));
}

void RatingLayer::OnYes() {
  GoogleReviewManager::Instance()->RequestAndLaunchReview();
  Close();
}

void RatingLayer::Close() {
  // Keeps a second press from closing a node already being destroyed.
  if (!GetNode().IsDestroying()) CloseWithDestory();
}
