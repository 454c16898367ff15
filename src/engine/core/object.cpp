/*
 * Keeps the slot table that turns object ids into pointers, and repoints copied handles at the
 * copies. Object's constructor takes a slot in the current Context's table and its destructor
 * gives it back, so both need a Context.
 */
#include "engine/core/object.h"

#include "engine/core/context.h"

namespace engine {

namespace {
thread_local CloneRemap* g_remap = nullptr;
}

CloneRemap* CloneRemap::Active() { return g_remap; }

void CloneRemap::Begin() {
  previous_ = g_remap;
  g_remap = this;
}

void CloneRemap::End() {
  g_remap = previous_;
  for (ObjectId* id : noted_)
    for (auto& [from, to] : map_)
      if (*id == from) {
        *id = to;
        // Stopping at the first match keeps an id just rewritten from being mapped again by a
        // later pair.
        break;
      }
  noted_.clear();
  map_.clear();
}

ObjectId ObjectTable::Register(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || !slot.object) return;
  slot.object = nullptr;
  // Ids handed out earlier stop matching: once {5, 1} is freed, slot 5 comes back as {5, 2} and
  // {5, 1} resolves to null.
  ++slot.generation;
  free_.push_back(id.index);
  --live_;
}

Object* ObjectTable::Resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

Object::Object() : id_(Objects().Register(this)) {}

Object::~Object() {
  Context::Current().OnObjectDestroyed(id_);
  Objects().Unregister(id_);
}

}  // namespace engine
