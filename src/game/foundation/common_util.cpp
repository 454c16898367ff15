/*
 * Gathers helpers for clock readings and time texts, weighted and ranged random draws, colour
 * parsing, layout refreshes and the pointer's place on the main canvas. Time, random numbers and
 * settings come from the current Context, so these functions need one in place. The logging switch
 * and the canvas source share one settings service: the setters create it through Service, while
 * the readers use FindService and accept that it may be absent.
 */
#include "game/foundation/common_util.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_util.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

engine::Clock& Clock() { return engine::Context::Current().Time(); }

// Seconds of the local day at this moment, 0 to 86399.
int LocalSecondOfDay() {
  const int64_t local = engine::Clock::FloorDiv(Clock().LocalMillis(), 1000);
  // Rounding down keeps the range for times before 1970 too: -1 s falls in day -1 and gives -1 +
  // 86400 = 86399.
  return static_cast<int>(local - engine::Clock::FloorDiv(local, kSecondsPerDay) * kSecondsPerDay);
}

int64_t LocalSeconds() { return engine::Clock::FloorDiv(Clock().LocalMillis(), 1000); }

struct UtilSettings {
  bool developerLogging = false;
  std::function<engine::Node*()> mainCanvas;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

namespace CommonUtil {

int64_t GetTimeStamp_Second() { return Clock().UtcSeconds(); }

int getCurHour() { return LocalSecondOfDay() / 3600; }
int getCurMinute() { return LocalSecondOfDay() % 3600 / 60; }
int getCurSecond() { return LocalSecondOfDay() % 60; }

// One reading: three readings across the turn of an hour would be an hour out.
int getCurDayRestSecond() { return static_cast<int>(kSecondsPerDay) - LocalSecondOfDay(); }

std::chrono::year_month_day DateOfSeconds(int64_t seconds) {
  using namespace std::chrono;
  return year_month_day(sys_days(days(engine::Clock::FloorDiv(seconds, kSecondsPerDay))));
}

// The local date without padding, such as 2024/3/5; GetUtcDateText pads its UTC date, so the two
// texts can't be compared.
std::string getCurYearMonthDay() {
  const auto date = DateOfSeconds(LocalSeconds());
  return fmt::format("{}/{}/{}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

std::string GetUtcDateText() {
  const auto date = DateOfSeconds(GetTimeStamp_Second());
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

// Hours aren't wrapped at a day: 90000 gives 25:00:00.
std::string secondToFormatTime(int second) {
  return fmt::format("{:02}:{:02}:{:02}", second / 3600, second % 3600 / 60, second % 60);
}

std::string TimeToStrHMS(int time) {
  const int h = time / 3600, m = time % 3600 / 60, s = time % 60;
  if (time >= 3600) return fmt::format("{}h {}m", h, m);
  if (time >= 60) return fmt::format("{}m {}s", m, s);
  return fmt::format("{}s", s);
}

// Shows the two largest units and drops the rest: 93784 s is 1 d 2 h 3 min 4 s and gives "1d 2h".
std::string TimeToStrDHMS(int time) {
  const int d = time / 86400, r = time % 86400;
  const int h = r / 3600, m = r % 3600 / 60, s = time % 60;
  if (time >= 86400) return fmt::format("{}d {}h", d, h);
  if (r >= 3600) return fmt::format("{}h {}m", h, m);
  if (r >= 60) return fmt::format("{}m {}s", m, s);
  return fmt::format("{}s", s);
}

// Weights are separate percentage chances, not shares of a total. With {100, 50}, index 0 is
// always a candidate and index 1 is one half of the time; the even draw between candidates then
// gives index 1 about 25% of the picks.
int GetWeightIndex(std::span<const int> weightArray) {
  engine::Random& random = engine::Context::Current().Rng();
  const int count = static_cast<int>(weightArray.size());
  std::vector<int> candidates;
  for (int pass = 1; candidates.empty(); ++pass) {
    for (int i = 0; i < count; ++i)
      if (weightArray[i] >= random.Range(1, 101)) candidates.push_back(i);
    // If ten passes leave no candidate, as when all weights are 0, each index is equally likely,
    // which also ends the loop.
    if (pass > 9 && candidates.empty()) return random.Range(0, count);
  }
  return candidates[random.Range(0, static_cast<int>(candidates.size()))];
}

glm::vec4 stringToColor(std::string_view str) {
  if (str == "0") str = "#FFFFFF";
  // For an empty string this wraps to the largest size_t, but the '#' test below then fails before
  // n matters.
  const size_t n = str.size() - 1;
  if (str.starts_with('#') && (n == 3 || n == 4 || n == 6 || n == 8)) {
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha stays 1 when the text gives only three channels.
    glm::vec4 color(1);
    bool ok = true;
    for (size_t c = 0; c < channels && ok; ++c) {
      int value = 0;
      if (shortForm) {
        const int digit = HexDigit(str[1 + c]);
        // Times 17 doubles the digit: 8 becomes 136, which is 0x88, and F becomes 255.
        value = digit * 17;
        ok = digit >= 0;
      } else {
        const int high = HexDigit(str[1 + 2 * c]), low = HexDigit(str[2 + 2 * c]);
        value = high * 16 + low;
        ok = high >= 0 && low >= 0;
      }
      color[static_cast<int>(c)] = static_cast<float>(value) / 255.0f;
    }
    if (ok) return color;
  }
  engine::LogWarning(fmt::format("[CommonUtil] stringToColor: \"{}\" is no colour", str));
  return glm::vec4(1);
}

void RefreshLayout(engine::Node* transform) {
  if (!transform) return;
  // Groups come first, then fitters; a node with both is rebuilt twice.
  for (auto* group : transform->GetAllInChildren<engine::LayoutGroup>(true))
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetNode());
  for (auto* fitter : transform->GetAllInChildren<engine::ContentSizeFitter>(true))
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->GetNode());
}

void ClearChildren(engine::Node* rootTransfrom, bool immediate, std::span<engine::Node* const> exclude) {
  if (!rootTransfrom) return;
  // Collected before any is destroyed, since removing children while indexing them could skip
  // some.
  std::vector<engine::Node*> doomed;
  for (size_t i = 0; i < rootTransfrom->ChildCount(); ++i) {
    engine::Node* child = rootTransfrom->Child(i);
    if (std::find(exclude.begin(), exclude.end(), child) == exclude.end()) doomed.push_back(child);
  }
  engine::World& world = engine::TheWorld();
  for (engine::Node* child : doomed) {
    if (immediate) {
      world.DestroyImmediate(child);
    } else {
      world.Destroy(child);
    }
  }
}

std::optional<glm::vec2> getCurMousePosToUI() {
  auto* settings = engine::Context::Current().FindService<UtilSettings>();
  // A missing service, an unset source and a source that returns null all end as nullopt.
  engine::Node* canvas = settings && settings->mainCanvas ? settings->mainCanvas() : nullptr;
  if (!canvas) return std::nullopt;
  return engine::ScreenToLocalPoint(*canvas, engine::TheInput().PointerPosition());
}

void SetMainCanvasSource(std::function<engine::Node*()> source) {
  engine::Context::Current().Service<UtilSettings>().mainCanvas = std::move(source);
}

void Log(std::string_view text, bool force) {
  if (force || DeveloperLogging()) engine::LogInfo(text);
}

void SetDeveloperLogging(bool allowed) {
  engine::Context::Current().Service<UtilSettings>().developerLogging = allowed;
}

bool DeveloperLogging() {
  auto* settings = engine::Context::Current().FindService<UtilSettings>();
  return settings && settings->developerLogging;
}

}  // namespace CommonUtil

namespace RandomUtil {

// Both ends are included, and an empty or reversed range gives min.
int GetRandom(int min, int max) {
  if (max <= min) return min;
  // Range excludes its end; a draw over the full span of int needs 64 bits.
  engine::Random& random = engine::Context::Current().Rng();
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  // Drawing from 0 and then adding min avoids max + 1, which would overflow when max is the
  // largest int.
  if (span <= std::numeric_limits<int>::max()) return random.Range(0, static_cast<int>(span)) + min;
  // Scales a 32-bit draw to 0 up to span - 1 by keeping the product's high half. With the full
  // span of 2^32 the draw comes through unchanged, so min + draw covers every int.
  const uint64_t draw = (static_cast<uint64_t>(random.Next()) * static_cast<uint64_t>(span)) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(draw));
}

}  // namespace RandomUtil
