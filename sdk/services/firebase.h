#pragma once
// The Firebase clients the SDK uses: the app's dependency check, Analytics and Crashlytics.
// Every call is recorded in analytics/firebase.jsonl (Crashlytics: crashlytics.jsonl); the
// dependency check completes with the status chosen in the settings, so tests and tools can
// play a device whose Firebase is missing or late.
#include <functional>
#include <span>
#include <string_view>

#include "sdk/services/event_parameter.h"

namespace engine {
class World;
}

namespace engine::services {

class AnalyticsRecorder;
class ServiceScheduler;

/// Outcome of the dependency check, named as the Firebase library names it.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
/// The printable name: "Available", "UnavailableMissing", ...
std::string_view DependencyStatusName(DependencyStatus status);

struct FirebaseAppSettings {
  /// The status every dependency check completes with.
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  /// Unscaled seconds the check takes (0: it completes at the next frame).
  double dependencyCheckSeconds = 0;
};

/// World service: world.Service<FirebaseApp>().
class FirebaseApp {
 public:
  explicit FirebaseApp(World& world);

  void Configure(const FirebaseAppSettings& settings) { settings_ = settings; }
  const FirebaseAppSettings& settings() const { return settings_; }

  /// Starts the check; `onDone` runs once on the main thread, in a later frame, with the status.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);

 private:
  AnalyticsRecorder* recorder_;
  ServiceScheduler* scheduler_;
  FirebaseAppSettings settings_;
};

/// World service: world.Service<FirebaseAnalytics>(). Fire and forget: every call is recorded.
class FirebaseAnalytics {
 public:
  explicit FirebaseAnalytics(World& world);

  /// An event with a list of typed parameters (recorded as "parameters": [{name, value}...]).
  void LogEvent(std::string_view name, std::span<const EventParameter> parameters);
  /// An event with one text parameter.
  void LogEvent(std::string_view name, std::string_view parameterName,
                std::string_view parameterValue);
  void SetUserProperty(std::string_view name, std::string_view value);
  void SetCurrentScreen(std::string_view screenName, std::string_view screenClass);

 private:
  AnalyticsRecorder* recorder_;
};

/// World service: world.Service<Crashlytics>().
class Crashlytics {
 public:
  explicit Crashlytics(World& world);

  void SetUserId(std::string_view id);

 private:
  AnalyticsRecorder* recorder_;
};

}  // namespace engine::services
