// A class's plain name ("RankManager"), for the names the game shows in its
// logs and gives to the objects it makes.
#pragma once

#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
  static const std::string name = DemangledTypeName(typeid(T));
  return name;
}
