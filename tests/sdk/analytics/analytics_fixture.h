/*
 * Builds a scene of SDK managers in a test world and turns the analytics services' record files
 * back into JSON. Settings and service answers are put in place first, then the managers are
 * created in one batch and the registry is reset. LaunchReady adds a wait for the chosen services
 * and then takes a mark. The marks are shared state: Mark stores how many calls each service has
 * recorded so far, and Since and NothingSince look past that point, so a test marks just before
 * the action it wants to observe.
 */
#pragma once
// A launch of the SDK's managers around the analytics manager on the real service clients, and
// readers of what each service recorded (analytics/<service>.jsonl).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/assets.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/services/facebook.h"
#include "sdk/services/firebase.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/google_analytics_v4.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/base/managers.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/storage_manager_base.h"
#include "support/harness.h"

namespace analytics_fixture {

using Json = nlohmann::json;
using engine::services::AnalyticsService;
using TessalySDKSlim::AnalyticsManager;
using TessalySDKSlim::eAnalyticsServices;

/// The game's manager with nothing of its own.
class TestGame : public TessalySDKSlim::GameManagerV1::GameManagerBase {};

/// Exposes the readiness flags.
class ProbedAnalytics : public AnalyticsManager {
 public:
  bool firebaseReady() const { return m_IsFirebaseInitialized; }
  bool facebookReady() const { return m_IsFacebookAnalyticsInitialized; }
  bool gameAnalyticsReady() const { return m_IsGameAnalyticsInitialized; }
  bool appsFlyerReady() const { return m_IsAppsFlyerInitialized; }
};

// What a test may vary about a launch. The defaults ask for all services, make Firebase available
// without delay and leave the AppsFlyer id empty, which keeps that service disabled.
struct LaunchSetup {
  eAnalyticsServices services = eAnalyticsServices::ALL;
  engine::services::DependencyStatus firebaseStatus = engine::services::DependencyStatus::Available;
  double firebaseSeconds = 0;
  std::vector<std::string> facebookIds{};
  std::string appsFlyerId{};
  bool withGoogleAnalytics = true;
  bool withRemote = true;
  // Runs on the analytics manager after its services are set and before the registry is reset, so
  // it can still override them.
  std::function<void(AnalyticsManager&)> configure{};
};

// The position of a service in this list is also its position in marks, so both follow one order.
constexpr std::array<AnalyticsService, 6> kServices = {
    AnalyticsService::Firebase, AnalyticsService::Crashlytics,   AnalyticsService::GoogleAnalytics,
    AnalyticsService::Facebook, AnalyticsService::GameAnalytics, AnalyticsService::AppsFlyer};

class AnalyticsWorld : public support::TestWorld {
 protected:
  void Launch(const LaunchSetup& setup = {}) {
    // The ids go into the GameSettings asset before any manager exists, so a manager that reads
    // its settings at start-up finds them.
    world->assets().SetOverrides({{"GameSettings",
                                   {{"General",
                                     {{"AppsFlyerId", setup.appsFlyerId},
                                      {"GooglePlayId", "com.tessaly.revolverduel"},
                                      {"AppStoreId", "1234567"}}}}}});
    // The status and delay of the dependency check decide whether and when Firebase becomes ready,
    // so they are configured ahead of the managers too.
    engine::services::FirebaseAppSettings firebase;
    firebase.dependencyStatus = setup.firebaseStatus;
    firebase.dependencyCheckSeconds = setup.firebaseSeconds;
    world->Service<engine::services::FirebaseApp>().Configure(firebase);
    engine::services::FacebookSettings facebook;
    facebook.appIds = setup.facebookIds;
    world->Service<engine::services::Facebook>().Configure(facebook);

    world->BuildBatch([&] {
      auto& root = world->CreateObject("Managers");
      registry = &root.AddComponent<TessalySDKSlim::Managers>();
      store = &world->CreateObject("Store", &root.node())
                   .AddComponent<TessalySDKSlim::StorageManagerBase>();
      if (setup.withGoogleAnalytics)
        world->CreateObject("GAv4").AddComponent<TessalySDKSlim::GoogleAnalyticsV4>();
      analytics = &world->CreateObject("Analytics", &root.node()).AddComponent<ProbedAnalytics>();
      // Set inside the batch, before the registry's Reset, so the manager does not start with
      // another choice of services.
      analytics->AnalyticsServices = setup.services;
      if (setup.configure) setup.configure(*analytics);
      if (setup.withRemote)
        remote = &world->CreateObject("Remote", &root.node())
                      .AddComponent<TessalySDKSlim::RemoteSettingsManager>();
      game = &world->CreateObject("Game", &root.node()).AddComponent<TestGame>();
    });
    registry->Reset();
  }

  /// Steps until the services that were asked for are ready and the remote values were
  /// announced (the shipped document is fetched), then forgets everything recorded so far.
  void LaunchReady(const LaunchSetup& setup = {}) {
    Launch(setup);
    StepUntil([&] {
      // Firebase is not waited for when it was not asked for or when its status is not Available,
      // because the flag would then stay false until the timeout.
      bool firebase = !TessalySDKSlim::HasFlag(setup.services, eAnalyticsServices::Firebase) ||
                      setup.firebaseStatus != engine::services::DependencyStatus::Available ||
                      analytics->firebaseReady();
      bool facebook = !TessalySDKSlim::HasFlag(setup.services, eAnalyticsServices::Facebook) ||
                      analytics->facebookReady();
      // An announcement is expected just when there is a remote manager and Firebase is ready;
      // otherwise there is nothing to wait for.
      bool announced = !remote || !analytics->firebaseReady() || remote->IsFirebaseRemoteCalled();
      return firebase && facebook && announced;
    });
    // Without this mark the calls made during start-up would show up in the test's first Since().
    Mark();
  }

  // Runs frames until the condition holds. The condition is tested before the first step, so one
  // that is already true costs no frame. A timeout records a failure and returns false, but does
  // not end the test by itself.
  bool StepUntil(const std::function<bool()>& done) {
    // The limit is five seconds of real time, independent of the world's clock, so a condition
    // that never comes true cannot hang the run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "timed out";
        return false;
      }
      Step();
      // The pause gives other threads a chance to run between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  engine::services::AnalyticsRecorder& recorder() {
    return world->Service<engine::services::AnalyticsRecorder>();
  }

  /// Every call the service recorded, in order.
  std::vector<Json> All(AnalyticsService service) {
    // Buffered records must reach the file before it is read, or the latest calls would be
    // missing.
    recorder().Flush();
    std::vector<Json> out;
    std::ifstream in(recorder().FilePath(service));
    std::string line;
    while (std::getline(in, line)) {
      // With exceptions off, a malformed line gives a discarded value; the check below then fails
      // with the line's text instead of ending the test with an exception.
      Json j = Json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << line;
      // Records without an "op" are left out here, and so they do not count in the marks either.
      if (j.contains("op")) out.push_back(std::move(j));
    }
    return out;
  }
  /// Remembers how much each service recorded, so Since() shows only later calls.
  void Mark() {
    for (std::size_t i = 0; i < kServices.size(); ++i) marks[i] = All(kServices[i]).size();
  }
  // The mark is applied to the full list and the op filter afterwards, so the stored count stays
  // valid whichever op is asked for. An empty op returns all later calls, and before the first
  // Mark the start is 0.
  std::vector<Json> Since(AnalyticsService service, const std::string& op = {}) {
    std::vector<Json> all = All(service);
    std::size_t from = 0;
    for (std::size_t i = 0; i < kServices.size(); ++i)
      if (kServices[i] == service) from = marks[i];
    std::vector<Json> out;
    for (std::size_t i = from; i < all.size(); ++i)
      if (op.empty() || all[i]["op"] == op) out.push_back(all[i]);
    return out;
  }
  /// Nothing recorded by any service since Mark().
  bool NothingSince() {
    for (AnalyticsService s : kServices)
      if (!Since(s).empty()) return false;
    return true;
  }
  bool LogStartsWith(const std::string& prefix) const {
    for (const auto& t : logs->texts())
      if (t.rfind(prefix, 0) == 0) return true;
    return false;
  }

  // Filled in by Launch and owned by the world; they are null until then, and remote stays null
  // when a first launch leaves it out.
  TessalySDKSlim::Managers* registry = nullptr;
  TessalySDKSlim::StorageManagerBase* store = nullptr;
  ProbedAnalytics* analytics = nullptr;
  TessalySDKSlim::RemoteSettingsManager* remote = nullptr;
  TestGame* game = nullptr;
  std::array<std::size_t, kServices.size()> marks{};
};

}  // namespace analytics_fixture
