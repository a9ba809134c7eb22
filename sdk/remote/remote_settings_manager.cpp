/*
 * Takes the typed remote values from service start-up to one announcement. The services-ready
 * notification registers the defaults, points the service at its document, starts the fetch and
 * schedules a time-out; fetch and time-out meet in one completion method, where a flag lets the
 * first through and stops the second. The free functions give callers the values with or without a
 * manager in the world.
 */
#include "sdk/remote/remote_settings_manager.h"

#include "engine/platform/assets.h"
#include "engine/platform/prefs.h"
#include "sdk/services/remote_config.h"
#include "sdk/base/game_settings.h"
#include "sdk/base/managers.h"

namespace TessalySDKSlim {

namespace {

// GameSettings' RemoteSettings.RemoteConfigUrl, read from the asset as it is loaded (the
// --config overrides included), so the address needs no field of its own in the settings type.
std::string SettingsRemoteConfigUrl(engine::World& world) {
  std::vector<nlohmann::json> found = world.assets().LoadAll(GameSettings::k_AssetType);
  // Only the first asset counts. A missing group or address quietly gives an empty text; an
  // address that is not a text is logged.
  if (found.empty()) return {};
  const nlohmann::json& asset = found.front();
  auto group = asset.find("RemoteSettings");
  if (group == asset.end() || !group->is_object()) return {};
  auto url = group->find("RemoteConfigUrl");
  if (url == group->end()) return {};
  if (!url->is_string()) {
    world.log().Error(
        "GameSettings: field 'RemoteSettings.RemoteConfigUrl' must be a text; using the "
        "document shipped with the game");
    return {};
  }
  return url->get<std::string>();
}

}  // namespace

const FirebaseRemoteConfig& RemoteValues() {
  if (RemoteSettingsManager* remote = FindManager(&ManagersBase::RemoteSettings))
    return remote->FirebaseRemoteConfig;
  // Without the manager the values still live in the store under their keys.
  static const FirebaseRemoteConfig k_Defaults;
  return k_Defaults;
}

bool IsRateUsEnabled(const RateUsEditor& /*i_RateUs*/) {
  RemoteSettingsManager* remote = ResolveManager(&ManagersBase::RemoteSettings);
  return remote && remote->FirebaseRemoteConfig.IsRateUsEnabled.Value();
}

void RemoteSettingsManager::OnAwakeEvent() {
  Singleton<RemoteSettingsManager>::OnAwakeEvent();
  FirebaseRemoteConfig.OnManagerCreated();
}

void RemoteSettingsManager::OnEnable() {
  FirebaseInitializedEvent->Subscribe(this, &RemoteSettingsManager::OnFirebaseInitialized);
  world().log().Info("Firebase-Init: OnEnable");
}

void RemoteSettingsManager::OnDisable() {
  Singleton<RemoteSettingsManager>::OnDisable();
  FirebaseInitializedEvent->Unsubscribe(this, &RemoteSettingsManager::OnFirebaseInitialized);
}

void RemoteSettingsManager::DeclareCallables(Callables& callables) {
  Singleton<RemoteSettingsManager>::DeclareCallables(callables);
  // Invoke and CancelInvoke find the time-out by this name, so all three must use k_TimeoutCall.
  callables.Add(k_TimeoutCall, [this] { onFirebaseRemotConfigUpdatedCompletionDelayed(); });
}

void RemoteSettingsManager::OnFirebaseInitialized() {
  world().log().Info("Firebase-Init: OnFirebaseInitialized");
  // Must precede the fetch: a flush made here erases stored remote values, and run later it could
  // erase the ones just fetched.
  FirebaseRemoteConfig.SetDefaults();
  if (!(world().app().isEditor && IgnoreRemoteConfigInEditor)) {
    auto& service = world().Service<engine::services::RemoteConfig>();
    engine::services::RemoteConfigSettings settings = service.settings();
    settings.url = RemoteConfigUrl();
    service.Configure(settings);
    // The completion may arrive after the manager is gone; the reference then yields null and
    // nothing is announced.
    engine::Ref<RemoteSettingsManager> self(this);
    FirebaseRemoteConfig.Fetch([self](bool i_IsUpdated) {
      if (RemoteSettingsManager* manager = self.get())
        manager->onFirebaseRemotConfigUpdatedCompletion(i_IsUpdated);
    });
  }
  // Also scheduled when the fetch is skipped, so listeners still hear false. If the completion
  // already ran inside Fetch, this call fires later and stops at the flag.
  Invoke(k_TimeoutCall, FirebaseRemoteConfigTimeout);
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated) {
  if (m_IsFirebaseRemoteCalled) return;
  // Set before raising, so a handler that calls back in here returns at once and
  // IsFirebaseRemoteCalled already reads true.
  m_IsFirebaseRemoteCalled = true;
  CancelInvoke(k_TimeoutCall);
  OnFirebaseRemotConfigUpdated->Raise(i_IsUpdated);
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletionDelayed() {
  onFirebaseRemotConfigUpdatedCompletion(false);
}

void RemoteSettingsManager::SetProductionMode() {
  FirebaseRemoteConfig.FetchTimeSpanHours = 6;
}

void RemoteSettingsManager::SetTestMode() {
  FirebaseRemoteConfig.FetchTimeSpanHours = 0;
}

void RemoteSettingsManager::ClearPreferences() {
  // Not limited to remote values: the stored flush version goes too.
  world().prefs().DeleteAll();
}

void RemoteSettingsManager::SetRemoteConfigUrl(std::string i_Url) {
  if (i_Url.empty()) {
    // An override holding an empty text would still win in RemoteConfigUrl, so it is cleared
    // instead.
    s_UrlOverride->reset();
  } else {
    *s_UrlOverride = std::move(i_Url);
  }
}

std::string RemoteSettingsManager::RemoteConfigUrl() {
  if (const std::optional<std::string>& url = *s_UrlOverride) return *url;
  engine::World* world = engine::World::Current();
  return world ? SettingsRemoteConfigUrl(*world) : std::string();
}

namespace {
// The registry's Reset fills its RemoteSettings reference through this module, which knows the
// type.
[[maybe_unused]] const bool k_FillsRegistrySlot = ManagersBase::AddSlotFiller(
    [](ManagersBase& registry) { registry.FillFromSubtree(registry.RemoteSettings); });

}  // namespace

}  // namespace TessalySDKSlim
