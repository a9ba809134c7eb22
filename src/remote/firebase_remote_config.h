#pragma once
// Stand-in for the typed remote values until remote configuration lands: the values the SDK
// spine reads, each kept in the preference store under its key with a local default.
#include <string>
#include <utility>

namespace TessalySDKSlim {

/// A remote integer: the stored integer under Key, or the default while the key is absent.
struct FirebaseIntValue {
  FirebaseIntValue(std::string key, int defaultValue)
      : Key(std::move(key)), m_DefaultValue(defaultValue) {}
  /// The stored value, or the default.
  int Value() const;
  /// Stores the value under Key.
  void SetValue(int value) const;

  std::string Key;
  int m_DefaultValue;
};

/// A remote boolean: true exactly when the stored integer under Key equals 1.
struct FirebaseBoolValue {
  FirebaseBoolValue(std::string key, bool defaultValue)
      : Key(std::move(key)), m_DefaultValue(defaultValue) {}
  /// The stored value, or the default.
  bool Value() const;
  /// Stores 1 or 0 under Key.
  void SetValue(bool value) const;

  std::string Key;
  bool m_DefaultValue;
};

class FirebaseRemoteConfig {
 public:
  FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
  FirebaseBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};
};

}  // namespace TessalySDKSlim
