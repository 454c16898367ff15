// Recycled effect objects made from templates by path, and the cache of the
// templates themselves (layer templates included). The pool's lists live in
// the Context; the component only runs the delayed returns. Every scene
// switch clears the pool.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "game/foundation/singleton.h"

// A template found by path.
struct Prefab {
  std::string path;
  // A new object built from the template under `parent` (a root when null).
  engine::Node* Instantiate(engine::Node* parent = nullptr) const;
};

class ObjectPool : public SingletonMono<ObjectPool> {
  ENGINE_COMPONENT(ObjectPool)

 public:
  // The template at `path`, looked up once and cached, a miss too (until
  // ClearPool).
  static std::optional<Prefab> GetPrefab(std::string_view path);
  // A free object of that path, activated, the most recently returned first;
  // else a new one. Null, with an error, when the path names no template.
  static engine::Node* GetObject(std::string_view path);
  // Deactivates the object and makes it free again. An object the pool did
  // not make is left alone with an error.
  static void ReturnObject(engine::Node* obj);
  // ReturnObject after `delay` seconds of scaled time, unless this component
  // or the object has gone by then.
  void ReturnObjectDelay(engine::Node* obj, float delay);
  // Destroys every pooled object, in use or free, and forgets every template.
  static void ClearPool();
};
