// The wall clock and the time zone that the host hands to the engine's
// Clock. GCC 12 has no time-zone database, so local time comes from the C
// library (TZ and the system's zone files) through localtime_r.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/clock.h"

namespace desktop {

// Milliseconds since the Unix epoch, UTC, from the system clock.
int64_t SystemUtcMillis();

// "2026-10-21T12:00:00Z", with optional fractional seconds and either "Z"
// or an offset such as "+02:00"; a plain date is midnight UTC. Milliseconds
// since the epoch, or none when the text is not such a time.
std::optional<int64_t> ParseUtcTime(std::string_view text);

// Local time's offset from UTC, as TZ says (read again on each launch).
engine::Clock::ZoneRule LocalZoneRule();

}  // namespace desktop
