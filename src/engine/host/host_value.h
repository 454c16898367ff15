// The values that cross the bridge to the host: call arguments, results,
// and bundles of named values (the analytics calls take one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// An object on the host side (the current activity, say), reached only
// through the bridge. 0 is none.
struct HostObject {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(HostObject, HostObject) = default;
};

// The type of a value; as the result type of a call, None means void.
enum class HostType : uint8_t { None, Bool, Int, Long, Float, Double, String, Object, Bundle };
const char* HostTypeName(HostType type);

struct HostValue;

// Named values in the order they were put; putting a name again replaces
// its value in place.
class HostBundle {
 public:
  struct Entry;
  HostBundle();
  HostBundle(const HostBundle&);
  HostBundle(HostBundle&&) noexcept;
  HostBundle& operator=(const HostBundle&);
  HostBundle& operator=(HostBundle&&) noexcept;
  ~HostBundle();

  void Put(std::string key, HostValue value);
  // Null when absent.
  const HostValue* Find(std::string_view key) const;
  const std::vector<Entry>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  friend bool operator==(const HostBundle& a, const HostBundle& b);

 private:
  std::vector<Entry> entries_;
};

// None stands for null as an argument and for nothing as a result.
struct HostValue {
  using Variant =
      std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, HostObject, HostBundle>;
  Variant value;

  HostValue() = default;
  HostValue(std::nullptr_t) {}
  HostValue(bool v) : value(v) {}
  HostValue(int32_t v) : value(v) {}
  HostValue(int64_t v) : value(v) {}
  HostValue(float v) : value(v) {}
  HostValue(double v) : value(v) {}
  HostValue(const char* v) : value(std::string(v)) {}
  HostValue(std::string_view v) : value(std::string(v)) {}
  HostValue(std::string v) : value(std::move(v)) {}
  HostValue(HostObject v) : value(v) {}
  HostValue(HostBundle v) : value(std::move(v)) {}

  HostType Type() const { return static_cast<HostType>(value.index()); }
  bool IsNone() const { return value.index() == 0; }
  // The value when it has that type, else null.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&value);
  }
  friend bool operator==(const HostValue&, const HostValue&) = default;
};

struct HostBundle::Entry {
  std::string key;
  HostValue value;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// What a call gave back: a value, or the error the host raised (an
// exception's text, a missing class or method).
struct HostResult {
  HostValue value;
  bool ok = true;
  std::string error;

  explicit operator bool() const { return ok; }
  static HostResult Fail(std::string error) { return {{}, false, std::move(error)}; }

  // The value when the call succeeded with that type, else the fallback:
  // for callers that log the error and carry on with a default.
  bool AsBool(bool fallback = false) const;
  int32_t AsInt(int32_t fallback = 0) const;
  // An int result also reads as a long.
  int64_t AsLong(int64_t fallback = 0) const;
  std::string AsString(std::string fallback = {}) const;
  HostObject AsObject() const;
};

}  // namespace engine
