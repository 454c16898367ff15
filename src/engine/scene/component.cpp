/*
 * Forwards enabling to the world, and routines and delayed calls to the routine service, with the
 * component's Id as owner so they can be ended as a group.
 */
#include "engine/scene/component.h"

#include "engine/core/context.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before it is attached a component only stores the flag; there is no node whose state could
  // matter yet.
  if (node_) TheWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && node_ && node_->ActiveInHierarchy() && !IsDestroying();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The test is on the node, not on enabled_, so a disabled component can still start routines.
  if (IsDestroying() || !node_ || !node_->ActiveInHierarchy()) return {};
  return Routines().Start(Id(), std::move(routine));
}

void Component::StopAllRoutines() { Routines().KillOwnedBy(Id()); }

TimerHandle Component::Invoke(double seconds, std::function<void()> fn) {
  return Routines().Delay(Id(), seconds, std::move(fn));
}

TimerHandle Component::InvokeRepeating(double delay, double interval, std::function<void()> fn) {
  return Routines().Repeat(Id(), delay, interval, std::move(fn));
}

void Component::CancelInvokes() { Routines().CancelOwnedBy(Id()); }

}  // namespace engine
