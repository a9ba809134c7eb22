/*
 * Resolves each typed remote value against the current world's preference store at the moment of
 * the call. Boolean, integer and float reads take two steps: a read in the value's own type with
 * the local default as fallback, then, when that answer equals the default, a read of the key as
 * text, parsed into the type. Text values need just the first read. Changing a default leaves the
 * store alone unless the caller asks for both.
 */
#include "sdk/remote/firebase_remote_value.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "sdk/services/remote_config.h"

namespace TessalySDKSlim {

namespace {

// Without a world there is no store: reads answer the default and writes go nowhere.
engine::PreferenceStore* Store() {
  engine::World* world = engine::World::Current();
  return world ? &world->prefs() : nullptr;
}

constexpr const char* k_DefaultPrefix = "Default : ";
// Fallback that marks an absent key: StoredText turns this text into nullopt, so a key holding
// exactly this one byte also counts as absent.
constexpr std::string_view k_NoText = "\x01";

// The stored text under `key`, when the key holds one: a remote value this build's SDK does not
// declare is copied from the document as its text, and a game's typed value reads it from that.
std::optional<std::string> StoredText(const engine::PreferenceStore& store,
                                      const std::string& key) {
  std::string text = store.GetString(key, k_NoText);
  if (text == k_NoText) return std::nullopt;
  return text;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

// Accepts the text just when all of it is one decimal number in int range: " +12 " gives 12, while
// "12.5" stops at the point and "3000000000" overflows, so both give nullopt. The plus is dropped
// by hand because from_chars rejects it.
std::optional<int> TextAsInt(std::string_view t) {
  t = Trimmed(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 10);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<float> TextAsFloat(std::string_view t) {
  t = Trimmed(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  // strtof consumes nothing from an empty text, which would pass the end test below and read as 0.
  if (t.empty()) return std::nullopt;
  // strtof rather than from_chars: the browser build's C++ library has no floating from_chars.
  const std::string text(t);
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // An overflow such as "1e50" comes back infinite and is refused here, as are "inf" and "nan",
  // which strtof accepts.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// ---- bool ----

bool FirebaseBoolValue::Value() const {
  engine::PreferenceStore* store = Store();
  if (!store) return m_DefaultValue;
  const int stored = store->GetInt(Key, m_DefaultValue ? 1 : 0);
  // A difference from the default proves that an integer is stored: with default true, 0 and 7
  // both read false. An equal answer settles nothing, so the text is tried next.
  if (stored != (m_DefaultValue ? 1 : 0)) return stored == 1;
  if (std::optional<std::string> text = StoredText(*store, Key)) {
    const engine::services::BooleanParse parsed = engine::services::ParseConfigBoolean(*text);
    return parsed.ok ? parsed.value : m_DefaultValue;
  }
  return stored == 1;
}

void FirebaseBoolValue::SetValue(bool i_Value) const {
  if (engine::PreferenceStore* store = Store()) store->SetInt(Key, i_Value ? 1 : 0);
}

void FirebaseBoolValue::SetDefault(bool i_Value, bool i_UpdateValue) {
  // With i_UpdateValue false, an already stored value keeps winning over the new default; with
  // true it is overwritten, fetched or not.
  m_DefaultValue = i_Value;
  if (i_UpdateValue) SetValue(i_Value);
}

std::string FirebaseBoolValue::m_DefaultValueStr() const {
  return std::string(k_DefaultPrefix) + (m_DefaultValue ? "True" : "False");
}

// ---- int ----

int FirebaseIntValue::Value() const {
  engine::PreferenceStore* store = Store();
  if (!store) return m_DefaultValue;
  const int stored = store->GetInt(Key, m_DefaultValue);
  if (stored != m_DefaultValue) return stored;
  if (std::optional<std::string> text = StoredText(*store, Key))
    return TextAsInt(*text).value_or(m_DefaultValue);
  return stored;
}

void FirebaseIntValue::SetValue(int i_Value) const {
  if (engine::PreferenceStore* store = Store()) store->SetInt(Key, i_Value);
}

void FirebaseIntValue::SetDefault(int i_Value, bool i_UpdateValue) {
  m_DefaultValue = i_Value;
  if (i_UpdateValue) SetValue(i_Value);
}

std::string FirebaseIntValue::m_DefaultValueStr() const {
  return k_DefaultPrefix + std::to_string(m_DefaultValue);
}

// ---- float ----

float FirebaseFloatValue::Value() const {
  engine::PreferenceStore* store = Store();
  if (!store) return m_DefaultValue;
  const float stored = store->GetFloat(Key, m_DefaultValue);
  // Exact comparison is meant: it asks whether the fallback came back, not whether two numbers are
  // close.
  if (stored != m_DefaultValue) return stored;
  if (std::optional<std::string> text = StoredText(*store, Key))
    return TextAsFloat(*text).value_or(m_DefaultValue);
  return stored;
}

void FirebaseFloatValue::SetValue(float i_Value) const {
  if (engine::PreferenceStore* store = Store()) store->SetFloat(Key, i_Value);
}

void FirebaseFloatValue::SetDefault(float i_Value, bool i_UpdateValue) {
  m_DefaultValue = i_Value;
  if (i_UpdateValue) SetValue(i_Value);
}

std::string FirebaseFloatValue::m_DefaultValueStr() const {
  // std::to_string would print 0.5 as "0.500000".
  return fmt::format("{}{}", k_DefaultPrefix, m_DefaultValue);
}

// ---- string ----

std::string FirebaseStringValue::Value() const {
  engine::PreferenceStore* store = Store();
  return store ? store->GetString(Key, m_DefaultValue) : m_DefaultValue;
}

void FirebaseStringValue::SetValue(const std::string& i_Value) const {
  if (engine::PreferenceStore* store = Store()) store->SetString(Key, i_Value);
}

void FirebaseStringValue::SetDefault(const std::string& i_Value, bool i_UpdateValue) {
  m_DefaultValue = i_Value;
  if (i_UpdateValue) SetValue(i_Value);
}

std::string FirebaseStringValue::m_DefaultValueStr() const {
  return k_DefaultPrefix + m_DefaultValue;
}

}  // namespace TessalySDKSlim
