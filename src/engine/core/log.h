// The engine log: three levels, any number of sinks. The desktop prints to
// stderr; the driver collects entries for its `events` command.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  int AddSink(Sink sink);
  void Write(LogLevel level, std::string_view text);

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  int nextId_ = 1;
};

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
const char* LogLevelName(LogLevel level);

}  // namespace engine
