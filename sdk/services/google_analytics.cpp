/*
 * Records Google Analytics events and user properties as JSON lines. A call fills the recorder's
 * line and commits it before returning. User properties are not kept here or added to later
 * events; they appear in the record as separate lines.
 */
#include "sdk/services/google_analytics.h"

#include "engine/core/world.h"
#include "sdk/services/analytics_recorder.h"

namespace engine::services {

GoogleAnalytics::GoogleAnalytics(World& world) : recorder_(&world.Service<AnalyticsRecorder>()) {}

void GoogleAnalytics::LogEvent(std::string_view category, std::string_view action,
                               std::string_view label, std::int64_t value) {
  JsonLine& line = recorder_->line();
  line.Begin("LogEvent");
  line.Text("category", category);
  line.Text("action", action);
  line.Text("label", label);
  // Written even when it is 0, since the parameter has no "absent" state.
  line.Integer("value", value);
  recorder_->Commit(AnalyticsService::GoogleAnalytics);
}

void GoogleAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  JsonLine& line = recorder_->line();
  line.Begin("SetUserProperty");
  line.Text("name", name);
  line.Text("value", value);
  recorder_->Commit(AnalyticsService::GoogleAnalytics);
}

}  // namespace engine::services
