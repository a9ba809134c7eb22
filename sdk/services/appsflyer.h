#pragma once
// The AppsFlyer client: developer key, app id, customer user id, initialisation and in-app
// events with a text dictionary. Calls are recorded in analytics/appsflyer.jsonl; the
// developer key is a secret, so the record keeps only its masked form (MaskSecret).
#include <span>
#include <string_view>

#include "sdk/services/event_parameter.h"

namespace engine {
class World;
}

namespace engine::services {

class AnalyticsRecorder;

/// World service: world.Service<AppsFlyer>().
class AppsFlyer {
 public:
  explicit AppsFlyer(World& world);

  void SetDeveloperKey(std::string_view key);
  void SetAppId(std::string_view appId);
  void SetCustomerUserId(std::string_view id);
  /// Initialises with the developer key and the name of the object that receives callbacks.
  void Init(std::string_view key, std::string_view callbackReceiver);
  bool IsInitialized() const { return initialized_; }
  void TrackEvent(std::string_view name, std::span<const TextEntry> values);

 private:
  void WriteKey(std::string_view field, std::string_view key);

  AnalyticsRecorder* recorder_;
  bool initialized_ = false;
};

}  // namespace engine::services
