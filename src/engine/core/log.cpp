/*
 * Passes each message to the sinks of the current Context's log, in the order they were added;
 * with no sinks the message is dropped.
 */
#include "engine/core/log.h"

#include "engine/core/context.h"

namespace engine {

int Log::AddSink(Sink sink) {
  sinks_.emplace_back(nextId_, std::move(sink));
  return nextId_++;
}

void Log::Write(LogLevel level, std::string_view text) {
  for (auto& [id, sink] : sinks_) sink(level, text);
}

// These helpers need a current Context, so they can't be used before one is made.
void LogInfo(std::string_view text) { Context::Current().Logger().Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Context::Current().Logger().Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Context::Current().Logger().Write(LogLevel::Error, text); }

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace engine
