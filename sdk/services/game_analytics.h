#pragma once
// The GameAnalytics client: the custom-dimension lists of its settings (read when it is
// initialised), initialisation, custom dimension 01, design events and progression events.
// Calls are recorded in analytics/gameanalytics.jsonl.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace engine::services {

class AnalyticsRecorder;

struct GameAnalyticsSettings {
  std::vector<std::string> customDimensions01;
  std::vector<std::string> customDimensions02;
  std::vector<std::string> customDimensions03;
};

enum class ProgressionStatus { Start, Complete, Fail };
/// "Start", "Complete" or "Fail".
std::string_view ProgressionStatusName(ProgressionStatus status);

/// World service: world.Service<GameAnalytics>().
class GameAnalytics {
 public:
  explicit GameAnalytics(World& world);

  /// The settings; set the custom-dimension lists before Initialize, which records them.
  GameAnalyticsSettings& settings() { return settings_; }

  void Initialize();
  bool IsInitialized() const { return initialized_; }
  void SetCustomDimension01(std::string_view value);
  /// A design event, with or without a value.
  void NewDesignEvent(std::string_view eventName, std::optional<float> value = std::nullopt);
  void NewProgressionEvent(ProgressionStatus status, std::string_view progression01);

 private:
  AnalyticsRecorder* recorder_;
  GameAnalyticsSettings settings_;
  bool initialized_ = false;
};

}  // namespace engine::services
