#pragma once
// The Google Analytics v4 client: category/action/label/value events, recorded in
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

 private:
  AnalyticsRecorder* recorder_;
};

}  // namespace engine::services
