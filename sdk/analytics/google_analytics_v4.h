#pragma once
// The scene component of Google Analytics v4: while one is alive in the world, it is the shared
// instance through which the analytics manager reports category / action / label / value
// events and user properties; without one, Google Analytics v4 receives nothing.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine::services {
class GoogleAnalytics;
}

namespace TessalySDKSlim {

class GoogleAnalyticsV4 : public engine::Component {
 public:
  /// The shared instance: the first such component created while it is alive, else the first
  /// active one in the world, else nullptr.
  static GoogleAnalyticsV4* instance();

  /// Reports one event to Google Analytics v4.
  void LogEvent(std::string_view i_Category, std::string_view i_Action, std::string_view i_Label,
                std::int64_t i_Value);
  /// Sets a user property of Google Analytics v4 (sent with the events from then on).
  void SetUserProperty(std::string_view i_Key, std::string_view i_Value);

  void OnCreate() override;

 private:
  static inline engine::WorldLocal<engine::Ref<GoogleAnalyticsV4>> s_Instance;
  /// The world's client, looked up on the first event (it outlives this component).
  engine::services::GoogleAnalytics* m_Client = nullptr;
};

}  // namespace TessalySDKSlim
