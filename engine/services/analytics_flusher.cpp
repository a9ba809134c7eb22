/*
 * Runs the recorder's Flush before it turns to the delivery, both when the application is paused
 * and when it quits; a service the world does not have is skipped, and resuming does nothing.
 */
#include "engine/services/analytics_flusher.h"

#include "engine/core/world.h"
#include "engine/services/analytics_delivery.h"
#include "engine/services/analytics_recorder.h"

namespace engine::services {

void AnalyticsFlusher::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (auto* recorder = world().FindService<AnalyticsRecorder>()) recorder->Flush();
  if (auto* delivery = world().FindService<AnalyticsDelivery>()) delivery->SendNow();
}

void AnalyticsFlusher::OnApplicationQuit() {
  if (auto* recorder = world().FindService<AnalyticsRecorder>()) recorder->Flush();
  if (auto* delivery = world().FindService<AnalyticsDelivery>()) delivery->FinishOnQuit();
}

}  // namespace engine::services
