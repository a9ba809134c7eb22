/*
 * Turns the game's launch, level, ad, rate-us and pause reports into calls on the analytics
 * services that are switched on. Start-up hands over the upload settings first, then starts the
 * services; Firebase and Facebook finish through callbacks that set a readiness flag. Most reports
 * then go through LogEvent, which reshapes one category, action, label, value and parameter list
 * into the form of Firebase, Google Analytics, Facebook and GameAnalytics in turn. The figures
 * come from the storage manager, with fallbacks when there is none. Scratch members (parameter
 * slots, label buffer, event lists) are reused from event to event, so their contents hold only
 * until the next report.
 */
#include "sdk/analytics/analytics_manager_base.h"

#include <charconv>
#include <cstdint>
#include <iterator>

#include <fmt/format.h>

#include "engine/platform/app_info.h"
#include "engine/platform/user_agent.h"
#include "sdk/services/analytics_delivery.h"
#include "sdk/services/analytics_flusher.h"
#include "sdk/services/appsflyer.h"
#include "sdk/services/facebook.h"
#include "sdk/services/firebase.h"
#include "sdk/services/game_analytics.h"
#include "sdk/services/json_line.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/google_analytics_v4.h"
#include "sdk/analytics/interaction_manager.h"
#include "sdk/base/constants.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/base/int32_range.h"
#include "sdk/base/managers.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/storage_manager_base.h"

namespace TessalySDKSlim {

namespace {

using engine::services::EventParameter;
using engine::services::ProgressionStatus;

// Marks an absent label or action. LogEvent compares the label with it to choose the form of
// Facebook's first entry, so callers without a label must pass this value and not an empty string.
constexpr std::string_view k_None = Constants::k_None;

// These words become event labels, screen names and parameter values, so another spelling would
// start a separate series in the reports.
const char* BoolText(bool b) {
  return b ? "True" : "False";
}

// Appends one parameter in a service's own form; a record without a value is skipped.
void AppendParameter(std::vector<EventParameter>& out, const kv& p) {
  // The string flag is tested first, then long, then double: a record with more than one flag set
  // would go out in the first form that matches.
  if (p.IsString) {
    out.push_back(EventParameter::OfText(p.key, p.valueString));
  } else if (p.IsLong) {
    out.push_back(EventParameter::OfInteger(p.key, p.valueLong));
  } else if (p.IsDouble) {
    out.push_back(EventParameter::OfReal(p.key, p.valueDouble));
  }
}

// A linear search is enough here, since the lists are short: the longest level event has seven
// parameters.
bool HasKey(const std::vector<EventParameter>& dictionary, std::string_view key) {
  for (const EventParameter& e : dictionary)
    if (e.name == key) return true;
  return false;
}

}  // namespace

// ---- properties ----

bool AnalyticsManagerBase::IsGoogleAnalyticsEnabled() const {
  // This and the next four tell whether a service is switched on, not whether it is ready.
  // Firebase and Facebook start asynchronously, so LogEvent also tests their initialized flags
  // before sending.
  return On(eAnalyticsServices::GoogleAnalytics);
}
bool AnalyticsManagerBase::IsFirebaseAnalyticsEnabled() const {
  return On(eAnalyticsServices::Firebase);
}
bool AnalyticsManagerBase::IsGameAnalyticsEnabled() const {
  return On(eAnalyticsServices::GameAnalytics);
}
bool AnalyticsManagerBase::IsFacebookAnalyticsEnabled() const {
  return On(eAnalyticsServices::Facebook);
}
bool AnalyticsManagerBase::IsTenjinAnalyticsEnabled() const {
  return On(eAnalyticsServices::Tenjin);
}

// AppsFlyer has no entry among the service switches used above: a non-empty id in the settings is
// what turns it on.
bool AnalyticsManagerBase::IsAppsFlyerEnabled() const {
  GameSettings* settings = GameSettings::Instance();
  return settings && !settings->General.AppsFlyerId.empty();
}

// Can be null, so the callers here test the result and fall back to 0, to -1 for the days since
// installation, or to k_UnSet for the date.
StorageManagerBase* AnalyticsManagerBase::StorageData() const {
  return ResolveManager(&ManagersBase::Storage);
}

// With zero-based levels, a stored 0 is reported as 1. The sum is made in 64 bits because
// 2147483647 + 1 would overflow an int; as 2147483648 it can still be clamped back to 2147483647.
int AnalyticsManagerBase::CurrentLevel() const {
  const StorageManagerBase* store = StorageData();
  // One-based for the reports, but never past the int32 bound the stored level stops at.
  return ClampToInt32(std::int64_t{store ? store->CurrentLevel() : 0} +
                      (IsCurrentLevelZeroBased ? 1 : 0));
}

// Takes the same shift and clamp as CurrentLevel, so that the two numbers can be compared within
// one report.
int AnalyticsManagerBase::HighScoreLevel() const {
  const StorageManagerBase* store = StorageData();
  return ClampToInt32(std::int64_t{store ? store->HighScoreLevel() : 0} +
                      (IsCurrentLevelZeroBased ? 1 : 0));
}

// One line of text for the log and for the launch event's action. It has room for two Facebook
// ids: missing ones are left blank, and further ones are not listed.
std::string AnalyticsManagerBase::m_GameLaunchDetails() const {
  const StorageManagerBase* store = StorageData();
  const std::vector<std::string>& ids = world().Service<engine::services::Facebook>().AppIds();
  return fmt::format(
      "GameLaunch: {} HighScoreLevel: {} TotalAttempts: {} TotalVideosWatched: {} FbIds: {} {} "
      "Installed: {} (Days: {}) Name: {} Config: {}",
      store ? store->GameLaunchCount() : 0, HighScoreLevel(), store ? store->TotalAttempts() : 0,
      store ? store->TotalVideosWatched() : 0, ids.size() > 0 ? ids[0] : std::string(),
      ids.size() > 1 ? ids[1] : std::string(),
      store ? store->DateInstalled() : std::string(StorageManagerBase::k_UnSet),
      store ? store->DateInstalledElapsedDays() : -1, world().app().productName,
      RemoteValues().ConfigVersion.Value());
}

const FirebaseRemoteConfig& AnalyticsManagerBase::RemoteValues() const {
  // The namespace qualifier is needed: a bare RemoteValues() would find this member first and call
  // itself without end.
  return TessalySDKSlim::RemoteValues();
}

// The firebase pointer also serves as the mark that the whole set is filled, so another client
// must be looked up in the same block, or it would stay null after the first call.
const AnalyticsManagerBase::ServiceClients& AnalyticsManagerBase::Clients() {
  // World services live as long as the world, which outlives this component; looking them up
  // once keeps the type lookups out of every event.
  if (!m_Clients.firebase) {
    engine::World& w = world();
    m_Clients.firebase = &w.Service<engine::services::FirebaseAnalytics>();
    m_Clients.facebook = &w.Service<engine::services::Facebook>();
    m_Clients.gameAnalytics = &w.Service<engine::services::GameAnalytics>();
  }
  return m_Clients;
}

// Worked out on first use, then kept. A separate flag records that, so even an empty id would not
// be looked up again. Uploads, AppsFlyer, Crashlytics, Facebook and the UDID property share this
// one value.
const std::string& AnalyticsManagerBase::DeviceId() {
  if (!m_HasDeviceId) {
    m_DeviceId = engine::DeviceUniqueIdentifier(world().app().persistentDataPath, &world().log());
    m_HasDeviceId = true;
  }
  return m_DeviceId;
}

// ---- start-up ----

void AnalyticsManagerBase::OnAwakeEvent() {
  Singleton<AnalyticsManager>::OnAwakeEvent();
  // Comes before the services start, so that GameAnalytics is initialized with the delivery
  // settings already in place.
  ConfigureUploads();
  InitAnalyticServices();
  InitAppsFlyer();
  // With Firebase on, the launch event waits for Firebase to be ready (InitAnalyticServices).
  if (!IsFirebaseAnalyticsEnabled()) logAppLaunchEventDelayed();
}

void AnalyticsManagerBase::OnStart() {
  Singleton<AnalyticsManager>::OnStart();
}

void AnalyticsManagerBase::ConfigureUploads() {
  GameSettings* settings = GameSettings::Instance();
  if (!settings) return;
  const AnalyticsEditor& a = settings->Analytics;
  // Without an endpoint the services only record: nothing else is created or changed.
  if (a.GoogleAnalyticsEndpoint.empty() && a.GameAnalyticsEndpoint.empty()) return;
  // One endpoint is enough to get here; the other may still be empty and is passed on as it is.
  engine::services::AnalyticsUploadSettings upload;
  upload.googleAnalyticsEndpoint = a.GoogleAnalyticsEndpoint;
  upload.googleAnalyticsMeasurementId = a.GoogleAnalyticsMeasurementId;
  upload.googleAnalyticsApiSecret = a.GoogleAnalyticsApiSecret;
  upload.googleAnalyticsValidate = a.GoogleAnalyticsValidationServer;
  upload.gameAnalyticsGzip = a.GameAnalyticsGzip;
  upload.gameAnalyticsEndpoint = a.GameAnalyticsEndpoint;
  upload.gameAnalyticsGameKey = a.GameAnalyticsGameKey;
  upload.gameAnalyticsSecretKey = a.GameAnalyticsSecretKey;
  // Zero or a negative interval keeps the default that AnalyticsUploadSettings brings along.
  if (a.UploadIntervalSeconds > 0) upload.batchIntervalSeconds = a.UploadIntervalSeconds;
  upload.clientId = DeviceId();
  const StorageManagerBase* store = StorageData();
  // The launch count serves as the session number; without storage the run counts as the first
  // session.
  upload.sessionNumber = store ? store->GameLaunchCount() : 1;
  upload.build = world().app().version;
  upload.userAgent = engine::BrowserUserAgent();
  world().Service<engine::services::AnalyticsDelivery>().Configure(upload);
  // Pausing and quitting flush the record and send what waits.
  if (!sceneObject().GetComponent<engine::services::AnalyticsFlusher>())
    sceneObject().AddComponent<engine::services::AnalyticsFlusher>();
}

void AnalyticsManagerBase::DeclareCallables(Callables& callables) {
  Singleton<AnalyticsManager>::DeclareCallables(callables);
  // Invoke finds the launch report by this name, so it must be the same constant that
  // logAppLaunchEventDelayed passes.
  callables.Add(k_LaunchCall, [this] { LogAppLaunchEvent(); });
}

void AnalyticsManagerBase::InitAnalyticServices() {
  // Google Analytics v4 reports through a scene component; a game that switched the service on
  // without one gets it here, on this object, rather than an "instance is null" line per event.
  if (IsGoogleAnalyticsEnabled() && !GoogleAnalyticsV4::instance())
    sceneObject().AddComponent<GoogleAnalyticsV4>();
  // The test keeps a service that is already running from being initialized again. LogEvent sends
  // nothing to Facebook until the callback in FacebookInit has set the manager's own flag.
  if (IsFacebookAnalyticsEnabled() &&
      !world().Service<engine::services::Facebook>().IsInitialized())
    FacebookInit([this] { OnFacebookAnalyticsInitialized(); });

  // The flag is set at once, so a second call skips the whole block. The custom dimension lists
  // are filled in before Initialize, so that the service starts with them;
  // OnFirebaseRemotConfigUpdated later sets a value for the first dimension.
  if (IsGameAnalyticsEnabled() && !m_IsGameAnalyticsInitialized) {
    m_IsGameAnalyticsInitialized = true;
    auto& gameAnalytics = world().Service<engine::services::GameAnalytics>();
    if (GameSettings* settings = GameSettings::Instance()) {
      gameAnalytics.settings().customDimensions01 =
          settings->Analytics.GameAnalyticsCustomDimensions01;
      gameAnalytics.settings().customDimensions02 =
          settings->Analytics.GameAnalyticsCustomDimensions02;
      gameAnalytics.settings().customDimensions03 =
          settings->Analytics.GameAnalyticsCustomDimensions03;
    }
    gameAnalytics.Initialize();
    OnGameAnalyticsInitialized();
  }

  if (IsFirebaseAnalyticsEnabled() && !m_IsFirebaseInitialized) {
    // Both subscriptions come before InitFirebase. If the dependency check finished within that
    // call, a later subscriber would miss the event, and with Firebase on it is this event that
    // schedules the launch report.
    OnFirebaseInitializedEvent->Subscribe(this, &AnalyticsManagerBase::logAppLaunchEventDelayed);
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Subscribe(
        this, &AnalyticsManagerBase::OnFirebaseRemotConfigUpdated);
    InitFirebase();
  }

  // OnApplicationPause makes this call again on each resume.
  InitTenjin();
}

void AnalyticsManagerBase::InitAppsFlyer() {
  GameSettings* settings = GameSettings::Instance();
  // Missing settings give an empty id too, so the return below covers both cases and the code
  // after it can use the settings pointer without another test. The initialized flag then stays
  // false, and LogAppsFlyerEvent drops its events.
  const std::string id = settings ? settings->General.AppsFlyerId : std::string();
  if (id.empty()) {
    world().log().Info("AppsFlyer: id is Empty (" + id + ")");
    return;
  }
  // The developer key is a secret: the log shows only its masked form.
  world().log().Info("AppsFlyer: Setting id to " + engine::services::MaskSecret(id) +
                     " AppleId: " + settings->General.AppStoreId +
                     " AndroidId: " + settings->General.GooglePlayId);
  auto& appsFlyer = world().Service<engine::services::AppsFlyer>();
  // The key, the app id and the user id are set before Init, so that the service starts with all
  // three.
  appsFlyer.SetDeveloperKey(id);
  appsFlyer.SetAppId(settings->General.GooglePlayId);
  appsFlyer.SetCustomerUserId(DeviceId());
  appsFlyer.Init(id, "AppsFlyerTrackerCallbacks");
  m_IsAppsFlyerInitialized = true;
}

void AnalyticsManagerBase::FacebookInit(std::function<void()> i_OnInitialized) {
  auto& facebook = world().Service<engine::services::Facebook>();
  world().log().Info(std::string("FB INIT: ") + BoolText(facebook.IsInitialized()));
  if (facebook.IsInitialized()) {
    facebook.ActivateApp();
    return;
  }
  // Init may finish after this component is gone. The callback therefore holds a Ref and gives up
  // when it yields null. Capturing the service by reference is fine, because world services live
  // as long as the world.
  engine::Ref<AnalyticsManagerBase> self(this);
  facebook.Init([self, &facebook, done = std::move(i_OnInitialized)] {
    AnalyticsManagerBase* manager = self.get();
    if (!manager) return;
    // Set before the caller's callback runs, so that events logged from inside it already reach
    // Facebook.
    manager->m_IsFacebookAnalyticsInitialized = true;
    facebook.ActivateApp();
    if (done) done();
  });
}

// Asks for the dependency check and returns; the result arrives in the callback. Until it is
// Available, LogEvent, LogScreen and SetProperty leave Firebase out.
void AnalyticsManagerBase::InitFirebase() {
  engine::Ref<AnalyticsManagerBase> self(this);
  world().Service<engine::services::FirebaseApp>().CheckAndFixDependenciesAsync(
      [self](engine::services::DependencyStatus status) {
        AnalyticsManagerBase* manager = self.get();
        if (!manager) return;
        if (status == engine::services::DependencyStatus::Available) {
          manager->world().log().Info("Firebase-Init: Available");
          // Must come before OnFirebaseInitialized: that raises an event, and a listener that logs
          // straight away would find Firebase still marked as not ready.
          manager->m_IsFirebaseInitialized = true;
          manager->OnFirebaseInitialized();
        } else {
          manager->world().log().Error(
              "Firebase-Init: Could not resolve all Firebase dependencies: " +
              std::string(engine::services::DependencyStatusName(status)));
          manager->m_IsFirebaseInitialized = false;
        }
      });
}

void AnalyticsManagerBase::OnFirebaseInitialized() {
  world().log().Info("Firebase-OnFirebaseInitialized()");
  // The crash reports get their user id before the listeners run, so a crash in one of them is
  // already tied to the device.
  world().Service<engine::services::Crashlytics>().SetUserId(DeviceId());
  OnFirebaseInitializedEvent->Raise();
}

void AnalyticsManagerBase::logAppLaunchEventDelayed() {
  // Runs LogAppLaunchEvent two seconds later, through the name registered in DeclareCallables. The
  // wait starts in OnAwakeEvent, or with Firebase on, when Firebase reports that it is ready.
  Invoke(k_LaunchCall, 2.0f);
}

// ---- the fan-out ----

void AnalyticsManagerBase::LogEvent(std::string_view i_EventCategory,
                                    std::string_view i_EventAction, std::string_view i_EventLabel,
                                    std::int64_t i_Value,
                                    std::span<const Param> i_FirebaseEventTypes) {
  engine::World& w = world();
  // The text is built only when the log is on, and in a member string that keeps its capacity, so
  // frequent events don't allocate a new one each time.
  if (w.log().enabled()) {
    m_LogText.clear();
    fmt::format_to(std::back_inserter(m_LogText),
                   "Analytics.LogEvent: {} {} {} {} FirebaseParams: {}", i_EventCategory,
                   i_EventAction, i_EventLabel, i_Value, i_FirebaseEventTypes.size());
    w.log().Info(m_LogText);
  }
  // In the editor an event ends in the log line above; none of the services below receives it.
  if (w.app().isEditor) return;

  if (IsFirebaseAnalyticsEnabled() && m_IsFirebaseInitialized) {
    auto& firebase = *Clients().firebase;
    // With parameters, Firebase gets only the category and the list, and the action and label are
    // left out. A LevelStarted event thus carries its five figures but not the "LevelId" pair.
    // Without parameters, the action and label go instead.
    if (!i_FirebaseEventTypes.empty()) {
      m_ParametersList.clear();
      for (const Param& p : i_FirebaseEventTypes) AppendParameter(m_ParametersList, p);
      firebase.LogEvent(i_EventCategory, m_ParametersList);
    } else {
      firebase.LogEvent(i_EventCategory, i_EventAction, i_EventLabel);
    }
  }

  if (IsGoogleAnalyticsEnabled()) {
    if (GoogleAnalyticsV4* ga = GoogleAnalyticsV4::instance()) {
      // Google Analytics gets the four plain fields; the parameter list is not passed to it.
      ga->LogEvent(i_EventCategory, i_EventAction, i_EventLabel, i_Value);
    } else {
      w.log().Info(name() + ":LogEvent, GoogleAnalyticsV4.instance is null");
    }
  }

  if (IsFacebookAnalyticsEnabled() && m_IsFacebookAnalyticsInitialized) {
    m_AnalyticsDictionary.clear();
    // The first entry must say something even without a label. LogRateUsEvent(true) has none and
    // gives "RateUs" = "True"; a LevelStarted event at level 3 gives "LevelId" = "3".
    if (i_EventLabel == k_None) {
      m_AnalyticsDictionary.push_back(EventParameter::OfText(i_EventCategory, i_EventAction));
    } else {
      m_AnalyticsDictionary.push_back(EventParameter::OfText(i_EventAction, i_EventLabel));
    }
    // A key already present keeps its first value.
    for (const Param& p : i_FirebaseEventTypes)
      if (!HasKey(m_AnalyticsDictionary, p.key)) AppendParameter(m_AnalyticsDictionary, p);
    Clients().facebook->LogAppEvent(i_EventCategory, std::nullopt, m_AnalyticsDictionary);
  }

  if (IsGameAnalyticsEnabled()) {
    // GameAnalytics takes one name with its parts joined by colons, such as
    // "LevelStarted:LevelId:3", and one number.
    m_DesignEventName.clear();
    float value = 0;
    // The launch event's action is the long details text, which would make a new name for nearly
    // every launch. A short name with the launch count replaces it, such as
    // "LogAppLaunchEvent:GameLaunchCount:7", and the total attempts become the value.
    if (i_EventCategory == "LogAppLaunchEvent") {
      const StorageManagerBase* store = StorageData();
      fmt::format_to(std::back_inserter(m_DesignEventName), "LogAppLaunchEvent:GameLaunchCount:{}",
                     store ? store->GameLaunchCount() : 0);
      value = static_cast<float>(store ? store->TotalAttempts() : 0);
    } else {
      m_DesignEventName.append(i_EventCategory).append(1, ':');
      m_DesignEventName.append(i_EventAction).append(1, ':').append(i_EventLabel);
      // A float holds whole numbers exactly up to 16777216; beyond that the value is rounded, so
      // 16777217 arrives as 16777216.
      value = static_cast<float>(i_Value);
    }
    Clients().gameAnalytics->NewDesignEvent(m_DesignEventName, value);
  }
}

void AnalyticsManagerBase::LogScreen(std::string_view i_ScreenName) {
  // Screens go to Firebase alone, so without it there is nothing to send, and the log line is
  // skipped as well.
  if (!IsFirebaseAnalyticsEnabled() || !m_IsFirebaseInitialized) return;
  world().Service<engine::services::FirebaseAnalytics>().SetCurrentScreen(i_ScreenName, "Custom");
  world().log().Info("Analytics.LogEvent Screen: " + std::string(i_ScreenName));
}

void AnalyticsManagerBase::LogEventCritical(std::string_view i_EventAction,
                                            std::string_view i_EventLabel, std::int64_t i_Value) {
  // Critical events go to Firebase and Google Analytics under one fixed category. The value
  // reaches only Google Analytics, since the Firebase call has no place for it.
  if (m_IsFirebaseInitialized)
    world().Service<engine::services::FirebaseAnalytics>().LogEvent("Critical", i_EventAction,
                                                                    i_EventLabel);
  if (GoogleAnalyticsV4* ga = GoogleAnalyticsV4::instance()) {
    ga->LogEvent("Critical", i_EventAction, i_EventLabel, i_Value);
  } else {
    world().log().Info(name() + ":LogEventCritical, GoogleAnalyticsV4.instance is null");
  }
}

// Firebase and Google Analytics get each new value, while Facebook keeps the first: setting
// "ConfigVersion" to 5 and then to 6 leaves 5 there. Code that goes after the Facebook part would
// be skipped by its early returns.
void AnalyticsManagerBase::SetProperty(std::string_view i_Key, std::string_view i_Value) {
  if (IsFirebaseAnalyticsEnabled() && m_IsFirebaseInitialized)
    world().Service<engine::services::FirebaseAnalytics>().SetUserProperty(i_Key, i_Value);
  // Google Analytics v4 keeps user properties too; its events carry them.
  if (IsGoogleAnalyticsEnabled())
    if (GoogleAnalyticsV4* ga = GoogleAnalyticsV4::instance()) ga->SetUserProperty(i_Key, i_Value);
  if (!IsFacebookAnalyticsEnabled() || !m_IsFacebookAnalyticsInitialized) return;
  // A key's first value stays until the application restarts.
  for (const auto& entry : m_FbPropertyDictionary)
    if (entry.first == i_Key) return;
  m_FbPropertyDictionary.emplace_back(std::string(i_Key), std::string(i_Value));
  // The list is rebuilt from the dictionary, so each update sends all the properties gathered so
  // far and not just the new one.
  m_FbPropertyEntries.clear();
  for (const auto& [key, value] : m_FbPropertyDictionary)
    m_FbPropertyEntries.push_back({key, value});
  auto& facebook = world().Service<engine::services::Facebook>();
  // The properties belong to a user, so the user id is set before they are sent.
  facebook.SetUserId(DeviceId());
  facebook.UpdateUserProperties(m_FbPropertyEntries);
}

void AnalyticsManagerBase::LogAppsFlyerEvent(std::string_view i_EventName,
                                             std::span<const TextEntry> i_EventValue) {
  // True only once InitAppsFlyer has found an id and started the service; before that, events are
  // dropped and not queued.
  if (!m_IsAppsFlyerInitialized) return;
  world().Service<engine::services::AppsFlyer>().TrackEvent(i_EventName, i_EventValue);
}

std::string AnalyticsManagerBase::GetFacebookAppIds() const {
  const std::vector<std::string>& ids = world().Service<engine::services::Facebook>().AppIds();
  // The sizes are told apart so that ids[1] is read only when it exists and a single id gets no
  // trailing space. Two ids "a" and "b" give "a b"; a third is left out.
  if (ids.empty()) return {};
  if (ids.size() == 1) return ids[0];
  return ids[0] + " " + ids[1];
}

// ---- parameter factories ----

AnalyticsManagerBase::Param AnalyticsManagerBase::kv(std::string_view i_Key, int i_Value) {
  // The explicit 64-bit type selects the overload below; passing the int on as it is would call
  // this one again.
  return kv(i_Key, std::int64_t{i_Value});
}
AnalyticsManagerBase::Param AnalyticsManagerBase::kv(std::string_view i_Key, std::int64_t i_Value) {
  // The record is shared by the factories so that its strings can reuse their memory. It is
  // returned by value, which lets several kv calls fill one array without overwriting each other.
  m_DummyKV.key.assign(i_Key);
  m_DummyKV.SetValueLong(i_Value);
  return m_DummyKV;
}
AnalyticsManagerBase::Param AnalyticsManagerBase::kv(std::string_view i_Key,
                                                     std::string_view i_Value) {
  m_DummyKV.key.assign(i_Key);
  m_DummyKV.SetValueString(i_Value);
  return m_DummyKV;
}
AnalyticsManagerBase::Param AnalyticsManagerBase::kv(std::string_view i_Key, float i_Value) {
  // Widening keeps the float's own rounding: 0.1f is reported as about 0.1000000015.
  return kv(i_Key, static_cast<double>(i_Value));
}
AnalyticsManagerBase::Param AnalyticsManagerBase::kv(std::string_view i_Key, double i_Value) {
  m_DummyKV.key.assign(i_Key);
  m_DummyKV.SetValueDouble(i_Value);
  return m_DummyKV;
}
AnalyticsManagerBase::Param AnalyticsManagerBase::kv(std::string_view i_Key, bool i_Value) {
  // The explicit string_view matters: a bare const char* converts to bool more readily than to
  // string_view, and could lead back to this overload.
  return kv(i_Key, std::string_view(BoolText(i_Value)));
}

// ---- remote values, pause and resume ----

void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_UpdateResult*/) {
  // Read here and not taken from the event, whose argument is ignored: the version in force is
  // reported whatever the update's result was.
  const std::string version = RemoteValues().ConfigVersion.Value();
  SetProperty("ConfigVersion", version);
  if (IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized) {
    auto& gameAnalytics = world().Service<engine::services::GameAnalytics>();
    // The same text serves as the dimension's value and as a design event: version 12 gives
    // "ConfigVersion_12". The dimension is set first, so that the event is sent with it in place.
    gameAnalytics.SetCustomDimension01("ConfigVersion_" + version);
    gameAnalytics.NewDesignEvent("ConfigVersion_" + version);
  }
  if (IsFacebookAnalyticsEnabled() && m_IsFacebookAnalyticsInitialized) {
    // This is the list LogEvent also uses, so what the last event left in it must be cleared
    // first. The call goes straight to Facebook because GameAnalytics has just had its own form.
    m_AnalyticsDictionary.clear();
    m_AnalyticsDictionary.push_back(EventParameter::OfText("Version", version));
    world().Service<engine::services::Facebook>().LogAppEvent("ConfigVersion", std::nullopt,
                                                              m_AnalyticsDictionary);
  }
}

void AnalyticsManagerBase::OnApplicationPause(bool i_Paused) {
  // Going to the background gives the screen "OnApplicationPause_True", coming back
  // "OnApplicationPause_False"; both directions are also logged as events.
  LogScreen(std::string("OnApplicationPause_") + BoolText(i_Paused));
  LogEvent("OnApplicationPause", BoolText(i_Paused), k_None, 0, {});
  // The rest is for the return to the game: Facebook counts activations, so it is told again, but
  // only if its start-up has finished.
  if (i_Paused) return;
  auto& facebook = world().Service<engine::services::Facebook>();
  if (facebook.IsInitialized()) facebook.ActivateApp();
  InitTenjin();
}

// ---- launch and level events ----

void AnalyticsManagerBase::LogAppLaunchEvent() {
  const std::string details = m_GameLaunchDetails();
  world().log().Info(name() + ": LogAppLaunchEvent, " + details);
  const StorageManagerBase* store = StorageData();
  const int launches = store ? store->GameLaunchCount() : 0;
  // Kept as a string of its own because it is used twice: as a launch parameter and, whatever the
  // switches below say, as a user property.
  const std::string installed =
      store ? store->DateInstalled() : std::string(StorageManagerBase::k_UnSet);
  if (SendGameLaunchEvent) {
    const std::string facebookIds = GetFacebookAppIds();
    const std::array<Param, 6> params = {
        kv("GameLaunchCount", launches),
        kv("HighScoreLevel", store ? store->HighScoreLevel() : 0),
        kv("TotalAttempts", store ? store->TotalAttempts() : 0),
        kv("TotalVideosWatched", store ? store->TotalVideosWatched() : 0),
        kv("DateInstalled", std::string_view(installed)),
        kv("FacebookAppIds", std::string_view(facebookIds)),
    };
    LogEvent("LogAppLaunchEvent", details, k_None, 0, params);
    // Nested on purpose: AppsFlyer gets its launch event only when the general launch event is on
    // as well.
    if (SendGameLaunchEventAppsFlyer) {
      const std::string count = std::to_string(launches);
      LogAppsFlyerEvent("app_launch", {{"GameLaunchCount", count}});
    }
  }
  SetProperty("UDID", DeviceId());
  SetProperty("DateInstalled", installed);
}

void AnalyticsManagerBase::SetLevelParam(std::size_t i, std::string_view i_Key,
                                         std::int64_t i_Value) {
  // Overwrites one slot of the shared array in place, so no list is built per event. The index is
  // not checked and must lie within the array; the highest used here is 6, in LevelFailed.
  m_LevelParams[i].key.assign(i_Key);
  m_LevelParams[i].SetValueLong(i_Value);
}

// Writes the digits into a member buffer and returns a view of it, which the next call overwrites.
// There is no terminating zero, so the length must come from the view: level 12 gives "12" with
// size 2. A failed conversion gives an empty label.
std::string_view AnalyticsManagerBase::LevelLabel() {
  auto [end, error] =
      std::to_chars(m_LevelLabel.data(), m_LevelLabel.data() + m_LevelLabel.size(), CurrentLevel());
  m_LevelLabelSize = error == std::errc() ? static_cast<std::size_t>(end - m_LevelLabel.data()) : 0;
  return {m_LevelLabel.data(), m_LevelLabelSize};
}

void AnalyticsManagerBase::LogLevelEvent(std::string_view i_Category, std::size_t i_Count) {
  // i_Count must equal the number of slots the caller has just filled. After LevelFailed has
  // filled seven, LevelStarted passes 5, and the old values in slots 5 and 6 stay out of its
  // event.
  LogEvent(i_Category, "LevelId", LevelLabel(), 0,
           std::span<const Param>(m_LevelParams.data(), i_Count));
}

// Fills slots 0 to 3, which the start, complete and fail events share, and returns the store so
// that the caller can add its own figures from slot 4 on.
const StorageManagerBase* AnalyticsManagerBase::SetProgressParams() {
  const StorageManagerBase* store = StorageData();
  SetLevelParam(0, "CurrentScore", store ? store->CurrentScore() : 0);
  SetLevelParam(1, "HighScore", store ? store->HighScore() : 0);
  SetLevelParam(2, "CurrentLevel", CurrentLevel());
  SetLevelParam(3, "HighScoreLevel", HighScoreLevel());
  return store;
}

void AnalyticsManagerBase::LevelLoaded() {
  // Loading a level sends no event; it is only a moment at which the rate-us popup may appear.
  TryShowRateUs(CurrentLevel(), ePopupMode::LevelLoad);
}

void AnalyticsManagerBase::LevelStarted() {
  const StorageManagerBase* store = SetProgressParams();
  SetLevelParam(4, "CurrentLevelAttempts", store ? store->CurrentLevelAttempts() : 0);
  LogLevelEvent("LevelStarted", 5);
  // A progression event is a kind of its own in GameAnalytics, sent besides the design event that
  // LogEvent makes from the same report.
  world().Service<engine::services::GameAnalytics>().NewProgressionEvent(ProgressionStatus::Start,
                                                                         LevelLabel());
}

void AnalyticsManagerBase::LevelCompleted() {
  const StorageManagerBase* store = SetProgressParams();
  SetLevelParam(4, "CurrentLevelAttempts", store ? store->CurrentLevelAttempts() : 0);
  LogLevelEvent("LevelCompleted", 5);
  world().Service<engine::services::GameAnalytics>().NewProgressionEvent(
      ProgressionStatus::Complete, LevelLabel());
  // The reports above go out before an ad or popup can take over the screen. The argument tells a
  // completed level from a failed one, for which LevelFailed passes false.
  TryShowInterstitial(true);
  TryShowRateUs(CurrentLevel(), ePopupMode::LevelComplete);
}

void AnalyticsManagerBase::LevelFailed() {
  const StorageManagerBase* store = SetProgressParams();
  // From slot 4 on the order is this event's own: the level's attempts sit in slot 6 here, not in
  // slot 4 as in LevelStarted. Services see the keys, not the positions, so only gaps and the
  // count matter.
  SetLevelParam(4, "GameOverSessionAttempts", store ? store->GameOverSessionAttempts() : 0);
  SetLevelParam(5, "TotalAttempts", store ? store->TotalAttempts() : 0);
  SetLevelParam(6, "CurrentLevelAttempts", store ? store->CurrentLevelAttempts() : 0);
  LogLevelEvent("LevelFailed", 7);
  world().Service<engine::services::GameAnalytics>().NewProgressionEvent(ProgressionStatus::Fail,
                                                                         LevelLabel());
  TryShowInterstitial(false);
}

void AnalyticsManagerBase::LevelContinued() {
  const StorageManagerBase* store = StorageData();
  const FirebaseIntValue& limit = RemoteValues().MaxContinueAmount;
  const GameManagerV1::GameManagerBase* game = FindManager(&ManagersBase::GameManager);
  SetLevelParam(0, "CurrentScore", store ? store->CurrentScore() : 0);
  SetLevelParam(1, "HighScore", store ? store->HighScore() : 0);
  SetLevelParam(2, "CurrentLevel", CurrentLevel());
  SetLevelParam(3, "HighScoreLevel", HighScoreLevel());
  // The key comes from the remote setting itself, so the report shows the limit under the name it
  // is configured by, next to the number of continues used.
  SetLevelParam(4, limit.Key, limit.Value());
  SetLevelParam(5, "CurrContinueAmount", game ? game->CurrContinueAmount : 0);
  LogLevelEvent("LevelContinued", 6);
}

void AnalyticsManagerBase::LogLevelProgress(std::span<const Param> i_Params) {
  // The caller's parameters are passed on as they are; only the level's label is added, so the
  // shared slots are not touched.
  LogEvent("LogLevelProgress", "LevelId", LevelLabel(), 0, i_Params);
}

void AnalyticsManagerBase::LogOpenFromNotification(std::string_view i_Name) {
  LogEvent("LogOpenFromNotification", i_Name, k_None, 0, {});
}

void AnalyticsManagerBase::LogRateUsEvent(std::string_view i_IsRateUs) {
  LogEvent("RateUs", i_IsRateUs, k_None, 0, {});
}

void AnalyticsManagerBase::LogRateUsEvent(bool i_IsRateUs) {
  // Gives the same event as the text overload called with "True" or "False".
  LogEvent("RateUs", BoolText(i_IsRateUs), k_None, 0, {});
}

void AnalyticsManagerBase::LogOpenUrlEvent() {
  LogEvent("OpenUrlAppPage", k_None, k_None, 0, {});
}

void AnalyticsManagerBase::LogBannerShownSuccess(std::string_view i_PlacementName) {
  const std::array<Param, 3> params = {kv("Type", "banner"), kv("Place", i_PlacementName),
                                       kv("Success", "true")};
  // Firebase receives the three parameters, while Facebook's list starts with "banner" = "true"
  // and then takes the same three. AppsFlyer gets two events below: one for banners alone, and
  // "ad_show", which rewarded videos share and which is told apart by its Type.
  LogEvent("ad_show", "banner", "true", 0, params);
  LogAppsFlyerEvent("ad_banner", {{"Network", "ironSource"}, {"Place", i_PlacementName}});
  LogAppsFlyerEvent("ad_show", {{"Network", "ironSource"},
                                {"Type", "banner"},
                                {"Place", i_PlacementName},
                                {"Success", "true"}});
}

void AnalyticsManagerBase::LogRewardVideoShownSuccess(std::string_view i_PlacementName) {
  const std::array<Param, 3> params = {kv("Type", "reward"), kv("Place", i_PlacementName),
                                       kv("Success", "True")};
  // The action says "rewardVideo" but the Type parameter says "reward", so a query must use the
  // name that fits the service it reads.
  LogEvent("ad_show", "rewardVideo", "True", 0, params);
  LogAppsFlyerEvent("ad_reward", {{"Network", "ironSource"}, {"Place", i_PlacementName}});
  LogAppsFlyerEvent("ad_show", {{"Network", "ironSource"},
                                {"Type", "reward"},
                                {"Place", i_PlacementName},
                                {"Success", "true"}});
}

// The mode tells the popup which moment it is asked at, a level's load or its completion, and the
// level is the number CurrentLevel reports. Without an interaction manager or a popup nothing
// happens.
void AnalyticsManagerBase::TryShowRateUs(int i_Level, ePopupMode i_Mode) {
  // The rate-us popup hangs off the registry's interaction manager.
  if (InteractionManager* interaction = FindManager(&ManagersBase::InteractionManager))
    if (RateUsPrompt* popup = interaction->RateUsPopup.get())
      popup->TryShowRateUsOnSpecificLevel(i_Level, i_Mode);
}

namespace {
// The registry's Reset fills its Analytics reference through this module, which knows the type.
[[maybe_unused]] const bool k_FillsRegistrySlot = ManagersBase::AddSlotFiller(
    [](ManagersBase& registry) { registry.FillFromSubtree(registry.Analytics); });

}  // namespace

}  // namespace TessalySDKSlim
