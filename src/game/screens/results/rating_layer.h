// The rating prompt: "yes" hands over to the platform's review flow; every
// way of closing it thanks the player with a toast.
#pragma once

#include "engine/ui/button.h"
#include "game/layers/base_layer.h"

class RatingLayer : public BaseLayer<RatingLayer> {
  ENGINE_COMPONENT(RatingLayer)

 public:
  engine::Handle<engine::Button> closeBtn, noBtn, yesBtn;

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Close();
  void OnYes();
  std::vector<std::pair<engine::Handle<engine::Button>, engine::SubscriptionId>> bound_;
};
