/*
 * Hands out piece nodes by template and takes them back for reuse. Get turns a colour into a
 * template; Spawn serves it from an idle piece of that template, then from a repainted one of
 * another colour, and instantiates only when both fail. Recycle hides a piece under the pool root
 * and files it under its template name. Both ends must agree on that name, and having the pool
 * root as parent is what marks a piece as idle.
 */
#include "game/puzzle/scene/block_prefab_library.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/motion/tween.h"
#include "engine/scene/world.h"
#include "game/puzzle/scene/block_piece.h"
#include "game/puzzle/scene/piece_look.h"

namespace {

// The idle pieces by template name and their hidden holder: one per
// Context, so a relaunch starts empty.
struct BlockPoolData {
  std::unordered_map<std::string, std::vector<engine::Handle<engine::Node>>> s_blockPool;
  engine::Handle<engine::Node> s_poolRoot;
};

BlockPoolData& Pool() { return engine::Context::Current().Service<BlockPoolData>(); }

engine::Node& PoolRoot() {
  BlockPoolData& pool = Pool();
  if (engine::Node* root = pool.s_poolRoot.Get(); root && !root->IsDestroying()) return *root;
  engine::World& world = engine::TheWorld();
  engine::Node& root = world.CreateNode("BlockPool");
  world.DontDestroyOnLoad(root);
  root.SetActive(false);
  pool.s_poolRoot = &root;
  return root;
}

bool Alive(const engine::Handle<engine::Node>& h) {
  engine::Node* n = h.Get();
  return n && !n->IsDestroying();
}

engine::Node* PopIdle(std::vector<engine::Handle<engine::Node>>& stack) {
  // Handles whose nodes died while waiting stay in the stack until they come up here and are
  // dropped.
  while (!stack.empty()) {
    engine::Handle<engine::Node> top = stack.back();
    stack.pop_back();
    if (Alive(top)) return top.Get();
  }
  return nullptr;
}

// The colour of a plain piece template ("block_3" → 3); 0 for any other.
int PlainColourOf(const std::string& key) {
  constexpr std::string_view prefix = "block_";
  if (!key.starts_with(prefix)) return 0;
  int id = 0;
  // Only digits may follow the prefix, and the number must lie from 1 to 11: "block_12" and
  // "block_3b" both give 0, so they never take a repainted piece.
  for (char c : key.substr(prefix.size())) {
    if (c < '0' || c > '9') return 0;
    id = id * 10 + (c - '0');
  }
  return id >= 1 && id <= 11 ? id : 0;
}

// Plain pieces of every colour are the same slab: when none of the colour
// waits, one of another colour is painted over, so the pool holds as many
// pieces as the board ever shows at once, not that many of each colour.
engine::Node* PopRepainted(const std::string& key) {
  const int colour = PlainColourOf(key);
  if (!colour) return nullptr;
  for (int other = 1; other <= 11; ++other) {
    if (other == colour) continue;
    auto it = Pool().s_blockPool.find("block_" + std::to_string(other));
    if (it == Pool().s_blockPool.end()) continue;
    if (engine::Node* piece = PopIdle(it->second)) {
      // The piece still carries the template key and name of its former colour; Spawn rewrites
      // both. Spawn sets no BlockPiece colour itself, which RenderStacks does through
      // ApplyBlockIdentity.
      PieceLook::Paint(*piece, colour);
      return piece;
    }
  }
  return nullptr;
}

}  // namespace

std::string BlockPrefabLibrary::PrefabName(const Prefab& prefab) {
  const size_t slash = prefab.path.rfind('/');
  return slash == std::string::npos ? prefab.path : prefab.path.substr(slash + 1);
}

std::optional<Prefab> BlockPrefabLibrary::GetById(int blockId) {
  std::string path = fmt::format("{}{}", BlockPathPrefix, blockId);
  if (!engine::TheWorld().HasTemplate(path)) return std::nullopt;
  return Prefab{std::move(path)};
}

std::optional<Prefab> BlockPrefabLibrary::Get(HeapColor color) {
  if (color == HeapColor::None) return std::nullopt;
  const int id = static_cast<int>(color);
  if (auto it = _cache.find(id); it != _cache.end()) return it->second;
  if (id <= 0) return std::nullopt;
  std::optional<Prefab> prefab = GetById(id);
  // A miss is not cached, so each call for such a colour looks again and logs again.
  if (!prefab) {
    engine::LogError(fmt::format("[BlockPrefabLibrary] 找不到方块模板：{}{}", BlockPathPrefix, id));
    return std::nullopt;
  }
  _cache.emplace(id, *prefab);
  return prefab;
}

engine::Node* BlockPrefabLibrary::Spawn(const std::optional<Prefab>& prefab, engine::Node* parent) {
  if (!prefab) return nullptr;
  const std::string key = PrefabName(*prefab);
  engine::Node* piece = PopIdle(Pool().s_blockPool[key]);
  if (!piece) piece = PopRepainted(key);
  if (piece) {
    piece->SetActive(true);
  } else {
    piece = prefab->Instantiate(parent ? parent : &PoolRoot());
    if (!piece) return nullptr;
  }
  auto* item = piece->Get<BlockPoolItem>();
  if (!item) item = &piece->Add<BlockPoolItem>();
  // Written on every spawn, because Recycle files by this key: without it, a piece repainted from
  // colour 5 to 3 would go back among the pieces of colour 5.
  item->PrefabKey = key;
  piece->SetName(key);
  // No position, rotation or scale is assigned here, so the caller sets them, as RenderStacks
  // does.
  piece->SetParent(parent, false);
  return piece;
}

void BlockPrefabLibrary::Recycle(engine::Node* block) {
  // A piece already in the pool is turned away, as a second entry would let two Spawn calls hand
  // out the same node.
  if (!block || block->IsDestroying() || IsPooled(block)) return;
  std::string key;
  if (const auto* item = block->Get<BlockPoolItem>(); item && !item->PrefabKey.empty()) {
    key = item->PrefabKey;
  } else {
    key = block->Name();
    if (key.size() >= CloneSuffix.size() && key.ends_with(CloneSuffix)) key.resize(key.size() - CloneSuffix.size());
  }
  if (key.empty()) {
    engine::TheWorld().Destroy(block);
    return;
  }
  // No tween of its last use may touch it once it is handed out again.
  engine::KillTweensOf(*block);
  engine::Node& root = PoolRoot();
  block->SetActive(false);
  block->SetParent(&root, false);
  Pool().s_blockPool[key].emplace_back(block);
}

bool BlockPrefabLibrary::IsPooled(const engine::Node* block) {
  if (!block) return false;
  const engine::Node* root = Pool().s_poolRoot.Get();
  return root && block->Parent() == root;
}

size_t BlockPrefabLibrary::PooledCount() {
  size_t n = 0;
  for (auto& [key, stack] : Pool().s_blockPool)
    for (auto& h : stack) n += Alive(h);
  // Dead handles may still sit in the stacks, so live nodes are counted instead of adding up the
  // sizes.
  return n;
}
