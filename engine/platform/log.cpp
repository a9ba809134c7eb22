#include "engine/platform/log.h"

#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Logger::Write(LogLevel level, std::string_view text) {
  if (!enabled_ || (!echo_ && sinks_.empty())) return;
  // The line is built in kept storage (a line written from inside a sink gets its own), so a
  // frame that logs allocates nothing once the storage has grown to its longest line.
  LogLine nested;
  LogLine& line = writing_ ? nested : scratch_;
  line.level = level;
  line.text.assign(text);
  const bool outer = !writing_;
  writing_ = true;
  if (echo_) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i].sink(line);
  if (outer) writing_ = false;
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
