#include "engine/services/analytics_flusher.h"

#include "engine/core/world.h"
#include "engine/services/analytics_recorder.h"

namespace engine::services {

void AnalyticsFlusher::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (auto* recorder = world().FindService<AnalyticsRecorder>()) recorder->Flush();
}

void AnalyticsFlusher::OnApplicationQuit() {
  if (auto* recorder = world().FindService<AnalyticsRecorder>()) recorder->Flush();
}

}  // namespace engine::services
