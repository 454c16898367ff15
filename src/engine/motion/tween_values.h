// Value tweens through a getter and a setter, for float, int, vec2, vec3 and
// vec4 (colours). The UI builds its fades and fills on these:
//
//   TweenTo([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, 0.2f)
//       .SetTarget(g->Id()).SetLink(*g);
//   TweenFromTo(0, 360, 10.0f, [=](int v) { ... }).SetEase(Ease::Linear);
//
// TweenTo reads the start through the getter when the tween starts; int
// values are rounded to whole numbers, halves to even.
#pragma once

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

#include "engine/motion/tween.h"

namespace engine {

namespace tween_detail {

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

template <Tweenable T>
glm::vec4 Pack(const T& v) {
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) return glm::vec4(static_cast<float>(v), 0, 0, 0);
  else if constexpr (std::is_same_v<T, glm::vec2>) return glm::vec4(v, 0, 0);
  else if constexpr (std::is_same_v<T, glm::vec3>) return glm::vec4(v, 0);
  else return v;
}

template <Tweenable T>
T Unpack(const glm::vec4& v) {
  if constexpr (std::is_same_v<T, float>) return v.x;
  else if constexpr (std::is_same_v<T, int>) return static_cast<int>(v.x);  // already rounded
  else if constexpr (std::is_same_v<T, glm::vec2>) return glm::vec2(v);
  else if constexpr (std::is_same_v<T, glm::vec3>) return glm::vec3(v);
  else return v;
}

// from: null to read it through `get` at the start.
Tween MakeValue(bool integer, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                const glm::vec4* from, glm::vec4 to, float duration);

}  // namespace tween_detail

template <tween_detail::Tweenable T, class Get, class Set>
Tween TweenTo(Get get, Set set, T to, float duration) {
  return tween_detail::MakeValue(
      std::is_same_v<T, int>, [get = std::move(get)] { return tween_detail::Pack<T>(static_cast<T>(get())); },
      [set = std::move(set)](const glm::vec4& v) { set(tween_detail::Unpack<T>(v)); }, nullptr,
      tween_detail::Pack<T>(to), duration);
}

template <tween_detail::Tweenable T, class Set>
Tween TweenFromTo(T from, T to, float duration, Set set) {
  glm::vec4 start = tween_detail::Pack<T>(from);
  return tween_detail::MakeValue(
      std::is_same_v<T, int>, nullptr, [set = std::move(set)](const glm::vec4& v) { set(tween_detail::Unpack<T>(v)); },
      &start, tween_detail::Pack<T>(to), duration);
}

}  // namespace engine
