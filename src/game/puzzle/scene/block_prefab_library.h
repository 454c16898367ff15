// The piece templates ("block_/block_" + colour or obstacle id) and the
// piece pool. Idle pieces wait, inactive, under the hidden object
// "BlockPool" of the scene that stays loaded, by template name, and are
// handed out again by any later library, so a level makes new piece
// objects only while the pool warms up. The pool lives in the Context.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/node.h"
#include "game/foundation/object_pool.h"
#include "game/puzzle/rules/heap_types.h"

class BlockPrefabLibrary {
 public:
  static constexpr std::string_view BlockPathPrefix = "block_/block_";
  static constexpr std::string_view CloneSuffix = "(Clone)";

  // The template of a colour or obstacle id, cached once found. None for
  // None or an id of 0 or less; a missing template is logged with
  // "[BlockPrefabLibrary]" and its path, and asked again next time.
  std::optional<Prefab> Get(HeapColor color);
  std::optional<Prefab> Get(int colorOrId) { return Get(static_cast<HeapColor>(colorOrId)); }
  // The template at "block_/block_{id}"; none when there is no such template.
  static std::optional<Prefab> GetById(int blockId);

  // The most recently recycled piece of that template, activated, else a
  // new copy; tagged with its template name and put under `parent` keeping
  // its local values. Null for no template.
  static engine::Node* Spawn(const std::optional<Prefab>& prefab, engine::Node* parent);
  // Deactivates the piece and puts it under the pool root, keyed by its
  // BlockPoolItem.PrefabKey (else its name without "(Clone)"); a piece
  // without a key is destroyed. A piece already idle is left alone.
  static void Recycle(engine::Node* block);

  // Whether the piece waits in the pool.
  static bool IsPooled(const engine::Node* block);
  // Idle pieces of every template.
  static size_t PooledCount();
  // The template name of a prefab: the last part of its path ("block_3").
  static std::string PrefabName(const Prefab& prefab);

 private:
  std::unordered_map<int, Prefab> _cache;
};
