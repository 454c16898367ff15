/*
 * Supplies wall time in three ways: the system clock in milliseconds, a strict parser for written
 * times, and a rule giving the local offset at a UTC second. The parser walks a single cursor,
 * `pos`, through the text; its two helpers advance it only on success, so a failed optional match
 * leaves it in place for the next test.
 */
#include "desktop/app/wall_clock.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace desktop {

int64_t SystemUtcMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

// Reads exactly `digits` digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, int digits, int& out) {
  if (pos + digits > text.size()) return false;
  for (int i = 0; i < digits; ++i)
    if (text[pos + i] < '0' || text[pos + i] > '9') return false;
  std::from_chars(text.data() + pos, text.data() + pos + digits, out);
  pos += digits;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<int64_t> ParseUtcTime(std::string_view text) {
  using namespace std::chrono;
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, millis = 0;
  if (!ReadNumber(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, mo) ||
      !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, d))
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches days the calendar lacks, such as February 30, before the conversion to a day count.
  if (!date.ok()) return std::nullopt;
  int64_t offsetSeconds = 0;
  if (pos < text.size()) {
    if (!Expect(text, pos, 'T') && !Expect(text, pos, ' ')) return std::nullopt;
    if (!ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, mi)) return std::nullopt;
    // Seconds may be left out, but a colon here must be followed by two digits.
    if (Expect(text, pos, ':') && !ReadNumber(text, pos, 2, s)) return std::nullopt;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      // The first digit counts hundreds of milliseconds: ".25" gives 200 + 50 = 250. From the
      // fourth digit on the scale is 0, so finer digits are accepted and dropped.
      int scale = 100;
      if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return std::nullopt;
      for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
        millis += (text[pos] - '0') * scale;
    }
    // Second 60 is let through for leap seconds and lands on the next minute's start.
    if (h > 23 || mi > 59 || s > 60) return std::nullopt;
    if (Expect(text, pos, 'Z')) {
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      const int sign = text[pos++] == '-' ? -1 : 1;
      int oh = 0, om = 0;
      if (!ReadNumber(text, pos, 2, oh)) return std::nullopt;
      Expect(text, pos, ':');
      if (!ReadNumber(text, pos, 2, om) || oh > 23 || om > 59) return std::nullopt;
      offsetSeconds = int64_t{sign} * (oh * 3600 + om * 60);
    } else {
      return std::nullopt;
    }
  }
  if (pos != text.size()) return std::nullopt;
  const int64_t days = sys_days(date).time_since_epoch().count();
  // Local time minus its offset is UTC: 1970-01-02T00:00:00+02:00 gives 86400 - 7200 = 79200
  // seconds.
  const int64_t seconds = days * 86400 + int64_t{h} * 3600 + int64_t{mi} * 60 + s - offsetSeconds;
  return seconds * 1000 + millis;
}

engine::Clock::ZoneRule LocalZoneRule() {
  // localtime_r need not read TZ itself, so it is loaded before the rule is first used.
  tzset();
  return [](int64_t utcSeconds) -> int64_t {
    const time_t t = static_cast<time_t>(utcSeconds);
    tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
  };
}

}  // namespace desktop
