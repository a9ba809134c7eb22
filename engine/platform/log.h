#pragma once
// The world's logger: information, warning and error lines with fixed texts. One switch turns
// all output off; sinks (stderr, the trace, a test's capture) receive every line while it is on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

class Logger {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  /// The single switch of all log output.
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  /// Adds a sink; returns its id for RemoveSink.
  int AddSink(Sink sink);
  void RemoveSink(int id);
  /// Echo lines to stderr as "[level] text".
  void SetEchoToStderr(bool on) { echo_ = on; }

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  bool enabled_ = true;
  bool echo_ = false;
  bool writing_ = false;
  LogLine scratch_{LogLevel::Info, {}};
  int nextId_ = 1;
  std::vector<Entry> sinks_;
};

}  // namespace engine
