// Objects that live across frames are reached through handles: an index into
// one table and a reuse counter, so a handle to a destroyed object reads as
// empty instead of dangling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is never used: a default id is empty
  uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
  explicit operator bool() const { return index != 0; }
};

class Object;

// While a subtree is copied, handles copied with it are noted here so they
// can be pointed at the copies once every copy exists.
class CloneRemap {
 public:
  static CloneRemap* Active();
  static void Note(ObjectId* id) {
    if (CloneRemap* r = Active()) r->noted_.push_back(id);
  }
  void Begin();
  void Map(ObjectId from, ObjectId to) { map_.push_back({from, to}); }
  // Points the noted handles at the copies and stops noting.
  void End();

 private:
  std::vector<ObjectId*> noted_;
  std::vector<std::pair<ObjectId, ObjectId>> map_;
  CloneRemap* previous_ = nullptr;
};

// The slot table behind every handle. Owned by the Context.
class ObjectTable {
 public:
  ObjectId Register(Object* object);
  void Unregister(ObjectId id);
  Object* Resolve(ObjectId id) const;
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_{1};
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

// Base of scene objects and components: a name and an id in the table.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;  // components copy through Component's own constructor
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // True once destruction has been asked for; the object still exists until
  // the end of the frame.
  bool IsDestroying() const { return destroying_; }
  // Set by the owner of the object's life cycle when it queues destruction.
  void MarkDestroying() { destroying_ = true; }

 private:
  ObjectId id_;
  std::string name_;
  bool destroying_ = false;
};

// A typed handle. Made from a live T, so a resolved slot is that T.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  Handle(const Handle& other) : id_(other.id_) { CloneRemap::Note(&id_); }
  Handle(Handle&& other) noexcept : id_(other.id_) {}
  Handle& operator=(const Handle& other) = default;
  Handle& operator=(Handle&& other) noexcept = default;
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const;
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }

 private:
  ObjectId id_;
};

ObjectTable& Objects();

template <class T>
T* Handle<T>::Get() const {
  if (!id_) return nullptr;
  return static_cast<T*>(Objects().Resolve(id_));
}

inline bool IsAlive(ObjectId id) { return Objects().Resolve(id) != nullptr; }

}  // namespace engine
