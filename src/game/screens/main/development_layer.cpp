// The placeholder page: the backdrop over the menu, and a card with a
// honeycomb still being built and a friendly word about what is coming.
#include "game/screens/main/development_layer.h"

#include "engine/ui/image.h"
#include "game/layers/kit/kit.h"
#include "game/layers/kit/sprites.h"

void BuildDevelopmentLayer(engine::Node& root) {
  using kit::Fit;
  using kit::Picture;
  using kit::Place;
  kit::Stretch(root);
  root.Add<DevelopmentLayer>();
  // Covers the menu and takes its touches.
  auto& ground = Picture(kit::ScreenBackdrop(root), kit::UiSprite("menu_page_bg"), Fit::SlicedOrWhole);
  ground.SetPreserveAspect(false);
  ground.raycastTarget = true;

  engine::Node& card = kit::Panel(root, "bg", kit::PanelStyle::Card, {600, 720});
  card.SetAnchoredPosition({0, 20});
  Picture(Place(card.AddChild("Hive"), {0, -190}, {340, 340}, {0.5f, 1}), kit::UiSprite("menu_dev_hive"),
          Fit::SlicedOrWhole);
  auto title = kit::Label(card, "Title", "menu_dev_title", {.size = theme::kTitleSize, .tone = kit::Tone::OnCream});
  Place(title->GetNode(), {0, -400}, {540, 70}, {0.5f, 1});
  auto desc = kit::Label(card, "Desc", "menu_dev_desc", {.size = theme::kBodySize, .tone = kit::Tone::OnCream});
  Place(desc->GetNode(), {0, -530}, {500, 150}, {0.5f, 1});
}
