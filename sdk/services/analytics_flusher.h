#pragma once
// Flushes the analytics record when the application goes to the background or quits, the two
// moments after which a phone may kill the process without warning, and has the uploads (when
// configured) send what waits: at once on pause, and on quit with a short wait for the answers.
// Put it on a long-lived object (the analytics manager's); it does nothing while no client has
// recorded a call.
#include "engine/core/component.h"

namespace engine::services {

class AnalyticsFlusher : public Component {
 public:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace engine::services
