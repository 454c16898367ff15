// One board cell in the scene. Its pile is the column of piece objects
// under its child "blocks", bottom piece first in child order: the view
// keeps no pile list of its own. The level controller keeps the logical
// piles and uses these operations to show them, to lift runs off a pile
// and to set pieces down on another.
#pragma once

#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/puzzle/rules/heap_types.h"
#include "game/puzzle/rules/pile_state.h"

class BlockPrefabLibrary;

class BlockBaseScript : public engine::Component {
  ENGINE_COMPONENT(BlockBaseScript)
 public:
  int BoardCol = 0;
  int BoardRow = 0;
  engine::Handle<engine::Node> blocksRoot;
  float yStep = 0.1f;  // height of one piece, world units

  // Takes the child "blocks", or makes it at the cell's origin.
  engine::Node& EnsureBlocksRoot();
  int BlockCount();
  // The piece at `index` from the bottom; null past the top.
  engine::Node* BlockAt(int index);
  engine::Node* TopBlock();
  // None for an empty cell.
  HeapColor GetTopColor();
  // The consecutive top pieces of `color`, top first; they stay in place.
  std::vector<engine::Node*> GetTopRunBlocks(HeapColor color);
  // Lifts those pieces off (world placement kept, no parent afterwards),
  // bottom first.
  std::vector<engine::Node*> ExtractTopRun(HeapColor color);
  std::vector<engine::Node*> ExtractAllBlocksBottomToTop();
  // Puts `block` last under "blocks" at slot `index`: local height
  // yStep × (index + 1) − 0.05, x and z 0 (or kept when isQuitMove),
  // identity rotation, unit scale.
  void PlaceBlockAt(engine::Node* block, int index, bool isQuitMove);
  // Recycles the pieces shown and builds the pile of `stacks` afresh. A run
  // whose colour has no template is left out.
  void RenderStacks(std::span<const HeapStack> stacks, BlockPrefabLibrary& lib);
  // The pile as the rules see it (obstacles with their hits left).
  PileState ReadPile();

  // Tags a piece with its colour and sets up its obstacle component when
  // the colour names a row of the obstacle table.
  static void ApplyBlockIdentity(engine::Node* go, HeapColor color);

  // The piece's slot height on a cell of this step.
  static float SlotHeight(float yStep, int index) { return yStep * float(index + 1) - 0.05f; }
};

// The consecutive pieces from the top of `root` down whose colour tag is
// `color` (a BlockPiece of None falls through to the name rule), top first.
std::vector<engine::Node*> GetTopRunBlocks(engine::Node* root, HeapColor color);
