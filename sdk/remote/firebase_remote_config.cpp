/*
 * Registers local defaults with the remote config service, fetches newer values and writes them
 * into the config's own values and the preference store. SetDefaults() comes first and may erase
 * what earlier launches stored; Fetch() then hands its result to OnFetchEnded(), which activates
 * the data and calls RefrectPropertiesSafe(). That step updates the SDK values and ends with
 * CopyGameValues(), which stores the document's remaining keys for the game. The list of those
 * keys is kept in the store itself, so a later launch knows which entries it may overwrite or
 * erase.
 */
#include "sdk/remote/firebase_remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "sdk/services/remote_config.h"
#include "sdk/base/exception_log.h"

namespace TessalySDKSlim {

namespace {

using engine::services::ConfigValue;
using engine::services::FetchFailureReason;
using engine::services::FetchResult;
using engine::services::LastFetchStatus;
using engine::services::RemoteConfig;

constexpr const char* k_ClassName = "FirebaseRemoteConfigBase";
constexpr const char* k_FlushKey = "FlushDeviceConfig";
// The keys a copy stored for the game (the document's keys beyond the SDK's values), one per
// line: a flush erases them with the SDK's, and a later copy may overwrite them.
constexpr const char* k_GameKeysKey = "RemoteConfigGameKeys";
// Keys of the player state store and of this class: a document may never write them.
constexpr std::string_view k_ReservedKeys[] = {k_FlushKey,
                                               k_GameKeysKey,
                                               "GameLaunchCount",
                                               "DateInstalled",
                                               "CurrentLevelAttempts",
                                               "TotalAttempts",
                                               "HighScore",
                                               "HighScoreLevel",
                                               "IsSFXMuted",
                                               "IsMusicMuted",
                                               "IsVibrationOn",
                                               "TotalVideosWatched",
                                               "TotalVideosWatchedInDay",
                                               "LastRewardVideoTimeStampString",
                                               "TotalInterstitialsWatched",
                                               "TotalInterstitialViewedInDay",
                                               "LastInterstitialTimeStampString",
                                               "FeedbackPopupOpenBasicLogic_LastLevelShown"};
constexpr std::size_t k_MaxGameKeyLength = 256;
// A default no stored text can equal: tells "holds a text" from "holds something else".
constexpr std::string_view k_NoText = "\x01";
// TimeSpan ticks are 100 ns; the service counts its cache expiration in whole seconds.
constexpr int k_TicksPerSecond = 10'000'000;

// The fifteen values in walk order.
template <class Config, class F>
void Walk(Config& c, F&& f) {
  // Registration, flushing, reading back, logging and the SDK-key check in CopyGameValues() all go
  // through this walk. A value left out here would get no default and no remote update, and its
  // key would be treated as a game key. The order matters too, because an exception while reading
  // back stops the walk at that point.
  f(c.ConfigVersion);
  f(c.MaxContinueAmount);
  f(c.ABTestVersion);
  f(c.IsAdsEnabled);
  f(c.IsBannerEnabled);
  f(c.IsInterstitialEnabled);
  f(c.InterstitalSessionStartEnabled);
  f(c.InterstitialLevelCompleteCounter);
  f(c.InterstitialLevelFailedCounter);
  f(c.InterstitialMinLevel);
  f(c.IsRewardVideosEnabled);
  f(c.RewardVideoCoolDown);
  f(c.InterstitialCoolDown);
  f(c.IsTestSuiteEnabled);
  f(c.IsRateUsEnabled);
}

// Callers pass decltype(v) of a const reference parameter, so the reference and const must be
// stripped before the types can match.
template <class V>
constexpr bool k_IsBool = std::is_same_v<std::remove_cvref_t<V>, FirebaseBoolValue>;
template <class V>
constexpr bool k_IsInt = std::is_same_v<std::remove_cvref_t<V>, FirebaseIntValue>;
template <class V>
constexpr bool k_IsString = std::is_same_v<std::remove_cvref_t<V>, FirebaseStringValue>;

std::string ValueText(const FirebaseBoolValue& v) {
  return v.Value() ? "True" : "False";
}
std::string ValueText(const FirebaseIntValue& v) {
  return std::to_string(v.Value());
}
std::string ValueText(const FirebaseStringValue& v) {
  return v.Value();
}

engine::World* CurrentWorld() {
  return engine::World::Current();
}

RemoteConfig* Service() {
  // Null when there is no current world; callers must test the result before using it.
  engine::World* world = CurrentWorld();
  return world ? &world->Service<RemoteConfig>() : nullptr;
}

void Info(const std::string& text) {
  if (engine::World* world = CurrentWorld()) world->log().Info(text);
}
void Error(const std::string& text) {
  if (engine::World* world = CurrentWorld()) world->log().Error(text);
}

// Wall times of the fetch information, as "yyyy-MM-dd HH:mm:ss" in UTC.
std::string FormatWallTime(engine::services::WallTime t) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  // The text takes 19 characters for a four-digit year, plus the terminator that strftime writes
  // but does not count in n.
  char buffer[32];
  std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
  return std::string(buffer, n);
}

// A decimal 32-bit integer with optional surrounding white space and sign.
bool ParseInt32(std::string_view text, int& out) {
  // The cast is needed because passing a negative char to std::isspace is undefined.
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand. The second
  // test then rejects "+-5", which would otherwise be read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // The whole text must be used up and fit an int: " +42 " gives 42, while "12abc", "3.5" and
  // "2147483648" fail and leave out unchanged.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Empty lines are dropped, so "a\n\nb\n" gives just "a" and "b", and the newline that ends the
    // stored list adds no empty key.
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// A key a document may give the game: printable, not too long, not one of the store's own.
bool UsableGameKey(std::string_view key) {
  if (key.empty() || key.size() > k_MaxGameKeyLength) return false;
  // Refusing control characters also protects the stored key list, which has one key per line: a
  // key containing a newline would come back as two keys. The cast keeps bytes of 0x80 and above
  // from comparing as negative and being refused where char is signed.
  for (char c : key)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  // The names are checked even though CopyGameValues() refuses occupied keys, since a reserved key
  // may not have been written yet and would then look free. The match is exact and case-sensitive.
  for (std::string_view reserved : k_ReservedKeys)
    if (key == reserved) return false;
  return true;
}

}  // namespace

// Runs in one or two passes. When the stored flush version matches, a single pass registers the
// defaults. Otherwise the first pass erases the stored values and calls the method again, and that
// second pass registers them.
void FirebaseRemoteConfigBase::SetDefaults() {
  engine::World* world = CurrentWorld();
  if (!world) return;
  Walk(*this, [this](const auto& v) {
    // Registering twice in one launch (which the owner never does) refreshes the entries.
    ConfigDefaults.insert_or_assign(v.Key, FirebaseConfigDefault(v.Value()));
  });

  engine::PreferenceStore& prefs = world->prefs();
  const std::string stored = prefs.GetString(k_FlushKey, "-1");
  // A store that was never flushed reads as "-1", which differs from any other version and so
  // leads to a flush. m_IsFlushing sends the nested call down this branch whatever the store
  // returns, so the recursion is one level deep.
  if (stored == FlushDeviceConfig || m_IsFlushing) {
    Info("FirebaseRemoteConfig: No need to Flush DeviceConfig with version: " + FlushDeviceConfig);
    Info("FirebaseRemoteConfig: Calling SetDefaults");
    std::map<std::string, engine::services::ConfigDefault> defaults;
    for (const auto& [key, value] : ConfigDefaults) {
      std::visit(
          [&defaults, &key = key](const auto& v) {
            using V = std::remove_cvref_t<decltype(v)>;
            // Integers are widened explicitly to 64 bits for the service's default type; the other
            // kinds are passed as they are.
            if constexpr (std::is_same_v<V, int>) {
              defaults.emplace(key, std::int64_t{v});
            } else {
              defaults.emplace(key, v);
            }
          },
          value);
    }
    world->Service<RemoteConfig>().SetDefaults(defaults);
    return;
  }

  // First launch, or a build with a new flush version: forget what earlier fetches stored, so
  // the second pass registers this build's local defaults.
  Info("FirebaseRemoteConfig: Flushing DeviceConfig with version: " + FlushDeviceConfig);
  prefs.SetString(k_FlushKey, FlushDeviceConfig);
  // ConfigDefaults was filled at the top of this pass, so its keys cover every SDK value.
  for (const auto& entry : ConfigDefaults) prefs.DeleteKey(entry.first);
  // The key list must be read before the next line deletes it, or the game's copied values would
  // stay behind with nothing recording them.
  for (const std::string& key : SplitLines(prefs.GetString(k_GameKeysKey))) prefs.DeleteKey(key);
  prefs.DeleteKey(k_GameKeysKey);
  // Drops the entries taken before the erase, so that the nested call collects them afresh.
  ConfigDefaults.clear();
  m_IsFlushing = true;
  SetDefaults();
  m_IsFlushing = false;
}

void FirebaseRemoteConfigBase::Fetch(FirebaseRemoteConfigUpdatedEvent i_CompletionHandler) {
  Info("Firebase-Fetch: Fetching data...");
  RemoteConfig* service = Service();
  if (!service) return;
  // FetchTimeSpanHours goes to the service as a count of 100 ns ticks, which the service
  // counts in whole seconds: with 6 as with 0 the cache counts as expired, so every launch
  // asks the source.
  const auto expiration = std::chrono::seconds(FetchTimeSpanHours / k_TicksPerSecond);
  // The callback holds a bare this and may run after the object is gone. The weak token does not
  // keep the object alive; it only lets the callback notice the end and return before touching a
  // member.
  std::weak_ptr<char> alive = m_Life.token;
  service->FetchAsync(expiration, [this, alive, handler = std::move(i_CompletionHandler)](
                                      const FetchResult& result) {
    if (alive.expired()) return;
    OnFetchEnded(result, handler);
  });
}

void FirebaseRemoteConfigBase::OnFetchEnded(const FetchResult& i_Result,
                                            const FirebaseRemoteConfigUpdatedEvent& i_Handler) {
  RemoteConfig* service = Service();
  if (!service) return;
  // The faulted flag only chooses the log line; the service's last fetch status decides what
  // happens next.
  if (i_Result.faulted) {
    Error("Firebase-Fetch: Faild.");
  } else {
    Info("Firebase-Fetch: Completed.");
  }
  const engine::services::ConfigInfo& info = service->Info();
  Info(std::string(engine::services::LastFetchStatusName(info.lastFetchStatus)));

  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // Activation comes before the values are read back, and the handler runs after that, so it
      // already sees the updated settings.
      service->Activate();
      Info("Firebase-Fetch: Success, Remote data loaded and ready.");
      RefrectPropertiesSafe();
      if (i_Handler) i_Handler(true);
      Info("Firebase-Fetch: Last fetch time " + FormatWallTime(service->Info().fetchTime) + ").");
      return;
    case LastFetchStatus::Failure:
      switch (info.lastFetchFailureReason) {
        case FetchFailureReason::Throttled: {
          const std::string until = FormatWallTime(info.throttledEndTime);
          // Whatever the service holds (earlier activated values, or the defaults) still
          // applies.
          RefrectPropertiesSafe();
          Error("Firebase-Fetch: Fetch throttled until " + until);
          break;
        }
        case FetchFailureReason::Error:
          Error("Firebase-Fetch: Fetch failed for unknown reason");
          break;
        case FetchFailureReason::Invalid:
          break;
      }
      break;
    case LastFetchStatus::Pending:
      Error("Firebase-Fetch: Latest Fetch call still pending.");
      break;
  }
  // Reached by every status except success, including a throttled fetch, whose values were still
  // read back above.
  if (i_Handler) i_Handler(false);
}

void FirebaseRemoteConfigBase::RefrectPropertiesSafe() {
  RemoteConfig* service = Service();
  if (!service) return;
  try {
    // Values are stored one by one, with no rollback. If the text for IsBannerEnabled is not a
    // valid boolean, the four values before it keep their new contents, the later ones stay as
    // they were, and the game keys are not copied on this run.
    Walk(*this, [this, service](const auto& v) {
      const ConfigValue remote = service->GetValue(v.Key);
      using V = decltype(v);
      if constexpr (k_IsString<V>) {
        v.SetValue(remote.StringValue());
      } else if constexpr (k_IsInt<V>) {
        // The current value serves as the fallback, so an unreadable integer changes nothing and,
        // unlike a bad boolean, does not stop the walk.
        v.SetValue(GetIntSafe(remote, v.Value()));
      } else {
        static_assert(k_IsBool<V>);
        const engine::services::BooleanParse parsed = remote.BooleanValue();
        if (!parsed.ok) throw std::invalid_argument(parsed.error);
        v.SetValue(parsed.value);
      }
    });
    std::string text = "Firebase-Fetch-Refrect: ";
    Walk(*this, [&text](const auto& v) { text += "\n" + v.Key + " = " + ValueText(v); });
    Info(text);
    CopyGameValues(*service);
  } catch (const std::exception& e) {
    LogException(k_ClassName, "RefrectPropertiesSafe", e);
  }
}

void FirebaseRemoteConfigBase::CopyGameValues(const RemoteConfig& i_Service) {
  engine::World* world = CurrentWorld();
  if (!world) return;
  engine::PreferenceStore& prefs = world->prefs();
  std::vector<std::string> sdkKeys;
  Walk(*this, [&sdkKeys](const auto& v) { sdkKeys.push_back(v.Key); });
  // Starts from the stored list, so keys that have since left the document stay recorded and the
  // next flush still erases them.
  std::vector<std::string> owned = SplitLines(prefs.GetString(k_GameKeysKey));
  const auto isOwned = [&owned](const std::string& key) {
    return std::find(owned.begin(), owned.end(), key) != owned.end();
  };
  std::string copied, refused;
  for (const std::string& key : i_Service.ActiveKeys()) {
    if (std::find(sdkKeys.begin(), sdkKeys.end(), key) != sdkKeys.end()) continue;
    // A key the store holds for something else (the player's money, a setting) is not the
    // document's to change.
    const bool ownText = isOwned(key) && prefs.GetString(key, k_NoText) != k_NoText;
    // A key passes if it is free, or if it was copied earlier and still holds text. When the game
    // has since stored a number under a copied key, the text lookup returns the marker and the key
    // is refused.
    if (!UsableGameKey(key) || (prefs.HasKey(key) && !ownText)) {
      // Only the first 64 characters go into the warning, because refused keys may be of any
      // length.
      refused += (refused.empty() ? "" : ", ") + key.substr(0, 64);
      continue;
    }
    const std::string value = i_Service.GetValue(key).StringValue();
    // Kept as the document's text; a game's typed value reads it in its own type.
    prefs.SetString(key, value);
    // Adding a key just once keeps the list from growing when the same document is copied again.
    if (!isOwned(key)) owned.push_back(key);
    copied += "\n" + key + " = " + value;
  }
  std::string list;
  for (const std::string& key : owned) list += key + "\n";
  if (!owned.empty()) prefs.SetString(k_GameKeysKey, list);
  if (!copied.empty()) Info("Firebase-Fetch-Refrect: game values:" + copied);
  if (!refused.empty())
    world->log().Warning(
        "Firebase-Fetch-Refrect: keys the store keeps for other values were "
        "not copied: " +
        refused);
}

int FirebaseRemoteConfigBase::GetIntSafe(const ConfigValue& i_ConfigValue, int i_DefaultValue) {
  m_DummyInt = i_DefaultValue;
  try {
    int parsed = 0;
    // Text that does not parse is an ordinary case and returns the default without a log entry;
    // only an exception is logged.
    if (ParseInt32(i_ConfigValue.StringValue(), parsed)) return parsed;
    return i_DefaultValue;
  } catch (const std::exception& e) {
    LogException(k_ClassName, "GetIntSafe", e);
    return i_DefaultValue;
  }
}

bool FirebaseRemoteConfigBase::IsInterstitialOrRewardVideoCoolDown() const {
  // Looks at the configured durations, not at running timers: 0 and 30 give true, 30 and 30 give
  // false.
  return RewardVideoCoolDown.Value() <= 0 || InterstitialCoolDown.Value() <= 0;
}

void FirebaseRemoteConfig::SetDefaults() {
  FirebaseRemoteConfigBase::SetDefaults();
}

void FirebaseRemoteConfig::RefrectPropertiesSafe() {
  FirebaseRemoteConfigBase::RefrectPropertiesSafe();
}

}  // namespace TessalySDKSlim
