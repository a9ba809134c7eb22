#pragma once
// The SDK's settings assets. GameSettings (type "GameSettings") groups the editor and build
// tooling's settings; the running game reads its debug switch, store identifiers, analytics
// dimensions and rate-us settings. GameSettingsData (type "GameSettingsData") holds editor
// records only.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/base/asset_fields.h"
#include "sdk/base/singleton_asset.h"

namespace TessalySDKSlim {

/// When the rate-us popup may open.
enum class ePopupMode : int {
  LevelLoad = 1,
  LevelComplete = 2,
};

}  // namespace TessalySDKSlim

template <>
struct TessalySDKSlim::AssetFields::EnumNames<TessalySDKSlim::ePopupMode> {
  static constexpr std::array<std::pair<TessalySDKSlim::ePopupMode, const char*>, 2> values{{
      {TessalySDKSlim::ePopupMode::LevelLoad, "LevelLoad"},
      {TessalySDKSlim::ePopupMode::LevelComplete, "LevelComplete"},
  }};
};

namespace TessalySDKSlim {

struct GeneralEditor {
  /// Switches the engine's whole log output at start-up.
  bool IsDebugEnabled = false;
  /// AppsFlyer's developer key; AppsFlyer is on exactly when this is not empty.
  std::string AppsFlyerId;
  std::string GooglePlayId;
  std::string AppStoreId;
  // Opening the store page, OpenAppStoreURL(General), lives with the store opener (utils.h).
};

struct WebToolsEditor {};
struct ScreenshotsEditor {};
struct AdsMediationEditor {};
struct RemoteSettingsEditor {
  /// Where the remote configuration document is fetched from (http://, https:// or file://);
  /// empty: the document shipped with the game.
  std::string RemoteConfigUrl;
};

struct AnalyticsEditor {
  std::vector<std::string> GameAnalyticsCustomDimensions01;
  std::vector<std::string> GameAnalyticsCustomDimensions02;
  std::vector<std::string> GameAnalyticsCustomDimensions03;

  // Delivery of the analytics to the services' collectors. An empty endpoint sends nothing to
  // that service (the default: events are only recorded). The API secret and the secret key
  // are never logged, traced or recorded.
  /// Google Analytics v4 Measurement Protocol origin, e.g. "https://www.google-analytics.com".
  std::string GoogleAnalyticsEndpoint;
  /// The web or app stream's measurement id ("G-...").
  std::string GoogleAnalyticsMeasurementId;
  /// A Measurement Protocol API secret of that stream.
  std::string GoogleAnalyticsApiSecret;
  /// Debug: send to the protocol's validation server instead, which checks every batch (its
  /// findings are logged) and collects nothing.
  bool GoogleAnalyticsValidationServer = false;
  /// GameAnalytics collector origin, e.g. "https://api.gameanalytics.com".
  std::string GameAnalyticsEndpoint;
  std::string GameAnalyticsGameKey;
  std::string GameAnalyticsSecretKey;
  /// Gzip the bodies (signed as sent); off: plain JSON, as the service's own JavaScript
  /// client sends, for a collector that will not take gzip.
  bool GameAnalyticsGzip = true;
  /// Seconds between two uploads of one service while events wait.
  float UploadIntervalSeconds = 5;
};

struct RateUsEditor {
  /// Reported (1-based) levels on which the popup may open.
  std::vector<int> RateUsLevels{6, 15, 25};
  ePopupMode RateUsPopupMode = ePopupMode::LevelComplete;
  // The popup's remote switch, IsRateUsEnabled(RateUs), lives with the remote values
  // (remote_settings_manager.h).
};

struct SyncEditor {};

class GameSettings : public SingletonAsset<GameSettings> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.GameSettings";
  static constexpr const char* k_AssetType = "GameSettings";

  GeneralEditor General;
  WebToolsEditor WebTools;
  ScreenshotsEditor Screenshots;
  AdsMediationEditor AdsMediation;
  RemoteSettingsEditor RemoteSettings;
  AnalyticsEditor Analytics;
  RateUsEditor RateUs;
  SyncEditor Sync;

  /// The editor's focus handler; nothing at run time.
  void OnFocus() {}
};

struct SyncData {
  void OnFocus() {}
};
struct AnalyticsData {
  void OnFocus() {}
};

class GameSettingsData : public SingletonAsset<GameSettingsData> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.GameSettingsData";
  static constexpr const char* k_AssetType = "GameSettingsData";

  TessalySDKSlim::SyncData SyncData;
  TessalySDKSlim::AnalyticsData AnalyticsData;

  /// The editor's focus handler: forwards to both records.
  void OnFocus() {
    SyncData.OnFocus();
    AnalyticsData.OnFocus();
  }
};

void from_json(const nlohmann::json& j, GeneralEditor& v);
void from_json(const nlohmann::json& j, RemoteSettingsEditor& v);
void from_json(const nlohmann::json& j, AnalyticsEditor& v);
void from_json(const nlohmann::json& j, RateUsEditor& v);
/// Overlays the fields present in `j`; wrong kinds are logged and keep their value.
void from_json(const nlohmann::json& j, GameSettings& v);
void from_json(const nlohmann::json& j, GameSettingsData& v);
void to_json(nlohmann::json& j, const GeneralEditor& v);
void to_json(nlohmann::json& j, const RemoteSettingsEditor& v);
void to_json(nlohmann::json& j, const AnalyticsEditor& v);
void to_json(nlohmann::json& j, const RateUsEditor& v);
void to_json(nlohmann::json& j, const GameSettings& v);
void to_json(nlohmann::json& j, const GameSettingsData& v);

}  // namespace TessalySDKSlim
