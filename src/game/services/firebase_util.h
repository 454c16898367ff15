// Analytics events, sent to the toolkit's analytics class in three forms: a
// bare name, a name with string parameters packed into two ";"-joined
// lists, and a name with a typed parameter bundle. analytics_events.h holds
// the catalogue of the events the game sends.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/scene/component.h"

// One parameter of the list form.
struct KeyValue {
  std::string key;
  std::string value;
  KeyValue(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
};

class TrackValue;
// The parameters of the bundle form, in the order they are put.
using TrackParams = std::vector<std::pair<std::string, TrackValue>>;

// One value of the bundle form, keeping the type it is put with.
class TrackValue {
 public:
  enum class Kind : uint8_t {
    Absent,
    String,
    Int,
    Long,
    Bool,
    Float,
    Double,
    Enum,
    DateTime,
    Dictionary,
    Sequence,
    Other
  };

  // Absent: puts nothing.
  TrackValue() = default;
  TrackValue(std::nullptr_t) {}
  TrackValue(const char* text) : kind_(text ? Kind::String : Kind::Absent), text_(text ? text : "") {}
  TrackValue(std::string_view text) : kind_(Kind::String), text_(text) {}
  TrackValue(std::string text) : kind_(Kind::String), text_(std::move(text)) {}
  TrackValue(int32_t value) : kind_(Kind::Int), integer_(value) {}
  TrackValue(int64_t value) : kind_(Kind::Long), integer_(value) {}
  TrackValue(bool value) : kind_(Kind::Bool), integer_(value ? 1 : 0) {}
  TrackValue(float value) : kind_(Kind::Float), real_(value) {}
  TrackValue(double value) : kind_(Kind::Double), real_(value) {}
  // A date and time: sent as its Unix time in milliseconds.
  template <class Duration>
  TrackValue(std::chrono::sys_time<Duration> time)
      : kind_(Kind::DateTime),
        integer_(std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count()) {}
  // A nested dictionary: sent as a bundle of its own.
  TrackValue(TrackParams dictionary);

  // An enumeration value: sent as its enumerator's name.
  static TrackValue Enumerator(std::string_view name);
  // A list: sent as the texts of its elements joined by "," ("null" for an
  // absent element).
  static TrackValue Sequence(std::vector<TrackValue> elements);
  // Any other value: sent as its text.
  static TrackValue Other(std::string text);

  Kind GetKind() const { return kind_; }
  bool IsAbsent() const { return kind_ == Kind::Absent; }
  // The value as an element of a sequence shows it.
  std::string Text() const;
  // Into a bundle under `key`; nothing for an empty key or an absent value.
  void PutInto(engine::HostBundle& bundle, const std::string& key) const;

 private:
  Kind kind_ = Kind::Absent;
  std::string text_;
  int64_t integer_ = 0;
  double real_ = 0;
  std::shared_ptr<const TrackParams> dictionary_;
  std::shared_ptr<const std::vector<TrackValue>> sequence_;
};

// The bundle that Track sends for these parameters.
engine::HostBundle MakeTrackBundle(const TrackParams& parameters);

class FirebaseUtil : public engine::Component {
  ENGINE_COMPONENT(FirebaseUtil)
 public:
  // The registered component; null while there is none.
  static FirebaseUtil* s_instance();

  // The bare form. With `once`, the record named like the event guards it:
  // marked before sending, so a send that fails is not tried again.
  void LogEventNoParam(std::string_view name, bool once);
  // The list form: keys and values each joined by ";".
  void LogEventWithParam(std::string_view name, const std::vector<KeyValue>& parameters);
  // The bundle form. Nothing while the analytics class is unbound.
  void Track(std::string_view eventName, const TrackParams& parameters = {});

 protected:
  void Awake() override;

 private:
  engine::HostClass analytics_;
};
