/*
 * Sends analytics events to the Android class as a bare name, as joined key and value strings, or
 * as a typed bundle. TrackValue carries a kind that decides which of its fields is read and which
 * type reaches the bundle. MakeTrackBundle and PutInto call each other, so dictionaries nest to
 * whatever depth they were built. Awake registers the component and binds the class, and has to
 * run before events can go out.
 */
#include "game/services/firebase_util.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/foundation/record_data_manager.h"
#include "game/services/android_classes.h"
#include "game/services/instance_slot.h"

TrackValue::TrackValue(TrackParams dictionary)
    : kind_(Kind::Dictionary), dictionary_(std::make_shared<const TrackParams>(std::move(dictionary))) {}

TrackValue TrackValue::Enumerator(std::string_view name) {
  // Built as a string first, so the name lands in text_; then just the kind changes.
  TrackValue value(name);
  value.kind_ = Kind::Enum;
  return value;
}

TrackValue TrackValue::Sequence(std::vector<TrackValue> elements) {
  TrackValue value;
  value.kind_ = Kind::Sequence;
  value.sequence_ = std::make_shared<const std::vector<TrackValue>>(std::move(elements));
  return value;
}

TrackValue TrackValue::Other(std::string text) {
  TrackValue value(std::move(text));
  value.kind_ = Kind::Other;
  return value;
}

// Nested values are written by recursion and without quotes or escapes: a holding 1 and b holding
// true give "{a:1,b:true}".
std::string TrackValue::Text() const {
  switch (kind_) {
    case Kind::Absent: return "null";
    case Kind::String:
    case Kind::Enum:
    case Kind::Other: return text_;
    case Kind::Int:
    case Kind::Long: return std::to_string(integer_);
    case Kind::Bool: return integer_ ? "true" : "false";
    // Narrowed first so that the shortest float text comes out: 0.1f prints as 0.1, not as the
    // longer digits of its double.
    case Kind::Float: return fmt::format("{}", static_cast<float>(real_));
    case Kind::Double: return fmt::format("{}", real_);
    case Kind::DateTime:
      // The integer is milliseconds since the start of 1970, and the text is in UTC.
      return fmt::format("{:%Y-%m-%d %H:%M:%S}",
                         std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(integer_)));
    case Kind::Dictionary: {
      std::string text = "{";
      for (const auto& [key, value] : *dictionary_) {
        if (text.size() > 1) text += ",";
        text += key + ":" + value.Text();
      }
      return text + "}";
    }
    case Kind::Sequence: {
      std::string text;
      for (const TrackValue& element : *sequence_) {
        // Compares addresses, not values, so equal elements still get their comma. An empty
        // sequence doesn't enter the loop, so front() isn't called on it.
        if (&element != &sequence_->front()) text += ",";
        text += element.Text();
      }
      return text;
    }
  }
  return {};
}

void TrackValue::PutInto(engine::HostBundle& bundle, const std::string& key) const {
  // An absent value is left out of the bundle, whereas Text writes it as "null".
  if (key.empty() || IsAbsent()) return;
  switch (kind_) {
    case Kind::Absent: return;
    case Kind::String:
    case Kind::Enum:
    case Kind::Other: bundle.Put(key, text_); return;
    // Narrowed from the wide field so that the bundle receives a 32-bit integer; Long and DateTime
    // keep all 64 bits.
    case Kind::Int: bundle.Put(key, static_cast<int32_t>(integer_)); return;
    case Kind::Long:
    case Kind::DateTime: bundle.Put(key, integer_); return;
    case Kind::Bool: bundle.Put(key, integer_ != 0); return;
    case Kind::Float: bundle.Put(key, static_cast<float>(real_)); return;
    case Kind::Double: bundle.Put(key, real_); return;
    case Kind::Dictionary: bundle.Put(key, MakeTrackBundle(*dictionary_)); return;
    // A sequence goes in as one string: 1, 2 and 3 become "1,2,3".
    case Kind::Sequence: bundle.Put(key, Text()); return;
  }
}

engine::HostBundle MakeTrackBundle(const TrackParams& parameters) {
  engine::HostBundle bundle;
  for (const auto& [key, value] : parameters) value.PutInto(bundle, key);
  return bundle;
}

FirebaseUtil* FirebaseUtil::s_instance() { return RegisteredInstance<FirebaseUtil>(); }

void FirebaseUtil::Awake() {
  RegisterInstance(*this);
  analytics_ = engine::HostClass::Bind(std::string(AndroidClasses::FirebaseAnalyticsLibrary));
}

void FirebaseUtil::LogEventNoParam(std::string_view name, bool once) {
  if (once) {
    RecordDataManager& records = *RecordDataManager::Instance();
    if (records.GetInt(name, 0) != 0) return;
    // Marked before the send, whose result isn't read, so a once event gets one try per install.
    records.SetInt(name, 1);
  }
  analytics_.CallStatic("trackEvent", engine::HostType::None, {name});
}

// Keys and values are matched by position: id=3 and method=ads give "id;method" and "3;ads". A key
// or value must therefore not contain a semicolon itself.
void FirebaseUtil::LogEventWithParam(std::string_view name, const std::vector<KeyValue>& parameters) {
  std::string keys, values;
  for (const KeyValue& parameter : parameters) {
    if (&parameter != &parameters.front()) {
      keys += ';';
      values += ';';
    }
    keys += parameter.key;
    values += parameter.value;
  }
  analytics_.CallStatic("trackMultiEvent", engine::HostType::None, {name, keys, values});
}

void FirebaseUtil::Track(std::string_view eventName, const TrackParams& parameters) {
  // Leaves before the bundle is built when no class is bound.
  if (!analytics_) return;
  engine::HostResult sent =
      analytics_.CallStatic("trackBundleEvent", engine::HostType::None, {eventName, MakeTrackBundle(parameters)});
  if (!sent) engine::LogWarning("FirebaseUtil.Track " + std::string(eventName) + ":" + sent.error);
}
