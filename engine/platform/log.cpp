/*
 * Sends each line to stderr when echo is on, then to the sinks in the order they were added.
 */
#include "engine/platform/log.h"

#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Logger::Write(LogLevel level, std::string_view text) {
  // Disabling drops the line for the echo and the sinks alike.
  if (!enabled_) return;
  LogLine line{level, std::string(text)};
  if (echo_) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i].sink(line);
}

int Logger::AddSink(Sink sink) {
  // Ids only count up, so a removed sink's id is not given to a later one.
  int id = nextId_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

void Logger::RemoveSink(int id) {
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it)
    if (it->id == id) {
      sinks_.erase(it);
      return;
    }
}

}  // namespace engine
