/*
 * Shows a cell's pile as child nodes and edits it by moving those nodes. Child order is pile
 * order, so counting, reading and lifting all walk the children of EnsureBlocksRoot, while heights
 * are set separately from a slot index. Lifted pieces go to the scene root until PlaceBlockAt
 * takes them in on a cell. RenderStacks rebuilds the pile from logical runs with pieces from
 * BlockPrefabLibrary, and ReadPile goes the other way.
 */
#include "game/puzzle/scene/block_base_script.h"

#include <algorithm>

#include "game/puzzle/scene/block_piece.h"
#include "game/puzzle/scene/block_prefab_library.h"
#include "game/puzzle/scene/obstacle_block.h"
#include "game/puzzle/scene/puzzle_tables.h"
#include "game/puzzle/scene/scene_roots.h"

namespace {

// The tag GetTopRunBlocks compares: a BlockPiece of None falls through to
// the object's name.
HeapColor RunTag(const engine::Node* block) {
  if (const auto* piece = block->Get<BlockPiece>(); piece && piece->Color != HeapColor::None) return piece->Color;
  return ColorFromName(block->Name());
}

}  // namespace

std::vector<engine::Node*> GetTopRunBlocks(engine::Node* root, HeapColor color) {
  std::vector<engine::Node*> run;
  if (!root) return run;
  // With colours 1, 2, 3, 2, 2 from the bottom, asking for 2 yields the two top pieces; the 3 ends
  // the run, so the lower 2 is not reached.
  for (size_t i = root->ChildCount(); i-- > 0;) {
    engine::Node* block = root->Child(i);
    if (RunTag(block) != color) break;
    run.push_back(block);
  }
  return run;
}

engine::Node& BlockBaseScript::EnsureBlocksRoot() {
  if (engine::Node* root = blocksRoot.Get(); root && !root->IsDestroying()) return *root;
  engine::Node* root = GetNode().Find("blocks");
  if (!root) root = &GetNode().AddChild("blocks");
  blocksRoot = root;
  return *root;
}

int BlockBaseScript::BlockCount() { return static_cast<int>(EnsureBlocksRoot().ChildCount()); }

engine::Node* BlockBaseScript::BlockAt(int index) {
  return index < 0 ? nullptr : EnsureBlocksRoot().Child(static_cast<size_t>(index));
}

engine::Node* BlockBaseScript::TopBlock() {
  engine::Node& root = EnsureBlocksRoot();
  return root.ChildCount() ? root.Child(root.ChildCount() - 1) : nullptr;
}

HeapColor BlockBaseScript::GetTopColor() { return GetBlockColor(TopBlock()); }

std::vector<engine::Node*> BlockBaseScript::GetTopRunBlocks(HeapColor color) {
  return ::GetTopRunBlocks(&EnsureBlocksRoot(), color);
}

std::vector<engine::Node*> BlockBaseScript::ExtractTopRun(HeapColor color) {
  std::vector<engine::Node*> run = GetTopRunBlocks(color);
  // The run was collected top first; reversed, its pieces can be set down one by one at rising
  // slots and keep their order.
  std::reverse(run.begin(), run.end());
  for (engine::Node* block : run) DetachToSceneRoot(*block);
  return run;
}

std::vector<engine::Node*> BlockBaseScript::ExtractAllBlocksBottomToTop() {
  engine::Node& root = EnsureBlocksRoot();
  std::vector<engine::Node*> all;
  // The children are copied out before the first is detached, since detaching shortens the list
  // the index runs over.
  all.reserve(root.ChildCount());
  for (size_t i = 0; i < root.ChildCount(); ++i) all.push_back(root.Child(i));
  for (engine::Node* block : all) DetachToSceneRoot(*block);
  return all;
}

void BlockBaseScript::PlaceBlockAt(engine::Node* block, int index, bool isQuitMove) {
  if (!block) return;
  engine::Node& root = EnsureBlocksRoot();
  // A block already under this root moves to the end, so child order still tells which piece is on
  // top. `index` sets only the height and is not checked against the child count.
  if (block->Parent() != &root) block->SetParent(&root, false);
  else block->SetAsLastSibling();
  const glm::vec3 local = block->LocalPosition();
  block->SetLocalPosition({isQuitMove ? local.x : 0.0f, SlotHeight(yStep, index), isQuitMove ? local.z : 0.0f});
  block->SetLocalRotation(glm::quat(1, 0, 0, 0));
  block->SetLocalScale(1);
}

void BlockBaseScript::RenderStacks(std::span<const HeapStack> stacks, BlockPrefabLibrary& lib) {
  engine::Node& root = EnsureBlocksRoot();
  while (root.ChildCount() > 0) BlockPrefabLibrary::Recycle(root.Child(root.ChildCount() - 1));
  int start = 0;
  for (const HeapStack& run : stacks) {
    if (run.IsEmpty()) continue;
    std::optional<Prefab> prefab = lib.Get(run.Color);
    // A run skipped here does not advance `start`, so the next one closes the gap: with runs of 3,
    // 2 and 1 where the second has no template, the last piece lands in slot 3, not 5.
    if (!prefab) continue;
    for (int i = 0; i < run.Count; ++i) {
      engine::Node* piece = BlockPrefabLibrary::Spawn(prefab, &root);
      if (!piece) break;
      piece->SetLocalPosition({0, SlotHeight(yStep, start + i), 0});
      piece->SetLocalRotation(glm::quat(1, 0, 0, 0));
      piece->SetLocalScale(1);
      // A pooled piece may still carry the colour tag of its last use, so the tag is written on
      // every spawn.
      ApplyBlockIdentity(piece, run.Color);
    }
    start += run.Count;
  }
}

PileState BlockBaseScript::ReadPile() {
  engine::Node& root = EnsureBlocksRoot();
  PileState pile;
  pile.reserve(root.ChildCount());
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    const engine::Node* block = root.Child(i);
    PieceState piece{GetBlockColor(block), 0};
    if (const auto* obstacle = block->Get<ObstacleBlock>()) piece.remainingHits = obstacle->RemainingHits();
    pile.push_back(piece);
  }
  return pile;
}

void BlockBaseScript::ApplyBlockIdentity(engine::Node* go, HeapColor color) {
  if (!go) return;
  auto* piece = go->Get<BlockPiece>();
  if (!piece) piece = &go->Add<BlockPiece>();
  piece->Color = color;
  const int id = static_cast<int>(color);
  if (id > 0 && PuzzleTables::ObstacleRow(id))
    if (auto* obstacle = go->Get<ObstacleBlock>()) obstacle->Initialize(id);
}
