// A host for tests: classes with static methods and fields answered by
// lambdas, objects with methods, and a record of every call that reached it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/host_bridge.h"

namespace engine::test {

// Tests hand this to SetHost and keep a reference to script answers and read the record. Lookups
// use find, so asking for something unknown adds no entry; it comes back as a HostResult::Fail
// with a text shaped like a Java exception, which tests compare word for word.
class FakeHost final : public HostBridge {
 public:
  using Answer = std::function<HostResult(HostArgs)>;
  // The arguments are copied into a vector, so a record stays readable after the caller's argument
  // list is gone.
  struct Call {
    std::string target;  // the class, or "object N"
    std::string method;
    std::vector<HostValue> args;
  };

  // Set-up.
  void AddClass(std::string name) { classes_[std::move(name)]; }
  // The class entry is created on demand, so AddClass is needed just for a class that has neither
  // methods nor fields. Registering the same method again replaces its answer.
  void OnStatic(const std::string& className, std::string method, Answer answer) {
    classes_[className].methods[std::move(method)] = std::move(answer);
  }
  void SetStatic(const std::string& className, std::string field, HostValue value) {
    classes_[className].fields[std::move(field)] = std::move(value);
  }
  // Answers are keyed by the object's id, so another HostObject with the same id reaches them too.
  // An object with no OnCall at all counts as null in Call below.
  void OnCall(HostObject object, std::string method, Answer answer) {
    objects_[object.id][std::move(method)] = std::move(answer);
  }

  std::vector<Call> calls;
  std::vector<uint64_t> released;

  bool HasClass(std::string_view name) override { return classes_.count(std::string(name)) != 0; }
  // The call is recorded before the lookup, so calls that fail are counted as well. The requested
  // HostType is ignored: the answer alone decides what type comes back.
  HostResult CallStatic(std::string_view className, std::string_view method, HostType, HostArgs args) override {
    calls.push_back({std::string(className), std::string(method), {args.begin(), args.end()}});
    auto cls = classes_.find(std::string(className));
    if (cls == classes_.end()) return HostResult::Fail("ClassNotFoundException: " + std::string(className));
    auto answer = cls->second.methods.find(std::string(method));
    if (answer == cls->second.methods.end()) return HostResult::Fail("NoSuchMethodError: " + std::string(method));
    return answer->second(args);
  }
  // Recorded as "object 42" for id 42, which keeps object calls apart from static ones in the
  // shared list.
  HostResult Call(HostObject target, std::string_view method, HostType, HostArgs args) override {
    calls.push_back({"object " + std::to_string(target.id), std::string(method), {args.begin(), args.end()}});
    auto object = objects_.find(target.id);
    if (object == objects_.end()) return HostResult::Fail("NullPointerException");
    auto answer = object->second.find(std::string(method));
    if (answer == object->second.end()) return HostResult::Fail("NoSuchMethodError: " + std::string(method));
    return answer->second(args);
  }
  // Field reads leave no entry in calls, so tests that count calls must not expect one here.
  HostResult GetStatic(std::string_view className, std::string_view field, HostType) override {
    auto cls = classes_.find(std::string(className));
    if (cls == classes_.end()) return HostResult::Fail("ClassNotFoundException: " + std::string(className));
    auto value = cls->second.fields.find(std::string(field));
    if (value == cls->second.fields.end()) return HostResult::Fail("NoSuchFieldError: " + std::string(field));
    return {value->second};
  }
  // Released ids are just noted, in order and with duplicates; the object's answers keep working
  // afterwards.
  void Release(HostObject object) override { released.push_back(object.id); }
  using HostBridge::Call;
  using HostBridge::CallStatic;

 private:
  struct Class {
    std::map<std::string, Answer> methods;
    std::map<std::string, HostValue> fields;
  };
  std::map<std::string, Class> classes_;
  std::map<uint64_t, std::map<std::string, Answer>> objects_;
};

}  // namespace engine::test
