// The templates of the win-streak screens.
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/scene/node.h"

class CommonBoxTip;

// The ladder: sky, hills, rail, balloon, boxes, big prize and step panel.
void BuildWinStreakLayer(engine::Node& root);
// The box-opening popup.
void BuildWinStreakBoxRewardLayer(engine::Node& root);
// The rules popup with its pages.
void BuildWinStreakTipLayer(engine::Node& root);

// A reward tip bubble, the items in a row, inactive, under `parent`: made
// once as a template that boxes copy, or kept by a row that shows and hides
// it. By default cream with its tail down; else the given sliced bubble of
// that height, items centred.
struct TipLook {
  const engine::Sprite* bubble = nullptr;
  float height = 170;
};
CommonBoxTip& BuildCommonBoxTip(engine::Node& parent, TipLook look = {});
