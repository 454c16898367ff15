/*
 * Stores curves as tracks, one per node path and property, and applies them to a node tree.
 * Sampling finds each track's node and its property's accessors by name, evaluates the curves that
 * are present and writes the result back as one vec4. The registry of accessors is a service of
 * the current Context, so a property has to be registered there before sampling can affect it.
 */
#include "engine/motion/clip.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/scene/node.h"

namespace engine {

ClipProperties& TheClipProperties() { return Context::Current().Service<ClipProperties>(); }

ClipProperties::ClipProperties() {
  Register("localPosition", {[](const Node& n) { return glm::vec4(n.LocalPosition(), 0); },
                             [](Node& n, const glm::vec4& v) { n.SetLocalPosition(glm::vec3(v)); }});
  Register("localScale", {[](const Node& n) { return glm::vec4(n.LocalScale(), 0); },
                          [](Node& n, const glm::vec4& v) { n.SetLocalScale(glm::vec3(v)); }});
  Register("localEulerAngles", {[](const Node& n) { return glm::vec4(n.LocalEulerAngles(), 0); },
                                [](Node& n, const glm::vec4& v) { n.SetLocalEulerAngles(glm::vec3(v)); }});
  Register("anchoredPosition", {[](const Node& n) { return glm::vec4(n.AnchoredPosition(), 0, 0); },
                                [](Node& n, const glm::vec4& v) { n.SetAnchoredPosition(glm::vec2(v)); }});
  Register("active", {[](const Node& n) { return glm::vec4(n.ActiveSelf() ? 1.0f : 0.0f, 0, 0, 0); },
                      [](Node& n, const glm::vec4& v) {
                        // Curves give numbers, so the switch happens at 0.5; SetActive is called
                        // only when the state really changes.
                        bool on = v.x > 0.5f;
                        if (n.ActiveSelf() != on) n.SetActive(on);
                      }});
}

// Registering a known name replaces its accessors in place. A new name may reallocate the vector,
// so pointers from Find should not be kept across a call.
void ClipProperties::Register(std::string name, ClipProperty property) {
  for (auto& [known, existing] : properties_)
    if (known == name) {
      existing = std::move(property);
      return;
    }
  properties_.emplace_back(std::move(name), std::move(property));
}

const ClipProperty* ClipProperties::Find(std::string_view name) const {
  for (auto& [known, property] : properties_)
    if (known == name) return &property;
  return nullptr;
}

void Clip::SetCurve(std::string path, std::string_view property, AnimationCurve curve) {
  int component = 0;
  // Only a one-letter suffix from kAxes is split off: "localPosition.y" becomes component 1 of
  // "localPosition", and "color.a" sits at index 7, so 7 % 4 gives component 3. Other names stay
  // whole and use component 0.
  if (size_t dot = property.rfind('.'); dot != std::string_view::npos && dot + 2 == property.size()) {
    static constexpr std::string_view kAxes = "xyzwrgba";
    size_t axis = kAxes.find(property.back());
    if (axis != std::string_view::npos) {
      component = static_cast<int>(axis % 4);
      property = property.substr(0, dot);
    }
  }
  auto it = std::find_if(tracks_.begin(), tracks_.end(),
                         [&](const ClipTrack& t) { return t.path == path && t.property == property; });
  if (it == tracks_.end()) {
    tracks_.push_back({std::move(path), std::string(property)});
    it = tracks_.end() - 1;
  }
  it->curves[component] = std::move(curve);
  // The mask bit tells Sample that this component has a curve; setting the same component again
  // replaces its curve.
  it->mask |= static_cast<uint8_t>(1 << component);
}

void Clip::Sample(Node& root, float time) const {
  time = std::clamp(time, 0.0f, std::max(0.0f, length));
  ClipProperties& properties = TheClipProperties();
  for (const ClipTrack& track : tracks_) {
    Node* node = track.path.empty() ? &root : root.Find(track.path);
    const ClipProperty* property = node ? properties.Find(track.property) : nullptr;
    if (!property || !property->set) continue;
    // Components without a curve keep the node's present value: with mask 2 only y changes. The
    // read is skipped when all four have curves, and without a getter the others become 0.
    glm::vec4 value = track.mask == 0xF || !property->get ? glm::vec4(0) : property->get(*node);
    for (int i = 0; i < 4; ++i)
      if (track.mask & (1 << i)) value[i] = track.curves[i].Evaluate(time);
    property->set(*node, value);
  }
}

}  // namespace engine
