/*
 * Turns a message into a toast on the top canvas: show instantiates the template, fills in its
 * text and tweens it upward, and the tween's completion destroys it. BuildToast assembles the
 * template that show relies on, and the two must agree on the child name "Text". Failures inside
 * show are thrown as exceptions to its own catch, so they end as one log line.
 */
#include "game/layers/toast_script.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/motion/node_tweens.h"
#include "engine/scene/world.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/layer_manager.h"

void ToastScript::show(std::string_view text) {
  try {
    std::optional<LayerCanvases> canvases = LayerManager::Canvases();
    if (!canvases || !canvases->canvas_top) throw std::runtime_error("LaunchScript.Instance is null");
    engine::World& world = engine::TheWorld();
    engine::Node* toast = world.Instantiate(std::string(TemplatePath), canvases->canvas_top);
    if (!toast) throw std::runtime_error("no template " + std::string(TemplatePath));
    engine::Node* label = toast->Find("Text");
    engine::Text* shown = label ? label->Get<engine::Text>() : nullptr;
    if (!shown) {
      // The instance already sits in the top canvas and has no tween yet to remove it, so it has
      // to go before the throw.
      world.Destroy(toast);
      throw std::runtime_error("the toast has no child Text");
    }
    shown->SetText(text);
    // The node can be destroyed by something else during the rise. The callback then gets null
    // from the handle instead of using a dangling pointer.
    const engine::Handle<engine::Node> handle(toast);
    engine::MoveLocal(*toast, {0, RiseTo, 0}, RiseSeconds).OnComplete([handle] {
      if (engine::Node* node = handle.Get()) engine::TheWorld().Destroy(node);
    });
  } catch (const std::exception& e) {
    engine::LogInfo(std::string("ToastScript.show异常：") + e.what());
  }
}

void BuildToast(engine::Node& root) {
  root.Add<ToastScript>();
  root.SetSizeDelta({theme::kToastWidth, 90});
  engine::Node& pill = root;
  auto& background = pill.Add<engine::UiImage>();
  background.raycastTarget = false;
  background.SetColor(theme::Color(theme::kInk, 0.88f));
  // Without the sprite the pill keeps the ink colour set above. With it the tint turns near white,
  // so the art shows its own colours.
  if (const engine::Sprite* sprite = kit::UiSprite(kit::sprite::Pill)) {
    background.SetColor({1, 1, 1, 0.94f});
    background.SetSprite(sprite);
    background.SetType(engine::ImageType::Sliced);
    background.SetPixelsPerUnitMultiplier(theme::kArtScale);
  }
  auto& column = root.Add<engine::VerticalLayoutGroup>();
  column.SetPadding({.left = 36, .right = 36, .top = 22, .bottom = 26});
  column.SetChildForceExpandHeight(false);
  // The height follows the column: text height plus 22 + 26 of padding, so a text 40 tall gives
  // 88. The 90 above is only the starting height.
  root.Add<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  kit::Label(root, "Text", {}, {.size = theme::kBodySize, .shrink = false});
}
