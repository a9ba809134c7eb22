/*
 * Records Firebase and Crashlytics calls as JSON lines and simulates the app's dependency check.
 * FirebaseApp reports the check's outcome later, through the scheduler, with the status taken from
 * its settings. FirebaseAnalytics and Crashlytics keep no state beyond the recorder pointer: they
 * fill its line and commit it within the call. Crashlytics commits under its own service, the
 * others under Firebase.
 */
#include "sdk/services/firebase.h"

#include <array>

#include "engine/core/world.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/services/scheduler.h"

namespace engine::services {

std::string_view DependencyStatusName(DependencyStatus status) {
  // Indexed by the enum's numeric value, so the order must match DependencyStatus; a new
  // enumerator needs its name at the same position and a larger array size.
  static constexpr std::array<std::string_view, 8> kNames = {
      "Available",           "UnavailableDisabled",   "UnavailableInvalid",
      "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
      "UnavailableUpdating", "UnavailableOther"};
  auto i = static_cast<std::size_t>(status);
  // Values outside the enum fall back to the last name: 7 reads kNames[7], while 8 fails the test.
  // A negative value becomes a huge std::size_t and fails it as well.
  return i < kNames.size() ? kNames[i] : "UnavailableOther";
}

FirebaseApp::FirebaseApp(World& world)
    : recorder_(&world.Service<AnalyticsRecorder>()),
      scheduler_(&world.Service<ServiceScheduler>()) {}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  JsonLine& line = recorder_->line();
  line.Begin("CheckAndFixDependenciesAsync");
  recorder_->Commit(AnalyticsService::Firebase);
  // Copied at the time of the call, so a Configure made while the check is pending affects later
  // checks, not this one.
  DependencyStatus status = settings_.dependencyStatus;
  scheduler_->After(settings_.dependencyCheckSeconds, [status, done = std::move(onDone)] {
    // An empty callback is allowed; the check is then recorded and completes silently.
    if (done) done(status);
  });
}

FirebaseAnalytics::FirebaseAnalytics(World& world)
    : recorder_(&world.Service<AnalyticsRecorder>()) {}

void FirebaseAnalytics::LogEvent(std::string_view name,
                                 std::span<const EventParameter> parameters) {
  JsonLine& line = recorder_->line();
  line.Begin("LogEvent");
  line.Text("name", name);
  line.BeginArray("parameters");
  for (const EventParameter& p : parameters) {
    // Elements of an array have no key, hence the empty name. Using one object per parameter keeps
    // the order and lets the same parameter name occur twice.
    line.BeginObject({});
    line.Text("name", p.name);
    WriteParameterValue(line, "value", p);
    line.EndObject();
  }
  line.EndArray();
  recorder_->Commit(AnalyticsService::Firebase);
}

// The single parameter is written as two flat fields, not as a one-element "parameters" array, so
// readers of the record must handle both shapes of LogEvent.
void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                                 std::string_view parameterValue) {
  JsonLine& line = recorder_->line();
  line.Begin("LogEvent");
  line.Text("name", name);
  line.Text("parameterName", parameterName);
  line.Text("parameterValue", parameterValue);
  recorder_->Commit(AnalyticsService::Firebase);
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  JsonLine& line = recorder_->line();
  line.Begin("SetUserProperty");
  line.Text("name", name);
  line.Text("value", value);
  recorder_->Commit(AnalyticsService::Firebase);
}

void FirebaseAnalytics::SetCurrentScreen(std::string_view screenName,
                                         std::string_view screenClass) {
  JsonLine& line = recorder_->line();
  line.Begin("SetCurrentScreen");
  line.Text("screenName", screenName);
  line.Text("screenClass", screenClass);
  recorder_->Commit(AnalyticsService::Firebase);
}

Crashlytics::Crashlytics(World& world) : recorder_(&world.Service<AnalyticsRecorder>()) {}

void Crashlytics::SetUserId(std::string_view id) {
  JsonLine& line = recorder_->line();
  line.Begin("SetUserId");
  line.Text("id", id);
  recorder_->Commit(AnalyticsService::Crashlytics);
}

}  // namespace engine::services
