#pragma once
// The values the analytics clients take: typed event parameters and text pairs. Both hold
// views, so passing them copies no text; the caller keeps the texts alive for the call.
#include <cstdint>
#include <string_view>

namespace engine::services {

/// One event parameter: a name with a text, 64-bit integer or real value.
struct EventParameter {
  enum class Kind { Text, Integer, Real };
  std::string_view name;
  Kind kind = Kind::Text;
  std::string_view text;
  std::int64_t integer = 0;
  double real = 0;

  static EventParameter OfText(std::string_view name, std::string_view value) {
    return {name, Kind::Text, value, 0, 0};
  }
  static EventParameter OfInteger(std::string_view name, std::int64_t value) {
    return {name, Kind::Integer, {}, value, 0};
  }
  static EventParameter OfReal(std::string_view name, double value) {
    return {name, Kind::Real, {}, 0, value};
  }
};

/// One entry of a text-to-text dictionary.
struct TextEntry {
  std::string_view key;
  std::string_view value;
};

}  // namespace engine::services
