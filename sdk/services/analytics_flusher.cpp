#include "sdk/services/analytics_flusher.h"

#include "engine/core/world.h"
#include "sdk/services/analytics_delivery.h"
#include "sdk/services/analytics_recorder.h"

namespace engine::services {

void AnalyticsFlusher::OnApplicationPause(bool paused) {
  // The record first: the delivery queues what was recorded before the pause ahead of the
  // session's end.
  if (paused)
    if (auto* recorder = world().FindService<AnalyticsRecorder>()) recorder->Flush();
  if (auto* delivery = world().FindService<AnalyticsDelivery>()) delivery->Paused(paused);
}

void AnalyticsFlusher::OnApplicationQuit() {
  if (auto* recorder = world().FindService<AnalyticsRecorder>()) recorder->Flush();
  if (auto* delivery = world().FindService<AnalyticsDelivery>()) delivery->FinishOnQuit();
}

}  // namespace engine::services
