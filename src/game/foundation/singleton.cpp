/*
 * Supports the singleton templates: it shortens type names for messages and node names, and stores
 * the instances by type. Plain singletons are owned here in order of creation, while components
 * are held only as ids. The table's methods take no lock themselves; Instance() holds Lock() while
 * it creates.
 */
#include "game/foundation/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : type.name();
  // __cxa_demangle allocates with malloc, so the buffer goes to free, which accepts the null of a
  // failed call.
  std::free(plain);
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

SingletonRegistry::~SingletonRegistry() {
  // Released in reverse order of creation: a table made later may lean on
  // one made earlier.
  while (!plain_.empty()) plain_.pop_back();
}

void* SingletonRegistry::Plain(std::type_index type) const {
  for (auto& [t, object] : plain_)
    if (t == type) return object.get();
  return nullptr;
}

void SingletonRegistry::SetPlain(std::type_index type, std::shared_ptr<void> object) {
  plain_.emplace_back(type, std::move(object));
}

std::shared_ptr<void> SingletonRegistry::TakePlain(std::type_index type) {
  for (auto it = plain_.begin(); it != plain_.end(); ++it)
    if (it->first == type) {
      // Moved out before the erase, so the object stays alive while Release runs its OnRelease.
      auto held = std::move(it->second);
      plain_.erase(it);
      return held;
    }
  return nullptr;
}

engine::ObjectId SingletonRegistry::Component(std::type_index type) const {
  auto it = components_.find(type);
  return it == components_.end() ? engine::ObjectId{} : it->second;
}

void SingletonRegistry::SetComponent(std::type_index type, engine::ObjectId id) { components_[type] = id; }
