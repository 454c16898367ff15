/*
 * Stores named values for the host and reads typed results back. Readers never throw: a failed
 * call or a value of another type gives the fallback.
 */
#include "engine/host/host_value.h"

namespace engine {

const char* HostTypeName(HostType type) {
  switch (type) {
    case HostType::None: return "none";
    case HostType::Bool: return "bool";
    case HostType::Int: return "int";
    case HostType::Long: return "long";
    case HostType::Float: return "float";
    case HostType::Double: return "double";
    case HostType::String: return "string";
    case HostType::Object: return "object";
    case HostType::Bundle: return "bundle";
  }
  return "none";
}

// Defined here because the header declares the bundle before Entry is complete, and the vector
// needs the full type to copy or destroy its entries.
HostBundle::HostBundle() = default;
HostBundle::HostBundle(const HostBundle&) = default;
HostBundle::HostBundle(HostBundle&&) noexcept = default;
HostBundle& HostBundle::operator=(const HostBundle&) = default;
HostBundle& HostBundle::operator=(HostBundle&&) noexcept = default;
HostBundle::~HostBundle() = default;

// Putting a=1, b=2, a=3 leaves a=3, b=2. The search is linear.
void HostBundle::Put(std::string key, HostValue value) {
  for (auto& entry : entries_)
    if (entry.key == key) {
      entry.value = std::move(value);
      return;
    }
  entries_.push_back({std::move(key), std::move(value)});
}

// The pointer refers into entries_, so a later Put may invalidate it.
const HostValue* HostBundle::Find(std::string_view key) const {
  for (auto& entry : entries_)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

// Order counts: the same pairs put in another order compare unequal.
bool operator==(const HostBundle& a, const HostBundle& b) { return a.entries_ == b.entries_; }

bool HostResult::AsBool(bool fallback) const {
  // Nothing is converted: an int 1 read as a bool gives the fallback.
  const bool* v = ok ? value.Get<bool>() : nullptr;
  return v ? *v : fallback;
}

int32_t HostResult::AsInt(int32_t fallback) const {
  const int32_t* v = ok ? value.Get<int32_t>() : nullptr;
  return v ? *v : fallback;
}

int64_t HostResult::AsLong(int64_t fallback) const {
  if (!ok) return fallback;
  if (const int64_t* v = value.Get<int64_t>()) return *v;
  // Widening an int loses nothing; AsInt does not narrow a long in return.
  if (const int32_t* v = value.Get<int32_t>()) return *v;
  return fallback;
}

std::string HostResult::AsString(std::string fallback) const {
  const std::string* v = ok ? value.Get<std::string>() : nullptr;
  return v ? *v : fallback;
}

HostObject HostResult::AsObject() const {
  const HostObject* v = ok ? value.Get<HostObject>() : nullptr;
  return v ? *v : HostObject{};
}

}  // namespace engine
