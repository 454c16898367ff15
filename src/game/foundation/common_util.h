// Small utilities shared by many screens: the clock and the texts of
// countdowns, the weighted pick, switching and clearing objects, colours,
// the pointer on the main canvas and the developer log. Clock readings come
// from the Context's wall clock and zone, so a test sets the time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace CommonUtil {

// Seconds since 1970-01-01 00:00 UTC, the fraction cut off.
int64_t GetTimeStamp_Second();
// The hour, minute and second of the local clock, each its own reading.
int getCurHour();
int getCurMinute();
int getCurSecond();
// Seconds left to local midnight, 1 to 86400, from one reading of the clock.
int getCurDayRestSecond();
// The local date as year/month/day without leading zeros: "2025/3/7".
std::string getCurYearMonthDay();
// The UTC date as "yyyy-MM-dd".
std::string GetUtcDateText();
// The calendar date of a count of seconds since the epoch (UTC, or local
// seconds for a local date).
std::chrono::year_month_day DateOfSeconds(int64_t seconds);

// "HH:MM:SS", each part at least two digits; hours are not capped.
std::string secondToFormatTime(int second);
// "1h 2m" from an hour on, "1m 5s" from a minute on, else "59s".
std::string TimeToStrHMS(int time);
// As TimeToStrHMS, with "1d 1h" from a day on.
std::string TimeToStrDHMS(int time);

// A pick by percent chances: in each of up to 10 passes every index draws 1
// to 100 and is a candidate when its weight is at least the draw; one
// candidate of the first pass that has any, at random; after ten empty
// passes any index. Draws from the Context's random generator.
int GetWeightIndex(std::span<const int> weightArray);

// "#RGB", "#RRGGBB", "#RGBA" or "#RRGGBBAA"; "0" is white. A text of any
// other form gives white and a warning.
glm::vec4 stringToColor(std::string_view str);

// Switches each present object on or off; null entries are skipped. Takes
// nodes, components or handles to either.
inline engine::Node* NodeOf(engine::Node* node) { return node; }
inline engine::Node* NodeOf(engine::Component* component) { return component ? &component->GetNode() : nullptr; }
template <class T>
engine::Node* NodeOf(const engine::Handle<T>& handle) {
  return NodeOf(handle.Get());
}
template <class Objects>
void SetObjValue(const Objects& objs, bool value) {
  for (const auto& obj : objs)
    if (engine::Node* node = NodeOf(obj)) node->SetActive(value);
}
template <class T>
void SetObjValue(std::initializer_list<T> objs, bool value) {
  SetObjValue<std::initializer_list<T>>(objs, value);
}

// Lays out at once every layout group under the node (itself and every
// descendant, inactive ones too), then every content-size fitter. Nothing
// for null.
void RefreshLayout(engine::Node* transform);

// Destroys the root's direct children but those in `exclude`: at once when
// `immediate`, else at the end of the frame. Nothing for a null root.
void ClearChildren(engine::Node* rootTransfrom, bool immediate, std::span<engine::Node* const> exclude = {});

// The pointer in the local coordinates of the main canvas (LaunchScript's
// `canvas`); none while there is no main canvas.
std::optional<glm::vec2> getCurMousePosToUI();
// Where getCurMousePosToUI finds the main canvas: LaunchScript plugs itself
// in at launch (PlugLaunchCanvases).
void SetMainCanvasSource(std::function<engine::Node*()> source);

// An information line, written only while developer logging is on or when
// forced. Developer logging is off until the developer panel has the host's
// answer.
void Log(std::string_view text, bool force = false);
void SetDeveloperLogging(bool allowed);
bool DeveloperLogging();

}  // namespace CommonUtil

namespace RandomUtil {

// A whole number from min to max, both included (min when max < min).
int GetRandom(int min, int max);

}  // namespace RandomUtil
