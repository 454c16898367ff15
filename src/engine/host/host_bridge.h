// The bridge to the host: the Android side on a phone, a stand-in on the
// desktop. The game calls static methods of host classes named by string,
// methods of host objects, and reads static fields; it never knows which
// host it has. Messages back come through HostInbox (host_inbox.h).
//
//   HostClass ads = HostClass::Bind("com.example.Ads");
//   if (ads) bool ready = ads.CallStatic("isReady", HostType::Bool).AsBool();
//   HostObject activity = HostClass::Bind("com.example.Player")
//                             .GetStatic("currentActivity", HostType::Object).AsObject();
//   Host().Call(activity, "vibrate", HostType::None, {30});
//
// Calls run on the game thread and return when the host has answered. No
// call throws: a host exception, a missing class or method, or a result of
// another type than asked comes back as a failed HostResult.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/host/host_value.h"

namespace engine {

using HostArgs = std::span<const HostValue>;

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // Whether the host has a class of that full name.
  virtual bool HasClass(std::string_view className) = 0;
  // `returns` is the type the caller expects; None for a void method.
  virtual HostResult CallStatic(std::string_view className, std::string_view method, HostType returns,
                                HostArgs args) = 0;
  virtual HostResult Call(HostObject target, std::string_view method, HostType returns, HostArgs args) = 0;
  virtual HostResult GetStatic(std::string_view className, std::string_view field, HostType type) = 0;
  // The game no longer needs the object; the host may let it go.
  virtual void Release(HostObject) {}

  // The same, with the arguments written in place.
  HostResult CallStatic(std::string_view className, std::string_view method, HostType returns,
                        std::initializer_list<HostValue> args = {}) {
    return CallStatic(className, method, returns, HostArgs(args.begin(), args.size()));
  }
  HostResult Call(HostObject target, std::string_view method, HostType returns,
                  std::initializer_list<HostValue> args = {}) {
    return Call(target, method, returns, HostArgs(args.begin(), args.size()));
  }
};

// The host of a build that has none: no classes, every call fails.
class NullHostBridge final : public HostBridge {
 public:
  bool HasClass(std::string_view) override { return false; }
  HostResult CallStatic(std::string_view className, std::string_view, HostType, HostArgs) override {
    return HostResult::Fail("no host: " + std::string(className));
  }
  HostResult Call(HostObject, std::string_view method, HostType, HostArgs) override {
    return HostResult::Fail("no host: " + std::string(method));
  }
  HostResult GetStatic(std::string_view className, std::string_view, HostType) override {
    return HostResult::Fail("no host: " + std::string(className));
  }
  using HostBridge::Call;
  using HostBridge::CallStatic;
};

// The current Context's bridge: the one set with SetHost, else a
// NullHostBridge made on first use.
HostBridge& Host();
void SetHost(std::unique_ptr<HostBridge> bridge);

// A host class, bound by name. Empty when the host has no such class.
class HostClass {
 public:
  HostClass() = default;
  static HostClass Bind(std::string className);

  explicit operator bool() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }

  // Through Host(); fail at once on an empty class.
  HostResult CallStatic(std::string_view method, HostType returns, std::initializer_list<HostValue> args = {}) const;
  HostResult CallStatic(std::string_view method, HostType returns, HostArgs args) const;
  HostResult GetStatic(std::string_view field, HostType type) const;

 private:
  std::string name_;
};

}  // namespace engine
