/*
 * Reads the memory size of this computer and hands web addresses to its browser. TotalMemoryBytes
 * loads /proc/meminfo and leaves its text to ParseTotalMemory, which touches no file itself.
 * OpenInBrowser starts a process only for an address that IsWebAddress accepts. No state is kept
 * between calls.
 */
#include "desktop/host/local_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktop {

std::optional<int64_t> ParseTotalMemory(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemTotal:";
  size_t at = 0;
  while (at < meminfo.size()) {
    size_t end = meminfo.find('\n', at);
    std::string_view line = meminfo.substr(at, end == std::string_view::npos ? meminfo.size() - at : end - at);
    at = end == std::string_view::npos ? meminfo.size() : end + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    int64_t kib = 0;
    // from_chars skips no leading spaces, hence the trimming above. Zero, negative and overflowing
    // numbers all give none.
    auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kib);
    if (error != std::errc() || kib <= 0) return std::nullopt;
    std::string_view unit(rest, static_cast<size_t>(line.data() + line.size() - rest));
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    if (unit != "kB") return std::nullopt;
    // The kernel's kB is 1024 bytes: "MemTotal:  2048 kB" gives 2097152.
    return kib * 1024;
  }
  return std::nullopt;
}

std::optional<int64_t> TotalMemoryBytes() {
  std::ifstream file("/proc/meminfo");
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return ParseTotalMemory(text.str());
}

bool IsWebAddress(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  size_t scheme = startsWithNoCase("https://") ? 8 : startsWithNoCase("http://") ? 7 : 0;
  if (scheme == 0 || url.size() == scheme) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  return true;
}

bool OpenInBrowser(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns an error number, not -1. Success means that the process
  // started, not that a page opened.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reaped aside, so the game never waits for the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace desktop
