// The tags a piece object carries: its colour (an obstacle id for an
// obstacle piece) and, once it has been through the piece pool, the name of
// the template it was made from.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/puzzle/rules/heap_types.h"

class BlockPiece : public engine::Component {
  ENGINE_COMPONENT(BlockPiece)
 public:
  HeapColor Color = HeapColor::None;
};

class BlockPoolItem : public engine::Component {
  ENGINE_COMPONENT(BlockPoolItem)
 public:
  std::string PrefabKey;
};

// The colour read from an object's name, lower-cased: "lightblue",
// "light_blue" or "light-blue" first (so it is not read as blue), then red,
// blue, yellow, green, purple, orange, white, black, cyan, pink; None when
// no name matches.
HeapColor ColorFromName(const std::string& name);

// The colour tag of a piece: its BlockPiece's Color, else the name rule.
// None for a missing piece.
HeapColor GetBlockColor(const engine::Node* block);
