#pragma once
// Reading data-asset fields from JSON without ever throwing into the game: a field that is
// missing keeps its default, a field of the wrong kind keeps its default and logs one error
// naming the field ("GameConfig: field 'GamePlay.InitialMoney' ..."). Groups are read with
// ReadGroup so that the error names carry the group path. The assets' from_json functions use
// these helpers; their to_json functions write every field.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace TessalySDKSlim::AssetFields {

/// Names of an enumeration's values, for JSON text. Specialise `EnumNames<E>::values`.
template <class E>
struct EnumNames;

/// While alive, field errors are reported under `assetName` (nested scopes form the path).
class PathScope {
 public:
  explicit PathScope(std::string segment);
  ~PathScope();
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;
};

/// Logs the wrong-kind error for `key` under the current path on the current world's log (or
/// hands it to the thread's WrongKindCollector).
void ReportWrongKind(std::string_view key, std::string_view expected, const nlohmann::json& kept);

/// A field of the wrong kind: its path (the asset name, the groups, the key) and what it
/// should be.
struct WrongKind {
  std::vector<std::string> path;
  std::string expected;
};

/// While alive, this thread's wrong-kind reports are collected here instead of logged, so that
/// a patch can be checked against the asset's readers before any world runs.
class WrongKindCollector {
 public:
  WrongKindCollector();
  ~WrongKindCollector();
  WrongKindCollector(const WrongKindCollector&) = delete;
  WrongKindCollector& operator=(const WrongKindCollector&) = delete;
  const std::vector<WrongKind>& found() const { return found_; }

 private:
  friend void ReportWrongKind(std::string_view, std::string_view, const nlohmann::json&);
  std::vector<WrongKind> found_;
  WrongKindCollector* outer_;
};

inline const char* KindName(const bool&) {
  return "a boolean";
}
inline const char* KindName(const int&) {
  return "a 32-bit integer";
}
inline const char* KindName(const float&) {
  return "a number";
}
inline const char* KindName(const std::string&) {
  return "a text";
}
template <class E>
requires std::is_enum_v<E>
const char* KindName(const E&) {
  return "one of the names of its enumeration";
}
inline const char* KindName(const std::vector<int>&) {
  return "a list of 32-bit integers";
}
inline const char* KindName(const std::vector<std::string>&) {
  return "a list of texts";
}
template <class V>
const char* KindName(const std::vector<V>&) {
  return "a list";
}

inline bool Convert(const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}
inline bool Convert(const nlohmann::json& v, int& out) {
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(i);
  return true;
}
inline bool Convert(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  out = static_cast<float>(v.get<double>());
  return true;
}
inline bool Convert(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}
/// An enumeration value from its name, or from its integer when that is one of the values.
template <class E>
requires std::is_enum_v<E>
bool Convert(const nlohmann::json& v, E& out) {
  for (const auto& [value, name] : EnumNames<E>::values) {
    if ((v.is_string() && v.get<std::string>() == name) ||
        (v.is_number_integer() && v.get<std::int64_t>() == static_cast<std::int64_t>(value))) {
      out = value;
      return true;
    }
  }
  return false;
}
template <class V>
bool Convert(const nlohmann::json& v, std::vector<V>& out) {
  if (!v.is_array()) return false;
  std::vector<V> items;
  items.reserve(v.size());
  for (const auto& element : v) {
    V item{};
    if (!Convert(element, item)) return false;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

template <class E>
requires std::is_enum_v<E> nlohmann::json EnumToJson(E value) {
  for (const auto& [v, name] : EnumNames<E>::values)
    if (v == value) return name;
  return static_cast<std::int64_t>(value);
}

template <class V>
nlohmann::json KeptValue(const V& field) {
  if constexpr (std::is_enum_v<V>) {
    return EnumToJson(field);
  } else {
    return field;
  }
}

/// Replaces `field` with object[key] when present and of the field's kind.
template <class V>
void Read(const nlohmann::json& object, std::string_view key, V& field) {
  if (!object.is_object()) return;
  auto it = object.find(key);
  if (it == object.end()) return;
  V value = field;
  if (Convert(*it, value)) {
    field = std::move(value);
  } else {
    ReportWrongKind(key, KindName(field), KeptValue(field));
  }
}

/// Reads the group object[key] with its from_json, reporting its fields under "key.".
template <class G>
void ReadGroup(const nlohmann::json& object, std::string_view key, G& group) {
  if (!object.is_object()) return;
  auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_object()) {
    ReportWrongKind(key, "an object", nlohmann::json::object());
    return;
  }
  PathScope scope{std::string(key)};
  from_json(*it, group);
}

}  // namespace TessalySDKSlim::AssetFields
