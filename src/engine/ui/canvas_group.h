// A canvas group fades, disables or lets raycasts through a whole subtree.
// Groups nest: alphas multiply and any group that is not interactable or
// does not block raycasts rules for everything below it, unless a group
// below ignores its parent groups.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class CanvasGroup : public Component, public IRaycastFilter {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on);
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  bool IsRaycastLocationValid(glm::vec2) const override { return blocksRaycasts_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// Whether the enabled groups at and above `node` allow interaction.
bool GroupsAllowInteraction(const Node& node);

// Clips the drawing and the raycasts of everything below it to its
// rectangle (the screen-aligned box around it), through the draw list's
// scissor rectangle. Graphics wholly outside are not drawn.
class RectMask2D : public Component {
  ENGINE_COMPONENT(RectMask2D)
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
