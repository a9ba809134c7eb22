#pragma once
// The run's trace: JSON lines that scripts and tests read to see what a game did. Each line
// starts with "frame", "time" (simulated seconds) and "kind", then the fields of the kind, in
// the order given. With no file open, Emit does nothing, so game code may always call it.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace engine {

class Trace {
 public:
  using Fields = nlohmann::ordered_json;

  explicit Trace(World& world) : world_(&world) {}
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  /// Starts writing to `file` (truncating it); false with an error line when it cannot.
  bool Open(const std::filesystem::path& file);
  void Close();
  /// Also hands every line (without its newline) to `echo` as it is written, file or not
  /// (the browser writes the trace to its console this way); empty: no echo.
  void SetEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }
  bool enabled() const { return out_ != nullptr || echo_ != nullptr; }

  /// Writes one line {"frame":..,"time":..,"kind":kind, fields...}, flushed to the file at once.
  void Emit(std::string_view kind, const Fields& fields = Fields::object());
  /// Lines written so far (tests).
  long lines() const { return lines_; }

  /// Shortcut for code that holds no world reference: the current world's trace.
  static void Write(std::string_view kind, const Fields& fields = Fields::object());
  /// Whether the current world's trace writes anywhere: game code checks this before it builds
  /// the fields of a line, so a run with no trace builds none.
  static bool Enabled();

 private:
  World* world_;
  std::FILE* out_ = nullptr;
  std::function<void(const std::string&)> echo_;
  long lines_ = 0;
};

}  // namespace engine
