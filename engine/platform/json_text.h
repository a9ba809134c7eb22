#pragma once
// Reading JSON that comes from outside: remote documents, the command line's overrides, asset
// files and stored state. The library's parser keeps its own stack, but copying, comparing,
// dumping and merging a parsed value recurse once per level, so a small document nested
// thousands deep would overflow the stack later on; such a document is refused when parsed,
// like any other bad one.
#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// The deepest nesting of arrays and objects accepted in outside JSON.
inline constexpr int kMaxJsonDepth = 64;
/// The reason ParseJson gives for a document nested deeper than kMaxJsonDepth.
inline constexpr std::string_view kJsonTooDeep = "nested more than 64 levels deep";

/// Parses outside JSON text; a syntax error or nesting deeper than kMaxJsonDepth gives a
/// discarded value, with the reason (the parser's message, or kJsonTooDeep) in `error`.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr);
/// As ParseJson on the whole rest of the stream.
nlohmann::json ParseJson(std::istream& in, std::string* error = nullptr);

}  // namespace engine
