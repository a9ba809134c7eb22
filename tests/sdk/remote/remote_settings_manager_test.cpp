// The remote settings manager on the real remote-configuration client, fetching from an HTTP
// server on 127.0.0.1: the one announcement (or the time-out), every fetch outcome with its log
// lines, bad remote values, editor mode, and the fetched values across launches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/http.h"
#include "engine/platform/assets.h"
#include "engine/platform/prefs.h"
#include "sdk/services/remote_config.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/base/managers.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/storage_manager_base.h"
#include "support/harness.h"

namespace {

using namespace std::chrono_literals;
using engine::LogLevel;
using engine::services::RemoteConfig;
using TessalySDKSlim::AnalyticsManager;
using TessalySDKSlim::eAnalyticsServices;
using TessalySDKSlim::FirebaseBoolValue;
using TessalySDKSlim::FirebaseFloatValue;
using TessalySDKSlim::FirebaseIntValue;
using TessalySDKSlim::FirebaseStringValue;
using TessalySDKSlim::Managers;
using TessalySDKSlim::RemoteSettingsManager;
using TessalySDKSlim::StorageManagerBase;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Notes every announcement with the scaled time it came at.
class Announcements : public engine::Component {
 public:
  struct Seen {
    bool updated;
    double time;
  };
  void OnEnable() override {
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Subscribe(this, &Announcements::Heard);
  }
  void OnDisable() override {
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Unsubscribe(this, &Announcements::Heard);
  }
  void Heard(bool i_IsUpdated) {
    seen.push_back({i_IsUpdated, world().time().time});
    // What a subscriber reads at this moment.
    continueLimitSeen = world().prefs().GetInt("MaxContinueAmount", -1);
  }
  std::vector<Seen> seen;
  int continueLimitSeen = -1;
};

class RemoteSettingsTest : public support::TestWorld {
 protected:
  RemoteSettingsTest() {
    server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(docMutex);
      res.set_content(doc, "application/json");
    });
    server.Get("/status/500",
               [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++slowHeld;
      std::unique_lock lock(slowMutex);
      slowCv.wait_for(lock, 10s, [this] { return releaseSlow; });
      --slowHeld;
      std::lock_guard docLock(docMutex);
      res.set_content(doc, "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }

  ~RemoteSettingsTest() override {
    ReleaseSlow();
    logs.reset();
    world.reset();  // the client goes first, so no transfer outlives the server
    server.stop();
    listener.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  void Serve(std::string body) {
    std::lock_guard lock(docMutex);
    doc = std::move(body);
  }
  void ReleaseSlow() {
    {
      std::lock_guard lock(slowMutex);
      releaseSlow = true;
    }
    slowCv.notify_all();
  }

  /// The managers of one launch (registry, store, analytics with Firebase only, remote
  /// settings), fetching from `path`; `configure` runs before the creation hooks.
  void Launch(const std::string& path = "/config",
              const std::function<void(RemoteSettingsManager&)>& configure = {}) {
    RemoteSettingsManager::SetRemoteConfigUrl(Url(path));
    world->BuildBatch([&] {
      auto& root = world->CreateObject("Managers");
      registry = &root.AddComponent<Managers>();
      world->CreateObject("Store", &root.node()).AddComponent<StorageManagerBase>();
      auto& analytics =
          world->CreateObject("Analytics", &root.node()).AddComponent<AnalyticsManager>();
      analytics.AnalyticsServices = eAnalyticsServices::Firebase;
      remote = &world->CreateObject("Remote", &root.node()).AddComponent<RemoteSettingsManager>();
      if (configure) configure(*remote);
      heard = &world->CreateObject("Listener").AddComponent<Announcements>();
    });
    registry->Reset();
  }

  /// Steps frames until `done` holds (or 5 s of wall time passed).
  /// Simulated time runs much faster than real time here, so a request answered at once must
  /// land before the next frame however loaded the machine is: the frame waits (up to 2 s)
  /// for what is in flight, except the requests that the slow route holds on purpose.
  void AwaitAnswers() {
    engine::Http* http = world->FindService<engine::Http>();
    if (!http) return;
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (http->Pending() > world->mainThread()->Pending() + slowHeld.load() &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(100us);
  }
  bool StepUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      AwaitAnswers();
      Step();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  bool StepUntilAnnounced() {
    return StepUntil([this] { return !heard->seen.empty(); });
  }

  /// The fetch's lines, from "Fetching data..." on (the copy's line shortened to its head).
  std::vector<std::string> FetchLines() const {
    std::vector<std::string> out;
    for (const auto& l : logs->lines()) {
      if (l.text.rfind("Firebase-Fetch", 0) == 0 || l.text == "Success" || l.text == "Failure" ||
          l.text == "Pending") {
        std::string text = l.text.substr(0, l.text.find('\n'));
        if (text.rfind("Firebase-Fetch: Last fetch time ", 0) == 0) text = "<last fetch time>";
        if (text.rfind("Firebase-Fetch: Fetch throttled until ", 0) == 0)
          text = "<throttled until>";
        out.push_back((l.level == LogLevel::Error ? "E " : "I ") + text);
      }
    }
    return out;
  }
  std::string RefrectLine() const {
    for (const auto& t : logs->texts())
      if (t.rfind("Firebase-Fetch-Refrect: ", 0) == 0) return t;
    return {};
  }
  engine::PreferenceStore& prefs() { return world->prefs(); }
  RemoteConfig& service() { return world->Service<RemoteConfig>(); }

  httplib::Server server;
  std::thread listener;
  int port = 0;
  std::mutex docMutex;
  std::string doc = "{}";
  std::mutex slowMutex;
  std::condition_variable slowCv;
  bool releaseSlow = false;
  std::atomic<std::size_t> slowHeld{0};  // requests the slow route is holding

  Managers* registry = nullptr;
  RemoteSettingsManager* remote = nullptr;
  Announcements* heard = nullptr;
};

TEST_F(RemoteSettingsTest, SuccessfulFetchCopiesTheValuesAndAnnouncesTrueOnce) {
  Serve(R"({"ConfigVersion":"0.2","MaxContinueAmount":3,"IsAdsEnabled":false,
            "IsRewardVideosEnabled":"no","RewardVideoCoolDown":30})");
  Launch();
  EXPECT_TRUE(logs->Contains("Firebase-Init: OnEnable"));
  ASSERT_TRUE(StepUntilAnnounced());

  ASSERT_EQ(heard->seen.size(), 1u);
  EXPECT_TRUE(heard->seen[0].updated);
  EXPECT_LT(heard->seen[0].time, 3.0);
  EXPECT_EQ(heard->continueLimitSeen, 3) << "the values are stored before the announcement";
  EXPECT_FALSE(remote->IsInvoking(RemoteSettingsManager::k_TimeoutCall));
  EXPECT_TRUE(remote->IsFirebaseRemoteCalled());
  EXPECT_THAT(FetchLines(),
              ElementsAre("I Firebase-Fetch: Fetching data...", "I Firebase-Fetch: Completed.",
                          "I Success", "I Firebase-Fetch: Success, Remote data loaded and ready.",
                          "I Firebase-Fetch-Refrect: ", "I <last fetch time>"));
  EXPECT_EQ(RefrectLine(),
            "Firebase-Fetch-Refrect: \nConfigVersion = 0.2\nMaxContinueAmount = 3\n"
            "ABTestVersion = \nIsAdsEnabled = False\nIsBannerEnabled = False\n"
            "IsInterstitialEnabled = False\nInterstitalSessionStartEnabled = False\n"
            "InterstitialLevelCompleteCounter = 0\nInterstitialLevelFailedCounter = 0\n"
            "InterstitialMinLevel = 0\nIsRewardVideosEnabled = False\nRewardVideoCoolDown = 30\n"
            "InterstitialCoolDown = 0\nIsTestSuiteEnabled = False\nIsRateUsEnabled = True");
  auto& values = remote->FirebaseRemoteConfig;
  EXPECT_EQ(values.ConfigVersion.Value(), "0.2");
  EXPECT_EQ(values.MaxContinueAmount.Value(), 3);
  EXPECT_FALSE(values.IsAdsEnabled.Value());
  EXPECT_FALSE(values.IsRewardVideosEnabled.Value());
  EXPECT_EQ(values.RewardVideoCoolDown.Value(), 30);

  Advance(4.0);
  EXPECT_EQ(heard->seen.size(), 1u) << "the cancelled time-out never runs";
}

TEST_F(RemoteSettingsTest, AGamesOwnValuesReadTheDocumentAndSurviveARestart) {
  // A game's own values, declared as the SDK declares its fifteen.
  const FirebaseIntValue tapGoal{"TapGoal", 10};
  const FirebaseBoolValue doubleTaps{"DoubleTaps", false};
  const FirebaseFloatValue speed{"Speed", 1.0f};
  const FirebaseStringValue theme{"Theme", "day"};
  world->prefs().SetInt("PlayerMoney", 250);  // the game's save, not the document's
  Serve(R"({"MaxContinueAmount":2,"TapGoal":5,"DoubleTaps":true,"Speed":"1.5",
            "Theme":"night","PlayerMoney":999999,"GameLaunchCount":0})");
  Launch();
  EXPECT_EQ(tapGoal.Value(), 10) << "the local default until a fetch";
  ASSERT_TRUE(StepUntilAnnounced());
  ASSERT_TRUE(heard->seen[0].updated);
  EXPECT_EQ(tapGoal.Value(), 5);
  EXPECT_TRUE(doubleTaps.Value());
  EXPECT_FLOAT_EQ(speed.Value(), 1.5f);
  EXPECT_EQ(theme.Value(), "night");
  EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 2);
  // Keys the store keeps for other values stay as they are.
  EXPECT_EQ(world->prefs().GetInt("PlayerMoney"), 250);
  EXPECT_EQ(world->prefs().GetInt("GameLaunchCount"), 1);
  EXPECT_TRUE(
      logs->Contains("Firebase-Fetch-Refrect: keys the store keeps for other values "
                     "were not copied: GameLaunchCount, PlayerMoney"));

  // Offline next launch: the values fetched before still apply, like the SDK's.
  Relaunch();
  Launch("/status/500");
  ASSERT_TRUE(StepUntilAnnounced());
  EXPECT_FALSE(heard->seen[0].updated);
  EXPECT_EQ(tapGoal.Value(), 5);
  EXPECT_EQ(theme.Value(), "night");

  // A document value that is not of the value's type reads as its default; a new build's
  // flush erases the game's values with the SDK's.
  world->prefs().SetString("TapGoal", "many");
  EXPECT_EQ(tapGoal.Value(), 10);
  world->prefs().SetString("FlushDeviceConfig", "0");
  remote->FirebaseRemoteConfig.SetDefaults();
  EXPECT_FALSE(world->prefs().HasKey("TapGoal"));
  EXPECT_FALSE(world->prefs().HasKey("Theme"));
  EXPECT_EQ(world->prefs().GetInt("PlayerMoney"), 250);
}

TEST_F(RemoteSettingsTest, FailedFetchAnnouncesFalseAtOnceAndKeepsTheStoredValues) {
  prefs().SetString("FlushDeviceConfig", "1");
  prefs().SetInt("MaxContinueAmount", 2);
  Launch("/status/500");
  ASSERT_TRUE(StepUntilAnnounced());
  ASSERT_EQ(heard->seen.size(), 1u);
  EXPECT_FALSE(heard->seen[0].updated);
  EXPECT_LT(heard->seen[0].time, 1.0) << "not after the time-out";
  EXPECT_THAT(FetchLines(),
              ElementsAre("I Firebase-Fetch: Fetching data...", "E Firebase-Fetch: Faild.",
                          "I Failure", "E Firebase-Fetch: Fetch failed for unknown reason"));
  EXPECT_EQ(prefs().GetInt("MaxContinueAmount"), 2);
  Advance(4.0);
  EXPECT_EQ(heard->seen.size(), 1u);
}

TEST_F(RemoteSettingsTest, ThrottledFetchStillCopiesWhatTheServiceHoldsAndAnnouncesFalse) {
  prefs().SetString("FlushDeviceConfig", "1");
  prefs().SetInt("MaxContinueAmount", 2);  // registered as the service's default
  prefs().SetString("ABTestVersion", "B");
  auto settings = service().settings();
  settings.throttleLimit = 0;
  service().Configure(settings);
  Launch();
  ASSERT_TRUE(StepUntilAnnounced());
  ASSERT_EQ(heard->seen.size(), 1u);
  EXPECT_FALSE(heard->seen[0].updated);
  EXPECT_LT(heard->seen[0].time, 1.0);
  EXPECT_THAT(FetchLines(),
              ElementsAre("I Firebase-Fetch: Fetching data...", "E Firebase-Fetch: Faild.",
                          "I Failure", "I Firebase-Fetch-Refrect: ", "E <throttled until>"));
  EXPECT_EQ(prefs().GetInt("MaxContinueAmount"), 2);
  EXPECT_EQ(prefs().GetString("ABTestVersion"), "B");
  EXPECT_EQ(prefs().GetString("ConfigVersion"), "0.1") << "the default was copied";
}

TEST_F(RemoteSettingsTest, CompletionThatFindsALaterFetchStillPendingAnnouncesFalse) {
  auto settings = service().settings();
  settings.throttleLimit = 0;
  service().Configure(settings);
  Launch();
  // The manager's fetch is throttled; its completion comes a frame later. Meanwhile another
  // fetch goes out and is still under way when that completion runs.
  ASSERT_TRUE(StepUntil([this] { return logs->Contains("Firebase-Fetch: Fetching data..."); }));
  settings.throttleLimit = 5;
  settings.url = Url("/slow");
  service().Configure(settings);
  service().FetchAsync(0s);
  ASSERT_TRUE(StepUntilAnnounced());
  EXPECT_FALSE(heard->seen[0].updated);
  EXPECT_THAT(FetchLines(),
              ElementsAre("I Firebase-Fetch: Fetching data...", "E Firebase-Fetch: Faild.",
                          "I Pending", "E Firebase-Fetch: Latest Fetch call still pending."));
}

TEST_F(RemoteSettingsTest, FetchThatOutlastsTheTimeOutAnnouncesFalseAndItsLateEndAnnouncesNothing) {
  Serve(R"({"MaxContinueAmount":4})");
  Launch("/slow");
  Advance(2.9);
  EXPECT_TRUE(heard->seen.empty());
  Advance(0.2);
  ASSERT_EQ(heard->seen.size(), 1u);
  EXPECT_FALSE(heard->seen[0].updated);
  EXPECT_NEAR(heard->seen[0].time, 3.0, 0.05) << "three seconds after the services were ready";
  EXPECT_EQ(heard->continueLimitSeen, -1) << "nothing stored yet";

  ReleaseSlow();
  ASSERT_TRUE(StepUntil([this] { return logs->Contains("Firebase-Fetch: Completed."); }));
  Step(3);
  EXPECT_EQ(heard->seen.size(), 1u) << "the late completion announces nothing";
  EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 4) << "but its values apply";
}

TEST_F(RemoteSettingsTest, EditorWithIgnoreSwitchRegistersDefaultsFetchesNothingAndTimesOut) {
  world->app().isEditor = true;
  Launch("/config", [](RemoteSettingsManager& m) { m.IgnoreRemoteConfigInEditor = true; });
  Advance(2.9);
  EXPECT_TRUE(logs->Contains("FirebaseRemoteConfig: Calling SetDefaults"));
  EXPECT_TRUE(heard->seen.empty());
  Advance(0.2);
  ASSERT_EQ(heard->seen.size(), 1u);
  EXPECT_FALSE(heard->seen[0].updated);
  EXPECT_FALSE(logs->Contains("Firebase-Fetch: Fetching data..."));
  EXPECT_EQ(service().GetValue("MaxContinueAmount").StringValue(), "1");
}

TEST_F(RemoteSettingsTest, TimeOutFollowsTheConfiguredSecondsAndTheSwitchOnlyMattersInTheEditor) {
  Serve(R"({"ConfigVersion":"0.7"})");
  // Outside the editor the switch changes nothing.
  Launch("/config", [](RemoteSettingsManager& m) {
    m.IgnoreRemoteConfigInEditor = true;
    m.FirebaseRemoteConfigTimeout = 1.0f;
  });
  ASSERT_TRUE(StepUntilAnnounced());
  EXPECT_TRUE(heard->seen[0].updated);

  Relaunch();
  Launch("/slow", [](RemoteSettingsManager& m) { m.FirebaseRemoteConfigTimeout = 1.0f; });
  Advance(0.9);
  EXPECT_TRUE(heard->seen.empty());
  Advance(0.2);
  ASSERT_EQ(heard->seen.size(), 1u);
  EXPECT_FALSE(heard->seen[0].updated);
}

TEST_F(RemoteSettingsTest, BadRemoteIntegerKeepsItsValueAndBadBooleanStopsTheCopyThere) {
  prefs().SetString("FlushDeviceConfig", "1");
  prefs().SetInt("MaxContinueAmount", 2);
  Serve(R"({"ConfigVersion":"0.3","MaxContinueAmount":"abc","ABTestVersion":"B",
            "IsAdsEnabled":"maybe","IsBannerEnabled":true,"RewardVideoCoolDown":9})");
  Launch();
  ASSERT_TRUE(StepUntilAnnounced());
  EXPECT_TRUE(heard->seen[0].updated) << "the fetch itself succeeded";

  auto& values = remote->FirebaseRemoteConfig;
  EXPECT_EQ(values.ConfigVersion.Value(), "0.3");
  EXPECT_EQ(values.MaxContinueAmount.Value(), 2);
  EXPECT_EQ(values.ABTestVersion.Value(), "B");
  EXPECT_TRUE(values.IsAdsEnabled.Value());
  EXPECT_FALSE(prefs().HasKey("IsAdsEnabled"));
  EXPECT_FALSE(values.IsBannerEnabled.Value()) << "later values keep what they had";
  EXPECT_EQ(values.RewardVideoCoolDown.Value(), 0);

  std::vector<std::string> errors;
  for (const auto& l : logs->lines())
    if (l.level == LogLevel::Error) errors.push_back(l.text);
  EXPECT_THAT(errors, ElementsAre("FirebaseRemoteConfigBase-RefrectPropertiesSafe(), Exception: "
                                  "ConfigValue 'maybe' is not a boolean value | Stack: "));
  EXPECT_EQ(RefrectLine(), "") << "the copy's line is not written";
}

// A remote boolean of any type but a boolean text stops the copy at that value with the one
// error line, whatever key it is; the fetch still counts as a success and the value keeps what
// was stored. The browser build runs this same code (its tests feed the page these documents).
TEST_F(RemoteSettingsTest, RemoteBooleanOfEveryWrongTypeStopsTheCopyWithOneLine) {
  struct Case {
    const char* key;
    const char* json;  // the member's value in the document
    const char* text;  // its text form, as the error names it
  };
  const Case cases[] = {
      {"IsAdsEnabled", R"("maybe")", "maybe"},
      {"IsBannerEnabled", "7", "7"},
      {"IsRateUsEnabled", "2", "2"},
      {"IsTestSuiteEnabled", "1.5", "1.5"},
      {"IsInterstitialEnabled", "[true]", "[true]"},
      {"IsRewardVideosEnabled", R"({"on":true})", R"({"on":true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new install for each: no stored values, no fetches counted against the throttle.
    logs.reset();
    world.reset();
    std::filesystem::remove_all(Options().persistentDataPath);
    Relaunch();
    prefs().SetString("FlushDeviceConfig", "1");
    prefs().SetInt(c.key, 1);
    Serve(std::string(R"({"ConfigVersion":"0.7",")") + c.key + "\":" + c.json + "}");
    Launch();
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_TRUE(heard->seen[0].updated);
    EXPECT_EQ(remote->FirebaseRemoteConfig.ConfigVersion.Value(), "0.7") << "copied before it";
    EXPECT_EQ(prefs().GetInt(c.key, -1), 1) << "the stored value stays";
    std::vector<std::string> errors;
    for (const auto& l : logs->lines())
      if (l.level == LogLevel::Error) errors.push_back(l.text);
    EXPECT_THAT(errors, ElementsAre(std::string("FirebaseRemoteConfigBase-RefrectPropertiesSafe()"
                                                ", Exception: ConfigValue '") +
                                    c.text + "' is not a boolean value | Stack: "));
  }
}

// Integers of the wrong type keep their stored values and texts take the member's JSON text,
// without an error; the copy runs to its end.
TEST_F(RemoteSettingsTest, RemoteIntegersAndTextsOfWrongTypesNeverStopTheCopy) {
  prefs().SetString("FlushDeviceConfig", "1");
  for (const char* key :
       {"MaxContinueAmount", "InterstitialMinLevel", "RewardVideoCoolDown", "InterstitialCoolDown",
        "InterstitialLevelCompleteCounter", "InterstitialLevelFailedCounter"})
    prefs().SetInt(key, 4);
  Serve(R"({"ConfigVersion":{"v":2},"ABTestVersion":[1],"MaxContinueAmount":"abc",
            "InterstitialMinLevel":1e12,"RewardVideoCoolDown":true,"InterstitialCoolDown":[3],
            "InterstitialLevelCompleteCounter":{"n":1},"InterstitialLevelFailedCounter":2.5,
            "IsRateUsEnabled":"no"})");
  Launch();
  ASSERT_TRUE(StepUntilAnnounced());
  EXPECT_TRUE(heard->seen[0].updated);
  auto& values = remote->FirebaseRemoteConfig;
  EXPECT_EQ(values.ConfigVersion.Value(), R"({"v":2})");
  EXPECT_EQ(values.ABTestVersion.Value(), "[1]");
  for (auto* v : {&values.MaxContinueAmount, &values.InterstitialMinLevel,
                  &values.RewardVideoCoolDown, &values.InterstitialCoolDown,
                  &values.InterstitialLevelCompleteCounter, &values.InterstitialLevelFailedCounter})
    EXPECT_EQ(v->Value(), 4) << v->Key;
  EXPECT_FALSE(values.IsRateUsEnabled.Value()) << "the copy reached the last value";
  for (const auto& l : logs->lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(RemoteSettingsTest, FetchedValuesSurviveARestartAndACorruptCache) {
  Serve(R"({"ConfigVersion":"0.4","MaxContinueAmount":3})");
  Launch();
  ASSERT_TRUE(StepUntilAnnounced());
  ASSERT_TRUE(heard->seen[0].updated);
  const auto statePath = service().statePath();

  // Offline next launch: the source fails, the values fetched before still apply and are the
  // service's defaults; the service also still holds the activated set.
  Relaunch();
  Launch("/status/500");
  EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 3);
  ASSERT_TRUE(StepUntilAnnounced());
  EXPECT_FALSE(heard->seen[0].updated);
  EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 3);
  EXPECT_EQ(remote->FirebaseRemoteConfig.ConfigVersion.Value(), "0.4");
  EXPECT_FALSE(logs->Contains("FirebaseRemoteConfig: Flushing DeviceConfig with version: 1"));
  EXPECT_EQ(service().GetValue("MaxContinueAmount").StringValue(), "3");

  // A damaged cache loses the service's copy, not the values: the store keeps them, and they
  // are what the service gets as defaults and what a throttled fetch copies back.
  logs.reset();
  world.reset();
  { std::ofstream(statePath, std::ios::trunc) << "{ not json"; }
  world = std::make_unique<engine::World>(Options());
  logs = std::make_unique<support::LogCapture>(world->log());
  auto settings = service().settings();
  settings.throttleLimit = 0;
  service().Configure(settings);
  Launch();
  ASSERT_TRUE(StepUntilAnnounced());
  bool cacheReported = false;
  for (const auto& t : logs->texts())
    if (t.rfind("RemoteConfig: ignoring the unreadable cache", 0) == 0) cacheReported = true;
  EXPECT_TRUE(cacheReported);
  EXPECT_FALSE(heard->seen[0].updated);
  EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 3);
  EXPECT_EQ(remote->FirebaseRemoteConfig.ConfigVersion.Value(), "0.4");
}

TEST_F(RemoteSettingsTest, SourceAddressComesFromTheOverrideElseTheSettingsElseTheShippedFile) {
  RemoteSettingsManager::SetRemoteConfigUrl("");
  EXPECT_EQ(RemoteSettingsManager::RemoteConfigUrl(), "") << "the shipped document";
  world->assets().SetOverrides(
      {{"GameSettings", {{"RemoteSettings", {{"RemoteConfigUrl", Url("/config")}}}}}});
  EXPECT_EQ(RemoteSettingsManager::RemoteConfigUrl(), Url("/config"));
  RemoteSettingsManager::SetRemoteConfigUrl(Url("/status/500"));
  EXPECT_EQ(RemoteSettingsManager::RemoteConfigUrl(), Url("/status/500"));
  RemoteSettingsManager::SetRemoteConfigUrl("");
  EXPECT_EQ(RemoteSettingsManager::RemoteConfigUrl(), Url("/config"));

  // The settings' address is the one fetched.
  Serve(R"({"ConfigVersion":"from-settings"})");
  world->BuildBatch([&] {
    auto& root = world->CreateObject("Managers");
    root.AddComponent<Managers>();
    world->CreateObject("Analytics", &root.node())
        .AddComponent<AnalyticsManager>()
        .AnalyticsServices = eAnalyticsServices::Firebase;
    remote = &world->CreateObject("Remote", &root.node()).AddComponent<RemoteSettingsManager>();
    heard = &world->CreateObject("Listener").AddComponent<Announcements>();
  });
  ASSERT_TRUE(StepUntilAnnounced());
  EXPECT_EQ(remote->FirebaseRemoteConfig.ConfigVersion.Value(), "from-settings");
}

TEST_F(RemoteSettingsTest, ServicesReadyBeforeTheManagerListensMeansNoFetchAndNoAnnouncement) {
  AnalyticsManager::OnFirebaseInitializedEvent->Raise();  // nobody listens yet
  auto& object = world->CreateObject("Remote");
  remote = &object.AddComponent<RemoteSettingsManager>();
  heard = &world->CreateObject("Listener").AddComponent<Announcements>();
  Advance(4.0);
  EXPECT_TRUE(heard->seen.empty());
  EXPECT_FALSE(logs->Contains("Firebase-Fetch: Fetching data..."));

  // A disabled manager stops listening.
  remote->SetEnabled(false);
  AnalyticsManager::OnFirebaseInitializedEvent->Raise();
  EXPECT_FALSE(logs->Contains("Firebase-Init: OnFirebaseInitialized"));
}

TEST_F(RemoteSettingsTest, MaintenanceActionsSetTheFetchModeAndClearTheStore) {
  auto& object = world->CreateObject("Remote");
  remote = &object.AddComponent<RemoteSettingsManager>();
  remote->SetTestMode();
  EXPECT_EQ(remote->FirebaseRemoteConfig.FetchTimeSpanHours, 0);
  remote->SetProductionMode();
  EXPECT_EQ(remote->FirebaseRemoteConfig.FetchTimeSpanHours, 6);
  prefs().SetInt("MaxContinueAmount", 3);
  prefs().SetString("DateInstalled", "2024-01-01 10:00:00");
  remote->ClearPreferences();
  EXPECT_TRUE(prefs().All().empty());
}

}  // namespace
