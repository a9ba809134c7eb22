/*
 * Writes AppsFlyer calls to the analytics record as JSON lines. A method opens the recorder's line
 * with Begin, adds its arguments as fields and ends it with Commit under the AppsFlyer service.
 * The developer key takes a detour through WriteKey, which masks it before it reaches the line.
 */
#include "sdk/services/appsflyer.h"

#include "engine/core/world.h"
#include "sdk/services/analytics_recorder.h"

namespace engine::services {

AppsFlyer::AppsFlyer(World& world) : recorder_(&world.Service<AnalyticsRecorder>()) {}

// Fetches the line again instead of taking it as an argument, so it must run between the caller's
// Begin and Commit, as in SetDeveloperKey and Init.
void AppsFlyer::WriteKey(std::string_view field, std::string_view key) {
  JsonLine& line = recorder_->line();
  line.Text(field, MaskSecret(key));
}

void AppsFlyer::SetDeveloperKey(std::string_view key) {
  recorder_->line().Begin("SetDeveloperKey");
  WriteKey("key", key);
  recorder_->Commit(AnalyticsService::AppsFlyer);
}

void AppsFlyer::SetAppId(std::string_view appId) {
  JsonLine& line = recorder_->line();
  line.Begin("SetAppId");
  line.Text("appId", appId);
  recorder_->Commit(AnalyticsService::AppsFlyer);
}

void AppsFlyer::SetCustomerUserId(std::string_view id) {
  JsonLine& line = recorder_->line();
  line.Begin("SetCustomerUserId");
  line.Text("id", id);
  recorder_->Commit(AnalyticsService::AppsFlyer);
}

void AppsFlyer::Init(std::string_view key, std::string_view callbackReceiver) {
  JsonLine& line = recorder_->line();
  line.Begin("Init");
  WriteKey("key", key);
  line.Text("callbackReceiver", callbackReceiver);
  recorder_->Commit(AnalyticsService::AppsFlyer);
  // The other methods don't test this flag, so calls made before Init are recorded too.
  initialized_ = true;
}

void AppsFlyer::TrackEvent(std::string_view name, std::span<const TextEntry> values) {
  JsonLine& line = recorder_->line();
  line.Begin("TrackEvent");
  line.Text("name", name);
  line.BeginObject("values");
  for (const TextEntry& e : values) line.Text(e.key, e.value);
  line.EndObject();
  recorder_->Commit(AnalyticsService::AppsFlyer);
}

}  // namespace engine::services
