// The rating dialog of the settings: a short ask, then the platform's own
// review flow, or later.
#pragma once

#include "engine/ui/button.h"
#include "game/layers/base_layer.h"

class ReviewLayer : public BaseLayer<ReviewLayer> {
  ENGINE_COMPONENT(ReviewLayer)

 public:
  engine::Handle<engine::Button> yesBtn, noBtn, closeBtn;
  engine::Handle<engine::Node> bg;  // the card

  // Asks the platform's review service to show its rating dialog, and closes.
  void OnClickYes();
  // Sound "close", the close animation, then the dialog goes.
  void OnClickClose();

 protected:
  void Initialize() override;

 private:
  bool closing_ = false;
};
