#pragma once
// The single gateway to the analytics and attribution services. At start-up it initialises
// every service its switches allow and schedules the launch event (2 s after Firebase is ready,
// or 2 s after start-up when the Firebase bit is clear). Afterwards every part of the system
// reports through LogEvent, which fans the event out to each switched-on, ready service in that
// service's own form; events for a service that is off or not ready are dropped, not queued.
//
// The fan-out reuses its parameter list, its dictionary and its text buffers, so reporting an
// event allocates nothing once they have grown (with the log output off: a log line is a new
// text each time).
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "sdk/services/event_parameter.h"
#include "sdk/analytics/kv.h"
#include "sdk/base/game_settings.h"
#include "sdk/base/singleton.h"
#include "sdk/remote/remote_settings_manager.h"

namespace engine::services {
class FirebaseAnalytics;
class Facebook;
class GameAnalytics;
}  // namespace engine::services

namespace TessalySDKSlim {

class AnalyticsManager;
class StorageManagerBase;
class FirebaseRemoteConfig;

class AnalyticsManagerBase : public Singleton<AnalyticsManager> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.AnalyticsManager";
  /// The delayed call of the launch event.
  static constexpr const char* k_LaunchCall = "LogAppLaunchEvent";
  /// The parameter record (the factories named kv below hide the type's own name in here).
  using Param = TessalySDKSlim::kv;
  using TextEntry = engine::services::TextEntry;

  /// Send the launch event to the analytics services.
  bool SendGameLaunchEvent = true;
  /// Also send it to AppsFlyer (only when SendGameLaunchEvent).
  bool SendGameLaunchEventAppsFlyer = true;
  /// The service switches, read at every call.
  eAnalyticsServices AnalyticsServices = eAnalyticsServices::ALL;
  /// Raised on the main thread once Firebase reports its dependencies available.
  static inline engine::WorldLocal<AnalyticsNotification>& OnFirebaseInitializedEvent =
      FirebaseInitializedEvent;
  /// Report stored (0-based) levels plus 1.
  bool IsCurrentLevelZeroBased = true;

  // ---- properties ----
  bool IsGoogleAnalyticsEnabled() const;
  bool IsFirebaseAnalyticsEnabled() const;
  bool IsGameAnalyticsEnabled() const;
  bool IsFacebookAnalyticsEnabled() const;
  bool IsTenjinAnalyticsEnabled() const;
  /// GameSettings' General.AppsFlyerId is not empty.
  bool IsAppsFlyerEnabled() const;
  /// The registry's player state store.
  StorageManagerBase* StorageData() const;
  /// The store's current level, plus 1 when IsCurrentLevelZeroBased.
  int CurrentLevel() const;
  /// The store's HighScoreLevel, plus 1 when IsCurrentLevelZeroBased.
  int HighScoreLevel() const;
  /// "GameLaunch: .. HighScoreLevel: .. TotalAttempts: .. TotalVideosWatched: .. FbIds: .. ..
  /// Installed: .. (Days: ..) Name: .. Config: ..".
  std::string m_GameLaunchDetails() const;

  // ---- start-up ----
  /// The base hook, InitAnalyticServices, InitAppsFlyer, and the launch event's schedule when
  /// the Firebase bit is clear.
  void OnAwakeEvent() override;
  /// The base handler.
  void OnStart() override;
  /// Developer key, app id and customer id to AppsFlyer, then its initialisation; nothing
  /// (one log line) without an AppsFlyer id.
  virtual void InitAppsFlyer();
  /// Facebook, GameAnalytics and Firebase as their bits allow, then InitTenjin.
  virtual void InitAnalyticServices();
  /// Hook for games that use Tenjin; also run on every resume.
  virtual void InitTenjin() {}
  /// Tags the services with the remote configuration version (the flag is not consulted).
  virtual void OnFirebaseRemotConfigUpdated(bool i_UpdateResult);
  /// Hook: GameAnalytics was initialised.
  virtual void OnGameAnalyticsInitialized() {}
  /// Hook: this manager's Facebook initialisation completed.
  virtual void OnFacebookAnalyticsInitialized() {}
  /// Initialises Facebook unless its library is already initialised (then only reports app
  /// activation); on completion marks it ready, reports activation and calls `i_OnInitialized`.
  void FacebookInit(std::function<void()> i_OnInitialized);
  /// Starts Firebase's dependency check; when available, OnFirebaseInitializedEvent is raised.
  void InitFirebase();

  // ---- events ----
  /// The launch event with its details, the AppsFlyer "app_launch" event, and the "UDID" and
  /// "DateInstalled" user properties.
  virtual void LogAppLaunchEvent();
  /// Reports nothing; asks the rate-us popup (LevelLoad mode).
  virtual void LevelLoaded();
  /// "LevelStarted" with five parameters; GameAnalytics progression start.
  virtual void LevelStarted();
  /// "LevelCompleted" with five parameters; progression complete; TryShowInterstitial(true);
  /// asks the rate-us popup (LevelComplete mode).
  virtual void LevelCompleted();
  /// "LevelFailed" with seven parameters; progression fail; TryShowInterstitial(false).
  virtual void LevelFailed();
  /// Hook at the end of LevelCompleted (true) and LevelFailed (false).
  virtual void TryShowInterstitial(bool /*i_IsLevelCompleted*/) {}
  /// "LevelContinued" with six parameters, the continue limit and count among them.
  virtual void LevelContinued();
  /// "RateUs" with action "True" or "False".
  virtual void LogRateUsEvent(bool i_IsRateUs);
  /// "RateUs" with the answer ("Later", "No", "Yes") as the action.
  virtual void LogRateUsEvent(std::string_view i_IsRateUs);
  void LogRateUsEvent(const char* i_IsRateUs) { LogRateUsEvent(std::string_view(i_IsRateUs)); }
  /// "OpenUrlAppPage".
  virtual void LogOpenUrlEvent();
  /// Reports one event to every switched-on, ready service. "None" stands for an absent action
  /// or label; `i_FirebaseEventTypes` may be empty.
  virtual void LogEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                        std::string_view i_EventLabel, std::int64_t i_Value,
                        std::span<const Param> i_FirebaseEventTypes);
  /// "ad_show" / "banner" and the AppsFlyer "ad_banner" and "ad_show" events.
  virtual void LogBannerShownSuccess(std::string_view i_PlacementName);
  /// "ad_show" / "rewardVideo" and the AppsFlyer "ad_reward" and "ad_show" events.
  virtual void LogRewardVideoShownSuccess(std::string_view i_PlacementName);
  /// "LogLevelProgress" for the current level with the caller's parameters.
  void LogLevelProgress(std::span<const Param> i_Params);
  /// "LogOpenFromNotification" with the notification's name as the action.
  void LogOpenFromNotification(std::string_view i_Name);

  /// A screen view (Firebase only).
  void LogScreen(std::string_view i_ScreenName);
  /// A "Critical" event to Firebase and Google Analytics v4 only.
  void LogEventCritical(std::string_view i_EventAction, std::string_view i_EventLabel,
                        std::int64_t i_Value);
  /// A user property: Firebase and Google Analytics v4 every time; Facebook only the first
  /// value of each key.
  void SetProperty(std::string_view i_Key, std::string_view i_Value);
  /// An AppsFlyer in-app event, when AppsFlyer was initialised.
  void LogAppsFlyerEvent(std::string_view i_EventName, std::span<const TextEntry> i_EventValue);
  void LogAppsFlyerEvent(std::string_view i_EventName,
                         std::initializer_list<TextEntry> i_EventValue) {
    LogAppsFlyerEvent(i_EventName,
                      std::span<const TextEntry>(i_EventValue.begin(), i_EventValue.size()));
  }
  /// The Facebook app ids: "" for none, the id for one, the first two joined by a space.
  std::string GetFacebookAppIds() const;

  // ---- parameter factories (each goes through the scratch record m_DummyKV) ----
  Param kv(std::string_view i_Key, int i_Value);
  Param kv(std::string_view i_Key, std::int64_t i_Value);
  Param kv(std::string_view i_Key, std::string_view i_Value);
  Param kv(std::string_view i_Key, const char* i_Value) {
    return kv(i_Key, std::string_view(i_Value));
  }
  Param kv(std::string_view i_Key, float i_Value);
  Param kv(std::string_view i_Key, double i_Value);
  /// Text "True" or "False".
  Param kv(std::string_view i_Key, bool i_Value);

  /// Pausing and resuming: the screen and event "OnApplicationPause"; on resume Facebook
  /// activation (when its library is initialised) and InitTenjin.
  void OnApplicationPause(bool i_Paused) override;

 protected:
  void DeclareCallables(Callables& callables) override;
  /// Hands GameSettings' analytics endpoints and keys to the upload of the services that have
  /// a server API; nothing at all when no endpoint is set.
  void ConfigureUploads();
  /// Schedules LogAppLaunchEvent 2 s from now.
  void logAppLaunchEventDelayed();
  /// Firebase is ready: crash reporter user id, then OnFirebaseInitializedEvent.
  void OnFirebaseInitialized();
  /// The device's unique identifier (read once).
  const std::string& DeviceId();

  bool m_IsGameAnalyticsInitialized = false;
  bool m_IsFirebaseInitialized = false;
  bool m_IsFacebookAnalyticsInitialized = false;
  bool m_IsAppsFlyerInitialized = false;
  /// Reused for every Firebase event.
  std::vector<engine::services::EventParameter> m_ParametersList;
  /// Reused for every Facebook app event (keys kept unique).
  std::vector<engine::services::EventParameter> m_AnalyticsDictionary;
  /// Facebook user properties sent so far, in the order they came.
  std::vector<std::pair<std::string, std::string>> m_FbPropertyDictionary;
  /// Scratch record of the parameter factories.
  Param m_DummyKV;

 private:
  /// The rate-us popup's check for a reported level.
  void TryShowRateUs(int i_Level, ePopupMode i_Mode);
  /// The typed remote values of the remote settings manager (its defaults without one).
  const FirebaseRemoteConfig& RemoteValues() const;
  /// Fills the reused level record `i` with an integer parameter.
  void SetLevelParam(std::size_t i, std::string_view i_Key, std::int64_t i_Value);
  /// The first four parameters every level event carries (score, high score, level, highest
  /// level); returns the store the rest are read from (none: zeros).
  const StorageManagerBase* SetProgressParams();
  /// The reported current level as decimal text, in a reused buffer.
  std::string_view LevelLabel();
  void LogLevelEvent(std::string_view i_Category, std::size_t i_Count);
  bool On(eAnalyticsServices i_Service) const { return HasFlag(AnalyticsServices, i_Service); }
  /// The clients every event reaches, looked up once.
  struct ServiceClients {
    engine::services::FirebaseAnalytics* firebase = nullptr;
    engine::services::Facebook* facebook = nullptr;
    engine::services::GameAnalytics* gameAnalytics = nullptr;
  };
  const ServiceClients& Clients();
  ServiceClients m_Clients;

  std::array<Param, 7> m_LevelParams;
  std::array<char, 16> m_LevelLabel{};
  std::size_t m_LevelLabelSize = 0;
  std::string m_LogText;
  std::string m_DesignEventName;
  std::vector<TextEntry> m_FbPropertyEntries;
  std::string m_DeviceId;
  bool m_HasDeviceId = false;
};

}  // namespace TessalySDKSlim
