/*
 * Changes an on/off value and settles it with the toggle's group. Changes go through Toggle::Set,
 * which stores the new value and then calls the group; the group answers by calling Set(false) on
 * the others. A group sees only its registered toggles, which join on enabling and leave on
 * disabling, so a disabled one doesn't count as on.
 */
#include "engine/ui/toggle.h"

#include <algorithm>
#include "engine/core/context.h"

#include "engine/scene/node.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) group->RegisterToggle(*this);
  ShowMark();
}

void Toggle::Start() {
  Selectable::Start();
  ShowMark();  // a mark set after the component was added
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
  group_ = group;
  // A toggle that isn't active yet only remembers the group; OnEnable registers it later.
  if (group && IsActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  const bool was = isOn_;
  // Stored before the group is asked, so AnyTogglesOn sees the new value. When A goes on while B
  // is on, B finds A on and may go off, and B's listeners run before A's.
  isOn_ = on;
  ToggleGroup* group = group_.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Turning the last one off is refused unless the group allows it.
    if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  ShowMark();
  // A refused switch-off ends with isOn_ equal to was, so no listener runs.
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() {
  if (Graphic* mark = graphic.Get()) mark->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Indexed because listeners run by Set may enable a toggle and grow the vector, which would
  // invalidate iterators.
  for (size_t i = 0; i < toggles_->size(); ++i) {
    Toggle* other = (*toggles_)[i].Get();
    if (other && other != &toggle) other->Set(false, notify);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Handle<Toggle>& h : *toggles_)
    if (Toggle* t = h.Get(); t && t->IsOn()) on.push_back(t);
  return on;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const Handle<Toggle>& h : *toggles_)
    if (Toggle* t = h.Get(); t && t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_->empty())
    if (Toggle* first = toggles_->front().Get()) first->SetIsOn(true);
  // Runs whatever allowSwitchOff_ says: of several on, the earliest registered stays on.
  std::vector<Toggle*> on = ActiveToggles();
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (const Handle<Toggle>& h : *toggles_)
    if (h.Get() == &toggle) return;
  toggles_->emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Also sweeps out handles that no longer point to a toggle.
  std::erase_if(*toggles_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

}  // namespace engine
