/*
 * Shows the review prompt with an opening animation. Yes launches the review request and then
 * takes the same closing path as the close button, where closing_ lets the sound and animation
 * start only once.
 */
#include "game/screens/settings/review_layer.h"

#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/services/google_review_manager.h"

void ReviewLayer::Initialize() { LayerManager::LayerShowAni(bg.Get()); }

void ReviewLayer::OnClickYes() {
  GoogleReviewManager::Instance()->RequestAndLaunchReview();
  OnClickClose();
}

void ReviewLayer::OnClickClose() {
  if (closing_) return;
  closing_ = true;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound("close");
  engine::Handle<ReviewLayer> self(this);
  LayerManager::LayerCloseAni(bg.Get(), [self] {
    if (ReviewLayer* layer = self.Get()) layer->CloseWithDestory();
  });
}
