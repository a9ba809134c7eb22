/*
 * Records Facebook calls as JSON lines and plays initialisation as a delayed step on the service
 * scheduler. Init queues its callback in waiting_ and schedules FinishInit, which marks the client
 * ready and then runs the queued callbacks. The logging methods finish within the call and don't
 * depend on Init having completed.
 */
#include "sdk/services/facebook.h"

#include "engine/core/world.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/services/scheduler.h"

namespace engine::services {

Facebook::Facebook(World& world)
    : recorder_(&world.Service<AnalyticsRecorder>()),
      scheduler_(&world.Service<ServiceScheduler>()) {}

void Facebook::Init(std::function<void()> onInitComplete) {
  JsonLine& line = recorder_->line();
  line.Begin("Init");
  recorder_->Commit(AnalyticsService::Facebook);
  waiting_.push_back(std::move(onInitComplete));
  // The callback is already queued here, so the pending FinishInit will run it; two Init calls in
  // a row give two recorded lines but one scheduled completion.
  if (initializing_) return;
  initializing_ = true;
  // Once initialised, a repeated Init skips the configured delay but still completes through the
  // scheduler, not inside this call.
  scheduler_->After(initialized_ ? 0.0 : settings_.initSeconds, [this] { FinishInit(); });
}

void Facebook::FinishInit() {
  initialized_ = true;
  initializing_ = false;
  std::vector<std::function<void()>> callbacks;
  // Emptying waiting_ before the loop lets a callback call Init again: its new entry goes to the
  // next round and doesn't disturb this iteration.
  callbacks.swap(waiting_);
  for (auto& cb : callbacks)
    if (cb) cb();
}

void Facebook::ActivateApp() {
  JsonLine& line = recorder_->line();
  line.Begin("ActivateApp");
  recorder_->Commit(AnalyticsService::Facebook);
}

void Facebook::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                           std::span<const EventParameter> parameters) {
  JsonLine& line = recorder_->line();
  line.Begin("LogAppEvent");
  line.Text("name", name);
  if (valueToSum) {
    line.Real("valueToSum", *valueToSum);
  } else {
    // A missing value is written as an explicit null, so it stays distinct from a value of 0.
    line.Null("valueToSum");
  }
  line.BeginObject("parameters");
  for (const EventParameter& p : parameters) WriteParameterValue(line, p.name, p);
  line.EndObject();
  recorder_->Commit(AnalyticsService::Facebook);
}

void Facebook::SetUserId(std::string_view id) {
  JsonLine& line = recorder_->line();
  line.Begin("SetUserId");
  line.Text("id", id);
  recorder_->Commit(AnalyticsService::Facebook);
}

void Facebook::UpdateUserProperties(std::span<const TextEntry> properties) {
  JsonLine& line = recorder_->line();
  line.Begin("UpdateUserProperties");
  line.BeginObject("properties");
  for (const TextEntry& e : properties) line.Text(e.key, e.value);
  line.EndObject();
  recorder_->Commit(AnalyticsService::Facebook);
}

}  // namespace engine::services
