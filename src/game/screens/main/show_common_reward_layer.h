// The common display of a batch of rewards: one item per reward kind pops
// in with its count; on the claim the items jump, hang and drop out one
// after another, then the caller's callback runs (it grants the rewards)
// and the display destroys itself. It grants nothing itself. The caller
// sets the inputs below, then UIManager::Show(ShowCommonRewardLayer); they
// are cleared when the display goes. There is no other way out: no close
// button, no back key.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/sprite.h"
#include "engine/motion/ease.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"
#include "game/layers/widgets/ui_base_item.h"

class ShowCommonRewardLayer : public engine::Component {
  ENGINE_COMPONENT(ShowCommonRewardLayer)

 public:
  struct Inputs {
    std::vector<std::pair<int, int>> keyValuePairs;
    std::string Title;
    std::string Tip;
    const engine::Sprite* TitleSprite = nullptr;
    std::function<void()> OnCloseCallBack;
  };
  // Inputs, kept in the Context. Rewards in display order: (ItemType value, count).
  static std::vector<std::pair<int, int>>& keyValuePairs();
  static std::string& Title();  // empty: the template's title stays
  static std::string& Tip();
  static const engine::Sprite*& TitleSprite();
  // Runs once the last item has dropped, just before the display goes.
  static std::function<void()>& OnCloseCallBack();

  // The template's references.
  engine::Handle<UIBaseItem> baseItemPrefab;  // one reward item, inactive
  engine::Handle<engine::Button> ButtonClaim;
  engine::Handle<engine::Node> tapBtn;  // hidden when the claim starts
  engine::Handle<engine::Text> TextTitle, TextTip;
  engine::Handle<engine::UiImage> ImageTitle;
  engine::Handle<engine::Node> titleRibbon;  // behind TextTitle, hidden while the picture shows
  // The item places for 1, 2, 3 and 4 or more rewards.
  std::vector<engine::Handle<engine::Node>> positions1, positions2, positions3, positions4;

  // Timing, seconds, and the claim's shape.
  float initTime = 0.1f;
  float jumpOutTime = 0.2f;
  float stayTime = 0.5f;
  float dropTime = 0.5f;
  float jumpHeight = 200;  // local units
  float inteval = 0.1f;
  glm::vec2 sizeChange{1.2f, 0.8f};  // scale at the top of the jump (x) and at the end of the drop (y)
  engine::Ease easeUp = engine::Ease::OutQuad;
  engine::Ease easeDrop = engine::Ease::InBack;

  std::vector<engine::Handle<engine::Node>> items;
  std::vector<engine::Handle<engine::Node>> targetPositions;

  void OnButtonClaim();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static Inputs& Statics();

  engine::Routine CoAppear();
  engine::Routine CoDrop();
  Inputs shown_;  // the inputs as they were when the display was made
  bool claiming_ = false;
};

// The display's template, "Prefabs/Layers/ShowCommonRewardLayer".
void BuildShowCommonRewardLayer(engine::Node& root);
