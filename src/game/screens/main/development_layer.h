// The page under the main menu's second tab: a friendly word that more
// levels and features are on their way. All it shows lies in its template.
#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "game/layers/base_layer.h"

class DevelopmentLayer : public BaseLayer<DevelopmentLayer> {
  ENGINE_COMPONENT(DevelopmentLayer)

 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Layers/DevelopmentLayer";
};

// Fills its parent (the menu's page area above the tab bar).
void BuildDevelopmentLayer(engine::Node& root);
