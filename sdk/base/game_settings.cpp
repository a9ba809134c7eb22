/*
 * Converts the settings assets to and from JSON. Reading starts at the asset, goes through
 * ReadGroup into each group's from_json and ends in Read, which changes a field only when its key
 * is present with the right kind; a partial document therefore overlays the current values.
 * Writing builds a complete document from the group overloads. The key texts of the two directions
 * must match, since a missing key is skipped without a report.
 */
#include "sdk/base/game_settings.h"

namespace TessalySDKSlim {

using AssetFields::EnumToJson;
using AssetFields::Read;
using AssetFields::ReadGroup;

void from_json(const nlohmann::json& j, GeneralEditor& v) {
  Read(j, "IsDebugEnabled", v.IsDebugEnabled);
  Read(j, "AppsFlyerId", v.AppsFlyerId);
  Read(j, "GooglePlayId", v.GooglePlayId);
  Read(j, "AppStoreId", v.AppStoreId);
}

void from_json(const nlohmann::json& j, RemoteSettingsEditor& v) {
  Read(j, "RemoteConfigUrl", v.RemoteConfigUrl);
}

void from_json(const nlohmann::json& j, AnalyticsEditor& v) {
  Read(j, "GameAnalyticsCustomDimensions01", v.GameAnalyticsCustomDimensions01);
  Read(j, "GameAnalyticsCustomDimensions02", v.GameAnalyticsCustomDimensions02);
  Read(j, "GameAnalyticsCustomDimensions03", v.GameAnalyticsCustomDimensions03);
  Read(j, "GoogleAnalyticsEndpoint", v.GoogleAnalyticsEndpoint);
  Read(j, "GoogleAnalyticsMeasurementId", v.GoogleAnalyticsMeasurementId);
  Read(j, "GoogleAnalyticsApiSecret", v.GoogleAnalyticsApiSecret);
  Read(j, "GoogleAnalyticsValidationServer", v.GoogleAnalyticsValidationServer);
  Read(j, "GameAnalyticsEndpoint", v.GameAnalyticsEndpoint);
  Read(j, "GameAnalyticsGameKey", v.GameAnalyticsGameKey);
  Read(j, "GameAnalyticsSecretKey", v.GameAnalyticsSecretKey);
  Read(j, "GameAnalyticsGzip", v.GameAnalyticsGzip);
  // Takes any JSON number, so 5 and 7.5 are both accepted; the double is narrowed to float.
  Read(j, "UploadIntervalSeconds", v.UploadIntervalSeconds);
}

void from_json(const nlohmann::json& j, RateUsEditor& v) {
  // The list is replaced whole, not merged: [3] leaves only level 3. One element of the wrong
  // kind, as in [3, "x"], keeps the entire previous list.
  Read(j, "RateUsLevels", v.RateUsLevels);
  // Accepts the name or its integer: "LevelLoad" and 1 give the same mode, while 3 is reported and
  // the current mode stays.
  Read(j, "RateUsPopupMode", v.RateUsPopupMode);
}

void from_json(const nlohmann::json& j, GameSettings& v) {
  // Each group adds its name to the error path, so a bad interval is reported as
  // "Analytics.UploadIntervalSeconds". A group that is present but not an object is reported and
  // left unchanged.
  ReadGroup(j, "General", v.General);
  ReadGroup(j, "RemoteSettings", v.RemoteSettings);
  ReadGroup(j, "Analytics", v.Analytics);
  ReadGroup(j, "RateUs", v.RateUs);
}

// Both records are without fields, so there is nothing to overlay.
void from_json(const nlohmann::json&, GameSettingsData&) {}

void to_json(nlohmann::json& j, const GeneralEditor& v) {
  j = nlohmann::json{{"IsDebugEnabled", v.IsDebugEnabled},
                     {"AppsFlyerId", v.AppsFlyerId},
                     {"GooglePlayId", v.GooglePlayId},
                     {"AppStoreId", v.AppStoreId}};
}

void to_json(nlohmann::json& j, const RemoteSettingsEditor& v) {
  // The outer braces make this an object with one key; with a single pair of braces the library
  // would build a two-element array.
  j = nlohmann::json{{"RemoteConfigUrl", v.RemoteConfigUrl}};
}

void to_json(nlohmann::json& j, const AnalyticsEditor& v) {
  j = nlohmann::json{{"GameAnalyticsCustomDimensions01", v.GameAnalyticsCustomDimensions01},
                     {"GameAnalyticsCustomDimensions02", v.GameAnalyticsCustomDimensions02},
                     {"GameAnalyticsCustomDimensions03", v.GameAnalyticsCustomDimensions03},
                     {"GoogleAnalyticsEndpoint", v.GoogleAnalyticsEndpoint},
                     {"GoogleAnalyticsMeasurementId", v.GoogleAnalyticsMeasurementId},
                     {"GoogleAnalyticsApiSecret", v.GoogleAnalyticsApiSecret},
                     {"GoogleAnalyticsValidationServer", v.GoogleAnalyticsValidationServer},
                     {"GameAnalyticsEndpoint", v.GameAnalyticsEndpoint},
                     {"GameAnalyticsGameKey", v.GameAnalyticsGameKey},
                     {"GameAnalyticsSecretKey", v.GameAnalyticsSecretKey},
                     {"GameAnalyticsGzip", v.GameAnalyticsGzip},
                     {"UploadIntervalSeconds", v.UploadIntervalSeconds}};
}

void to_json(nlohmann::json& j, const RateUsEditor& v) {
  // The mode goes through EnumToJson to be written as "LevelComplete"; by default the library
  // would write the integer 2.
  j = nlohmann::json{{"RateUsLevels", v.RateUsLevels},
                     {"RateUsPopupMode", EnumToJson(v.RateUsPopupMode)}};
}

void to_json(nlohmann::json& j, const GameSettings& v) {
  // Groups whose types have no fields are written as empty objects, and the reader above does not
  // look for them.
  const auto empty = nlohmann::json::object();
  // The library's default object sorts its keys, so the order here does not set the order in the
  // output.
  j = nlohmann::json{{"$type", GameSettings::k_AssetType},
                     {"General", v.General},
                     {"WebTools", empty},
                     {"Screenshots", empty},
                     {"AdsMediation", empty},
                     {"RemoteSettings", v.RemoteSettings},
                     {"Analytics", v.Analytics},
                     {"RateUs", v.RateUs},
                     {"Sync", empty}};
}

void to_json(nlohmann::json& j, const GameSettingsData& /*v*/) {
  const auto empty = nlohmann::json::object();
  j = nlohmann::json{
      {"$type", GameSettingsData::k_AssetType}, {"SyncData", empty}, {"AnalyticsData", empty}};
}

}  // namespace TessalySDKSlim
