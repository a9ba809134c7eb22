#pragma once
// The typed remote values: a key and a local default each. The value itself lives in the
// world's preference store under the key, so a value fetched once keeps applying on later
// launches (also offline); until the first fetch the local default applies. Reads and writes go
// to the store of the current world at the moment of use; nothing is cached here.
//
// A game declares values of its own the same way (FirebaseIntValue TapGoal{"TapGoal", 10}):
// a fetch stores the document's keys beyond the SDK's as their text, which a value reads in its
// own type (a text that is not of that type reads as the default).
#include <string>
#include <utility>

namespace TessalySDKSlim {

/// A remote boolean: stored as the integer 1 or 0 and read true exactly when it is 1.
struct FirebaseBoolValue {
  FirebaseBoolValue(std::string i_Key, bool i_DefaultValue)
      : Key(std::move(i_Key)), m_DefaultValue(i_DefaultValue) {}

  /// The stored value (integer under Key equals 1), or the default while the key is absent.
  bool Value() const;
  /// Stores 1 or 0 under Key.
  void SetValue(bool i_Value) const;
  /// Replaces the default; with `i_UpdateValue` also stores `i_Value`.
  void SetDefault(bool i_Value, bool i_UpdateValue);
  /// "Default : " and the default ("True" / "False").
  std::string m_DefaultValueStr() const;

  std::string Key;
  bool m_DefaultValue;
};

/// A remote 32-bit integer.
struct FirebaseIntValue {
  FirebaseIntValue(std::string i_Key, int i_DefaultValue)
      : Key(std::move(i_Key)), m_DefaultValue(i_DefaultValue) {}

  /// The stored integer under Key, or the default while the key is absent.
  int Value() const;
  /// Stores the integer under Key.
  void SetValue(int i_Value) const;
  /// Replaces the default; with `i_UpdateValue` also stores `i_Value`.
  void SetDefault(int i_Value, bool i_UpdateValue);
  /// "Default : " and the default in decimal.
  std::string m_DefaultValueStr() const;

  std::string Key;
  int m_DefaultValue;
};

/// A remote 32-bit real.
struct FirebaseFloatValue {
  FirebaseFloatValue(std::string i_Key, float i_DefaultValue)
      : Key(std::move(i_Key)), m_DefaultValue(i_DefaultValue) {}

  /// The stored float under Key, or the default while the key is absent.
  float Value() const;
  /// Stores the float under Key.
  void SetValue(float i_Value) const;
  /// Replaces the default; with `i_UpdateValue` also stores `i_Value`.
  void SetDefault(float i_Value, bool i_UpdateValue);
  /// "Default : " and the default in its shortest text form ("0.5", "2").
  std::string m_DefaultValueStr() const;

  std::string Key;
  float m_DefaultValue;
};

/// A remote text.
struct FirebaseStringValue {
  FirebaseStringValue(std::string i_Key, std::string i_DefaultValue)
      : Key(std::move(i_Key)), m_DefaultValue(std::move(i_DefaultValue)) {}

  /// The stored string under Key, or the default while the key is absent.
  std::string Value() const;
  /// Stores the string under Key.
  void SetValue(const std::string& i_Value) const;
  /// Replaces the default; with `i_UpdateValue` also stores `i_Value`.
  void SetDefault(const std::string& i_Value, bool i_UpdateValue);
  /// "Default : " and the default.
  std::string m_DefaultValueStr() const;

  std::string Key;
  std::string m_DefaultValue;
};

}  // namespace TessalySDKSlim
