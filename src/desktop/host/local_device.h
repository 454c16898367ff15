// What the desktop stand-in asks of this computer: its memory, and the
// browser for web pages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// The MemTotal line of /proc/meminfo's text, in bytes; none when absent.
std::optional<int64_t> ParseTotalMemory(std::string_view meminfo);
// This computer's memory in bytes; none when it can't be read.
std::optional<int64_t> TotalMemoryBytes();

// Whether `url` is an http or https address (scheme in any case, something
// after it, no control characters or spaces).
bool IsWebAddress(std::string_view url);
// Opens a web address with xdg-open, the address passed as one argument
// (no shell). False when it is no web address or xdg-open can't start.
bool OpenInBrowser(const std::string& url);

}  // namespace desktop
