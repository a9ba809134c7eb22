#pragma once
// The Google Analytics v4 client: category/action/label/value events and user properties,
// recorded in
// analytics/google_analytics.jsonl. The SDK's scene component holds the shared instance.
#include <cstdint>
#include <string_view>

namespace engine {
class World;
}

namespace engine::services {

class AnalyticsRecorder;

/// World service: world.Service<GoogleAnalytics>().
class GoogleAnalytics {
 public:
  explicit GoogleAnalytics(World& world);

  void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                std::int64_t value);
  /// Sets a user property, sent with the events from then on.
  void SetUserProperty(std::string_view name, std::string_view value);

 private:
  AnalyticsRecorder* recorder_;
};

}  // namespace engine::services
