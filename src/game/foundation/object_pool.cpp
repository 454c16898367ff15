/*
 * Hands out scene nodes by template path and takes them back for reuse. GetObject searches the
 * path's list for an inactive node and builds one from the template when there is none;
 * ReturnObject finds the path again through the node's id and deactivates the node. Being inactive
 * is the only mark of a free object, so code that deactivates a pooled node itself also offers it
 * to the next GetObject. The lists, the id map and the template cache are shared through the
 * Context and emptied together by ClearPool.
 */
#include "game/foundation/object_pool.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/core/routine.h"
#include "engine/scene/world.h"

namespace {

struct ObjectPoolData {
  engine::OrderedMap<std::string, bool> dic_prefab;  // path: whether a template was found
  // Every object made from a path and not yet destroyed by the pool, in use
  // or free, in the order they were added.
  engine::OrderedMap<std::string, std::vector<engine::Handle<engine::Node>>> dic_pool;
  // Entries stay after a return, so returning the same object twice finds its path again.
  std::unordered_map<uint64_t, std::string> dic_obj2path;
};

ObjectPoolData& Data() { return engine::Context::Current().Service<ObjectPoolData>(); }

// Generation above, index below: generation 2 with index 5 gives 0x200000005, so a reused index
// under a new generation has another key.
uint64_t KeyOf(engine::ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

// A node already marked for destruction may still resolve, but must not be handed out again.
bool Gone(const engine::Handle<engine::Node>& handle) {
  engine::Node* node = handle.Get();
  return !node || node->IsDestroying();
}

// Holds a handle, not a pointer: if the node is destroyed during the wait, ReturnObject gets null
// and does nothing.
engine::Routine CoReturnLater(engine::Handle<engine::Node> obj, float delay) {
  co_await engine::WaitSeconds(delay);
  ObjectPool::ReturnObject(obj.Get());
}

}  // namespace

engine::Node* Prefab::Instantiate(engine::Node* parent) const { return engine::TheWorld().Instantiate(path, parent); }

std::optional<Prefab> ObjectPool::GetPrefab(std::string_view path) {
  const std::string key(path);
  bool* found = Data().dic_prefab.Find(key);
  if (!found) {
    found = &Data().dic_prefab[key];
    *found = engine::TheWorld().HasTemplate(key);
  }
  return *found ? std::optional<Prefab>(Prefab{key}) : std::nullopt;
}

engine::Node* ObjectPool::GetObject(std::string_view path) {
  const std::string key(path);
  auto& list = Data().dic_pool[key];
  engine::Node* taken = nullptr;
  // Runs backwards so that erasing entry i does not shift the entries still to be visited.
  for (size_t i = list.size(); i-- > 0 && !taken;) {
    if (Gone(list[i])) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (!list[i]->ActiveSelf()) {
      taken = list[i].Get();
    }
  }
  if (!taken) {
    std::optional<Prefab> prefab = GetPrefab(key);
    taken = prefab ? prefab->Instantiate() : nullptr;
    if (!taken) {
      engine::LogError("[ObjectPool] 找不到模板：" + key);
      return nullptr;
    }
    // Looked up afresh, since hooks run by Instantiate may use the pool and leave `list` invalid.
    Data().dic_pool[key].emplace_back(taken);
  }
  taken->SetActive(true);
  Data().dic_obj2path[KeyOf(taken->Id())] = key;
  return taken;
}

void ObjectPool::ReturnObject(engine::Node* obj) {
  if (!obj || obj->IsDestroying()) return;
  auto it = Data().dic_obj2path.find(KeyOf(obj->Id()));
  if (it == Data().dic_obj2path.end()) {
    engine::LogError("对象不是从对象池创建的!");
    return;
  }
  // A copy, because those hooks may also change the map that `it` points into.
  const std::string path = it->second;
  obj->SetActive(false);  // its hooks may use the pool: look the list up after
  auto& list = Data().dic_pool[path];
  const engine::Handle<engine::Node> handle(obj);
  // GetObject leaves objects in the list while they are in use, so this normally finds the handle
  // and adds nothing.
  if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void ObjectPool::ReturnObjectDelay(engine::Node* obj, float delay) {
  if (!obj) return;
  StartRoutine(CoReturnLater(obj, delay));
}

void ObjectPool::ClearPool() {
  ObjectPoolData& data = Data();
  engine::World& world = engine::TheWorld();
  for (auto& [path, list] : data.dic_pool) {
    for (auto& handle : list)
      if (!Gone(handle)) world.Destroy(handle.Get());
    list.clear();
  }
  data.dic_pool.Clear();
  data.dic_obj2path.clear();
  data.dic_prefab.Clear();
}
