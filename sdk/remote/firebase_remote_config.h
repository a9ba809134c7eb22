#pragma once
// The typed remote values and their link to the remote-configuration service: the local
// defaults registered with the service (the last values this device knew), one fetch with its
// outcome, and the copy of the service's values into the preference store, where every reader
// finds them at the moment of use.
//
// SetDefaults, RefrectPropertiesSafe and the copy's log line walk the fifteen values in one
// fixed order (the walk order), which differs from the declaration order in the place of
// IsRewardVideosEnabled.
//
// These fifteen are the SDK's own values; a game declares its own anywhere, as values of the
// same types (FirebaseIntValue TapGoal{"TapGoal", 10}). A copy stores every other key of the
// activated document as its text (except the store's own keys), a game value reads that text
// in its type, and a flush erases them with the SDK's.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "sdk/remote/firebase_remote_value.h"

namespace engine::services {
class ConfigValue;
class RemoteConfig;
struct FetchResult;
}  // namespace engine::services

namespace TessalySDKSlim {

/// The updated notification's handler: `i_IsUpdated` is true when fresh remote values were
/// activated.
using FirebaseRemoteConfigUpdatedEvent = std::function<void(bool i_IsUpdated)>;

/// A default registered with the service: a text, a 32-bit integer or a boolean.
using FirebaseConfigDefault = std::variant<std::string, int, bool>;

class FirebaseRemoteConfigBase {
 public:
  FirebaseRemoteConfigBase() = default;
  virtual ~FirebaseRemoteConfigBase() = default;
  FirebaseRemoteConfigBase(const FirebaseRemoteConfigBase&) = default;
  FirebaseRemoteConfigBase& operator=(const FirebaseRemoteConfigBase&) = default;

  /// The fetch's cache expiration, handed to the service as 100 ns ticks (see Fetch).
  int FetchTimeSpanHours = 6;
  /// The build's flush version: a change erases the stored remote values once.
  std::string FlushDeviceConfig = "1";

  FirebaseStringValue ConfigVersion{"ConfigVersion", "0.1"};
  FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
  FirebaseStringValue ABTestVersion{"ABTestVersion", ""};
  FirebaseBoolValue IsAdsEnabled{"IsAdsEnabled", true};
  FirebaseBoolValue IsBannerEnabled{"IsBannerEnabled", false};
  FirebaseBoolValue IsInterstitialEnabled{"IsInterstitialEnabled", false};
  FirebaseBoolValue IsRewardVideosEnabled{"IsRewardVideosEnabled", true};
  FirebaseBoolValue InterstitalSessionStartEnabled{"InterstitalSessionStartEnabled", false};
  FirebaseIntValue InterstitialLevelCompleteCounter{"InterstitialLevelCompleteCounter", 0};
  FirebaseIntValue InterstitialLevelFailedCounter{"InterstitialLevelFailedCounter", 0};
  FirebaseIntValue InterstitialMinLevel{"InterstitialMinLevel", 0};
  FirebaseIntValue RewardVideoCoolDown{"RewardVideoCoolDown", 0};
  FirebaseIntValue InterstitialCoolDown{"InterstitialCoolDown", 0};
  FirebaseBoolValue IsTestSuiteEnabled{"IsTestSuiteEnabled", false};
  FirebaseBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};

  /// What SetDefaults registered with the service, by key.
  std::map<std::string, FirebaseConfigDefault> ConfigDefaults;

  /// Nothing; the owner calls it once when it is created.
  virtual void OnManagerCreated() {}
  /// Registers every value's current value as the service's default, after erasing the stored
  /// remote values once when the stored flush version differs from FlushDeviceConfig.
  virtual void SetDefaults();
  /// Copies the service's current values into the store, in walk order; a value that is not
  /// usable stops the copy there with one error line. Never raises.
  virtual void RefrectPropertiesSafe();

  /// Starts a fetch; `i_CompletionHandler` (may be empty) runs once when it ends, on the main
  /// thread: true after a successful fetch (values already copied), false otherwise.
  void Fetch(FirebaseRemoteConfigUpdatedEvent i_CompletionHandler);
  /// The remote value as a decimal 32-bit integer, or `i_DefaultValue` when it is not one.
  int GetIntSafe(const engine::services::ConfigValue& i_ConfigValue, int i_DefaultValue);
  /// True when either cool-down (reward video, interstitial) is 0 or less.
  bool IsInterstitialOrRewardVideoCoolDown() const;

 protected:
  int m_DummyInt = 0;

 private:
  void OnFetchEnded(const engine::services::FetchResult& i_Result,
                    const FirebaseRemoteConfigUpdatedEvent& i_CompletionHandler);
  /// Stores, as its text, every key of the active document beyond the SDK's values, so that a
  /// game's own typed values (FirebaseIntValue{"TapGoal", 10}) read what the document says.
  void CopyGameValues(const engine::services::RemoteConfig& i_Service);

  // A completion that arrives after this object is gone must not touch it; a copy gets a token
  // of its own, so the original's pending fetch never reaches the copy.
  struct LifeGuard {
    std::shared_ptr<char> token = std::make_shared<char>();
    LifeGuard() = default;
    LifeGuard(const LifeGuard&) : LifeGuard() {}
    LifeGuard& operator=(const LifeGuard&) { return *this; }
  };
  LifeGuard m_Life;
  // Set during the second pass of a flush, so a store that cannot keep the flush version does
  // not make SetDefaults recurse forever.
  bool m_IsFlushing = false;
};

class FirebaseRemoteConfig : public FirebaseRemoteConfigBase {
 public:
  /// The base registration.
  void SetDefaults() override;
  /// The base copy.
  void RefrectPropertiesSafe() override;
};

}  // namespace TessalySDKSlim
