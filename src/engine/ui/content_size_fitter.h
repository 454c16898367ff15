// Sizes its own node to what its layout elements ask for (a layout group's
// children, a text's extent), along each axis on its own. The rectangle
// grows from its pivot: put the pivot at the top for a list that grows
// downward.
//
//   auto& fitter = content.Add<ContentSizeFitter>();
//   fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
  ENGINE_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void Fit(int axis);
  void SetDirty();

  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
