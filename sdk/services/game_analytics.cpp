/*
 * Records GameAnalytics calls as JSON lines, from initialisation to design and progression events.
 * Initialize reads the custom-dimension lists from the settings at that moment, so they must be
 * filled through settings() beforehand. The event methods don't check whether Initialize has run.
 */
#include "sdk/services/game_analytics.h"

#include "engine/core/world.h"
#include "sdk/services/analytics_recorder.h"

namespace engine::services {

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached when the status holds a number outside the enum, such as one cast from an int; the
  // cases above return for the three named values.
  return "Start";
}

GameAnalytics::GameAnalytics(World& world) : recorder_(&world.Service<AnalyticsRecorder>()) {}

void GameAnalytics::Initialize() {
  // The dimension lists are recorded with the call that reads them; this allocates nothing
  // beyond the line buffer and happens once per launch.
  JsonLine& line = recorder_->line();
  line.Begin("Initialize");
  // Writes one list as a JSON array of texts, with empty keys because array elements have none. An
  // empty list still gives an empty array, so the record shows that nothing was configured.
  auto list = [&line](std::string_view key, const std::vector<std::string>& values) {
    line.BeginArray(key);
    for (const auto& v : values) line.Text({}, v);
    line.EndArray();
  };
  list("customDimensions01", settings_.customDimensions01);
  list("customDimensions02", settings_.customDimensions02);
  list("customDimensions03", settings_.customDimensions03);
  recorder_->Commit(AnalyticsService::GameAnalytics);
  initialized_ = true;
}

void GameAnalytics::SetCustomDimension01(std::string_view value) {
  JsonLine& line = recorder_->line();
  line.Begin("SetCustomDimension01");
  line.Text("value", value);
  recorder_->Commit(AnalyticsService::GameAnalytics);
}

void GameAnalytics::NewDesignEvent(std::string_view eventName, std::optional<float> value) {
  JsonLine& line = recorder_->line();
  line.Begin("NewDesignEvent");
  line.Text("eventName", eventName);
  // Without a value the field is left out altogether, so an event with value 0 can be told from
  // one without a value.
  if (value) line.Real("value", *value);
  recorder_->Commit(AnalyticsService::GameAnalytics);
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression01) {
  JsonLine& line = recorder_->line();
  line.Begin("NewProgressionEvent");
  line.Text("status", ProgressionStatusName(status));
  line.Text("progression01", progression01);
  recorder_->Commit(AnalyticsService::GameAnalytics);
}

}  // namespace engine::services
