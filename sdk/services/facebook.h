#pragma once
// The Facebook client: initialisation with a completion callback, app activation, app events
// with a typed dictionary, user id and user properties, and the app ids of its settings.
// Calls are recorded in analytics/facebook.jsonl.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/services/event_parameter.h"

namespace engine {
class World;
}

namespace engine::services {

class AnalyticsRecorder;
class ServiceScheduler;

struct FacebookSettings {
  /// The app ids configured for the library, in order (may be empty).
  std::vector<std::string> appIds;
  /// Unscaled seconds initialisation takes (0: it completes at the next frame).
  double initSeconds = 0;
};

/// World service: world.Service<Facebook>().
class Facebook {
 public:
  explicit Facebook(World& world);

  void Configure(FacebookSettings settings) { settings_ = std::move(settings); }
  const FacebookSettings& settings() const { return settings_; }

  /// True once an initialisation has completed.
  bool IsInitialized() const { return initialized_; }
  /// Starts initialising; `onInitComplete` (may be empty) runs once on the main thread in a
  /// later frame, after IsInitialized() became true. Calls while one is under way share it.
  void Init(std::function<void()> onInitComplete = {});
  /// Reports that the app was activated (launched or brought back).
  void ActivateApp();
  /// An app event: name, optional value to sum, and a dictionary of typed values (recorded as a
  /// JSON object in the given order; the caller keeps keys unique).
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                   std::span<const EventParameter> parameters);
  void SetUserId(std::string_view id);
  void UpdateUserProperties(std::span<const TextEntry> properties);
  /// The configured app ids (not recorded: a query of the settings).
  const std::vector<std::string>& AppIds() const { return settings_.appIds; }

 private:
  void FinishInit();

  AnalyticsRecorder* recorder_;
  ServiceScheduler* scheduler_;
  FacebookSettings settings_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace engine::services
