#pragma once
// The manager that drives the typed remote values: once the analytics manager reports the
// Firebase services ready, it registers the local defaults, starts one fetch and announces the
// outcome exactly once through OnFirebaseRemotConfigUpdated: true after a successful fetch,
// false after a failed, throttled or pending one, or false when FirebaseRemoteConfigTimeout
// seconds pass first. A fetch that ends after the time-out still updates the stored values,
// without a second announcement.
//
// Where the remote document comes from: the address set with SetRemoteConfigUrl (the
// `--remote-config URL` option), else GameSettings' RemoteSettings.RemoteConfigUrl, else the
// document shipped with the game.
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "sdk/base/game_settings.h"
#include "sdk/base/singleton.h"
#include "sdk/remote/firebase_remote_config.h"

namespace TessalySDKSlim {

/// The updated announcement's handler list; it starts with one handler that does nothing, so
/// raising it never finds it empty.
class FirebaseRemotConfigUpdatedEventList : public engine::Event<bool> {
 public:
  FirebaseRemotConfigUpdatedEventList() { Subscribe(&Nothing); }

 private:
  static void Nothing(bool) {}
};

/// A notification without arguments that starts with one do-nothing handler.
class AnalyticsNotification : public engine::Event<> {
 public:
  AnalyticsNotification() { Subscribe(&Nothing); }

 private:
  static void Nothing() {}
};

/// Raised on the main thread once Firebase reports its dependencies available. The analytics
/// manager, which starts the check, raises it (as AnalyticsManager::OnFirebaseInitializedEvent);
/// the remote settings manager waits for it before it fetches. It lives here, below analytics.
inline engine::WorldLocal<AnalyticsNotification> FirebaseInitializedEvent;

class RemoteSettingsManager : public Singleton<RemoteSettingsManager> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.RemoteSettingsManager";
  /// The delayed call that ends the wait for the fetch.
  static constexpr const char* k_TimeoutCall = "onFirebaseRemotConfigUpdatedCompletionDelayed";

  /// Raised once per manager lifetime when the remote values arrived (or their wait timed out).
  static inline engine::WorldLocal<FirebaseRemotConfigUpdatedEventList>
      OnFirebaseRemotConfigUpdated;

  /// Seconds (scaled time) to wait for the fetch before announcing that nothing was updated.
  float FirebaseRemoteConfigTimeout = 3.0f;
  /// Skip the fetch when running in the editor.
  bool IgnoreRemoteConfigInEditor = false;
  /// The typed values.
  TessalySDKSlim::FirebaseRemoteConfig FirebaseRemoteConfig;

  /// The base hook, then FirebaseRemoteConfig.OnManagerCreated().
  void OnAwakeEvent() override;
  /// Listens for the analytics manager's services-ready notification.
  void OnEnable() override;
  /// The base handler, then stops listening.
  void OnDisable() override;

  /// Registers the defaults, fetches (unless in the editor with IgnoreRemoteConfigInEditor)
  /// and schedules the time-out.
  void OnFirebaseInitialized();
  /// Announces `i_IsUpdated` unless an announcement was made already; cancels the time-out.
  void onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated);
  /// The time-out: announces false (unless already announced).
  void onFirebaseRemotConfigUpdatedCompletionDelayed();

  /// FetchTimeSpanHours 6, the production value.
  void SetProductionMode();
  /// FetchTimeSpanHours 0.
  void SetTestMode();
  /// Deletes every key of the preference store.
  void ClearPreferences();

  /// True once the announcement has been made.
  bool IsFirebaseRemoteCalled() const { return m_IsFirebaseRemoteCalled; }

  /// Overrides this world's remote document address (http://, https:// or file://); an empty
  /// text removes the override. Applies to fetches started afterwards.
  static void SetRemoteConfigUrl(std::string i_Url);
  /// The address the next fetch uses; empty: the document shipped with the game.
  static std::string RemoteConfigUrl();

 protected:
  void DeclareCallables(Callables& callables) override;

 private:
  bool m_IsFirebaseRemoteCalled = false;

  static inline engine::WorldLocal<std::optional<std::string>> s_UrlOverride;
};

/// The remote settings manager's typed values (found, never created); without one, values with
/// the same keys and local defaults (the values themselves live in the preference store either
/// way).
const FirebaseRemoteConfig& RemoteValues();

/// The rate-us group's remote switch, read at every call: the remote settings manager's
/// IsRateUsEnabled value (found or created); false without one.
bool IsRateUsEnabled(const RateUsEditor& i_RateUs);

}  // namespace TessalySDKSlim
