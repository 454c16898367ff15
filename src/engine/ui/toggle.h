// Toggle: a selectable that flips on a click and shows its mark (graphic)
// only while on. In a toggle group, turning one on turns the others off;
// unless the group allows all off, the one that is on stays on when
// clicked.
#pragma once

#include <vector>

#include "engine/ui/listeners.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  Handle<Graphic> graphic;  // the mark, faded in while on
  Listeners<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& event) override;
  bool AcceptsClick() const override { return IsInteractable(); }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowMark();
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

class ToggleGroup : public Component {
  ENGINE_COMPONENT(ToggleGroup)
 public:
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on);

  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* FirstActiveToggle() const;
  // With switching off not allowed: one on, the first, when none or
  // several are.
  void EnsureValidState();

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);

 protected:
  void Start() override { EnsureValidState(); }

 private:
  bool allowSwitchOff_ = false;
  Uncopied<std::vector<Handle<Toggle>>> toggles_;  // toggles join when enabled
};

}  // namespace engine
