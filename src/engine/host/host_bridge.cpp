/*
 * Keeps one bridge per Context and sends calls on bound classes through it. A NullHostBridge fills
 * in when none is set, so callers get failed results instead of checking for a missing host.
 */
#include "engine/host/host_bridge.h"

#include "engine/core/context.h"

namespace engine {

HostBridge& Host() {
  Context& ctx = Context::Current();
  if (HostBridge* bridge = ctx.FindService<HostBridge>()) return *bridge;
  ctx.SetService<HostBridge>(std::make_unique<NullHostBridge>());
  return *ctx.FindService<HostBridge>();
}

void SetHost(std::unique_ptr<HostBridge> bridge) {
  if (!bridge) bridge = std::make_unique<NullHostBridge>();
  Context::Current().SetService<HostBridge>(std::move(bridge));
}

HostClass HostClass::Bind(std::string className) {
  HostClass bound;
  // The check runs only here: the name is kept only if the host has the class, and a later SetHost
  // does not repeat it.
  if (!className.empty() && Host().HasClass(className)) bound.name_ = std::move(className);
  return bound;
}

HostResult HostClass::CallStatic(std::string_view method, HostType returns,
                                 std::initializer_list<HostValue> args) const {
  // The explicit HostArgs selects the span overload; the list's values outlive this call.
  return CallStatic(method, returns, HostArgs(args.begin(), args.size()));
}

HostResult HostClass::CallStatic(std::string_view method, HostType returns, HostArgs args) const {
  if (name_.empty()) return HostResult::Fail("class not bound: " + std::string(method));
  return Host().CallStatic(name_, method, returns, args);
}

HostResult HostClass::GetStatic(std::string_view field, HostType type) const {
  if (name_.empty()) return HostResult::Fail("class not bound: " + std::string(field));
  return Host().GetStatic(name_, field, type);
}

}  // namespace engine
