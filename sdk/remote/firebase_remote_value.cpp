#include "sdk/remote/firebase_remote_value.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/platform/prefs.h"

namespace TessalySDKSlim {

namespace {

// Without a world there is no store: reads answer the default and writes go nowhere.
engine::PreferenceStore* Store() {
  engine::World* world = engine::World::Current();
  return world ? &world->prefs() : nullptr;
}

constexpr const char* k_DefaultPrefix = "Default : ";

}  // namespace

// ---- bool ----

bool FirebaseBoolValue::Value() const {
  engine::PreferenceStore* store = Store();
  if (!store) return m_DefaultValue;
  return store->GetInt(Key, m_DefaultValue ? 1 : 0) == 1;
}

void FirebaseBoolValue::SetValue(bool i_Value) const {
  if (engine::PreferenceStore* store = Store()) store->SetInt(Key, i_Value ? 1 : 0);
}

void FirebaseBoolValue::SetDefault(bool i_Value, bool i_UpdateValue) {
  m_DefaultValue = i_Value;
  if (i_UpdateValue) SetValue(i_Value);
}

std::string FirebaseBoolValue::m_DefaultValueStr() const {
  return std::string(k_DefaultPrefix) + (m_DefaultValue ? "True" : "False");
}

// ---- int ----

int FirebaseIntValue::Value() const {
  engine::PreferenceStore* store = Store();
  return store ? store->GetInt(Key, m_DefaultValue) : m_DefaultValue;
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
  return store ? store->GetFloat(Key, m_DefaultValue) : m_DefaultValue;
}

void FirebaseFloatValue::SetValue(float i_Value) const {
  if (engine::PreferenceStore* store = Store()) store->SetFloat(Key, i_Value);
}

void FirebaseFloatValue::SetDefault(float i_Value, bool i_UpdateValue) {
  m_DefaultValue = i_Value;
  if (i_UpdateValue) SetValue(i_Value);
}

std::string FirebaseFloatValue::m_DefaultValueStr() const {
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
