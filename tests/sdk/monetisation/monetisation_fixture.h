#pragma once
// A game scene as the monetisation parts see it: the registry, the player state store, the
// remote settings, an analytics manager that notes every event (with every service switched
// off, so nothing is fetched or sent), a game manager without game rules, and the monetisation
// content itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/base/managers.h"
#include "sdk/monetisation/ads_analytics_manager.h"
#include "sdk/monetisation/monetisation_content.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/storage_manager_base.h"
#include "support/harness.h"

namespace monetisation_test {

class RecordingAnalytics : public TessalySDKSlim::AdsAnalyticsManager {
 public:
  void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                std::int64_t value, std::span<const Param> params) override {
    events.push_back(std::string(category) + "/" + std::string(action));
    if (onEvent) onEvent(events.back());
    AdsAnalyticsManager::LogEvent(category, action, label, value, params);
  }
  /// "Category/Action" of every event, in order.
  std::vector<std::string> events;
  std::function<void(const std::string&)> onEvent;
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }
};

/// The lifecycle alone: the SDK's game manager without the duel.
class TestGame : public TessalySDKSlim::GameManagerV1::GameManagerBase {};

class SceneTest : public support::TestWorld {
 protected:
  /// Builds the managers and (unless told otherwise) the monetisation content, as one batch.
  void Build(bool content = true, const monetisation::MonetisationOptions& options = {}) {
    world->BuildBatch([&] {
      game = &world->CreateObject("GameManager").AddComponent<TestGame>();
      storage = &world->CreateObject("Storage").AddComponent<TessalySDKSlim::StorageManagerBase>();
      remote = &world->CreateObject("RemoteSettings")
                    .AddComponent<TessalySDKSlim::RemoteSettingsManager>();
      analytics = &world->CreateObject("Analytics").AddComponent<RecordingAnalytics>();
      analytics->AnalyticsServices = TessalySDKSlim::eAnalyticsServices::None;
      analytics->SendGameLaunchEvent = false;
      registry = &world->CreateObject("Managers").AddComponent<TessalySDKSlim::Managers>();
      registry->GameManager = game;
      registry->Storage = storage;
      registry->RemoteSettings = remote;
      registry->Analytics = analytics;
      if (content) scene = monetisation::RegisterMonetisationContent(*world, nullptr, options);
    });
  }
  /// A new launch on the same data folder, built the same way.
  void Launch(bool content = true, const monetisation::MonetisationOptions& options = {}) {
    Relaunch();
    Build(content, options);
  }
  TessalySDKSlim::FirebaseRemoteConfig& Remote() { return remote->FirebaseRemoteConfig; }
  engine::SceneObject& Named(std::string_view name) {
    engine::SceneObject* found = nullptr;
    for (engine::SceneObject* root : world->Roots()) Find(*root, name, found);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  TestGame* game = nullptr;
  TessalySDKSlim::StorageManagerBase* storage = nullptr;
  TessalySDKSlim::RemoteSettingsManager* remote = nullptr;
  RecordingAnalytics* analytics = nullptr;
  TessalySDKSlim::Managers* registry = nullptr;
  monetisation::MonetisationContent scene;

 private:
  static void Find(engine::SceneObject& o, std::string_view name, engine::SceneObject*& found) {
    if (found) return;
    if (o.name == name) {
      found = &o;
      return;
    }
    for (engine::Node* c : o.node().children()) Find(c->sceneObject(), name, found);
  }
};

}  // namespace monetisation_test
