// The analytics fan-out on the real service clients: start-up and readiness, each service's form
// of an event and its gating, user properties, screens, critical events, pause and resume, and
// the remote configuration's version tag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "sdk/services/facebook.h"

namespace {

using namespace analytics_fixture;
using engine::LogLevel;
using engine::services::DependencyStatus;
using TessalySDKSlim::kv;
using ::testing::ElementsAre;

using AnalyticsDispatchTest = AnalyticsWorld;

// One call, four wire forms. Since() returns what a service received after the last mark, so a
// size of 1 also rules out a duplicate or a leftover from start-up.
TEST_F(AnalyticsDispatchTest, RateUsLaterReachesEachServiceInItsOwnForm) {
  LaunchReady();
  // The choice becomes the action of a "RateUs" event with label "None" and value 0, as the log
  // line shows.
  analytics->LogRateUsEvent("Later");
  EXPECT_TRUE(logs->Contains("Analytics.LogEvent: RateUs Later None 0 FirebaseParams: 0"));

  auto firebase = Since(AnalyticsService::Firebase);
  ASSERT_EQ(firebase.size(), 1u);
  // Without a parameter list, Firebase gets the action as parameter name and the label as its
  // value; the number 0 is not sent.
  EXPECT_EQ(firebase[0], Json::parse(R"({"op":"LogEvent","name":"RateUs",
                                         "parameterName":"Later","parameterValue":"None"})"));
  auto facebook = Since(AnalyticsService::Facebook);
  ASSERT_EQ(facebook.size(), 1u);
  // With the label "None", Facebook's entry is category to action, here "RateUs" to "Later",
  // instead of action to label.
  EXPECT_EQ(facebook[0], Json::parse(R"({"op":"LogAppEvent","name":"RateUs","valueToSum":null,
                                         "parameters":{"RateUs":"Later"}})"));
  auto google = Since(AnalyticsService::GoogleAnalytics);
  ASSERT_EQ(google.size(), 1u);
  // Google Analytics is the one service that takes all four fields unchanged.
  EXPECT_EQ(google[0], Json::parse(R"({"op":"LogEvent","category":"RateUs","action":"Later",
                                       "label":"None","value":0})"));
  auto design = Since(AnalyticsService::GameAnalytics);
  ASSERT_EQ(design.size(), 1u);
  // GameAnalytics gets the three texts joined with colons as one event name, and the value as a
  // floating-point number.
  EXPECT_EQ(design[0], Json::parse(R"({"op":"NewDesignEvent","eventName":"RateUs:Later:None",
                                       "value":0.0})"));
}

TEST_F(AnalyticsDispatchTest, ParametersAreConvertedPerServiceAndFacebookKeepsTheFirstValueOfAKey) {
  LaunchReady();
  // A record with a key but no value of any type; both Firebase and Facebook must leave it out.
  TessalySDKSlim::kv none;
  none.key = "Nothing";
  // "Buy" is also the action of the event below, so for Facebook this record collides with the
  // entry made from action and label.
  const std::vector<kv> params = {analytics->kv("Buy", "shadowed"), analytics->kv("Item", "sword"),
                                  analytics->kv("Count", 2),        analytics->kv("Price", 1.5f),
                                  analytics->kv("Gift", true),      none};
  analytics->LogEvent("Shop", "Buy", "Coins", 3, params);

  auto firebase = Since(AnalyticsService::Firebase);
  ASSERT_EQ(firebase.size(), 1u);
  EXPECT_EQ(firebase[0]["name"], "Shop");
  // Firebase gets a list, not a dictionary, so "Buy" survives here. Booleans travel as the text
  // "True", and the label and the value 3 are not included once parameters are given.
  EXPECT_EQ(firebase[0]["parameters"], Json::parse(R"([{"name":"Buy","value":"shadowed"},
      {"name":"Item","value":"sword"},{"name":"Count","value":2},{"name":"Price","value":1.5},
      {"name":"Gift","value":"True"}])"));
  auto facebook = Since(AnalyticsService::Facebook);
  ASSERT_EQ(facebook.size(), 1u);
  // The label is not "None", so the first entry is action -> label; "Buy" keeps it.
  EXPECT_EQ(facebook[0]["parameters"],
            Json::parse(R"({"Buy":"Coins","Item":"sword","Count":2,"Price":1.5,"Gift":"True"})"));
  auto design = Since(AnalyticsService::GameAnalytics);
  ASSERT_EQ(design.size(), 1u);
  // The design event carries none of the parameters, only the joined name and the value.
  EXPECT_EQ(design[0]["eventName"], "Shop:Buy:Coins");
  EXPECT_EQ(design[0]["value"], 3.0);

  // Only records without a value: Firebase gets an empty list, Facebook only its first entry.
  Mark();
  analytics->LogEvent("Shop", "Browse", "None", 0, std::vector<kv>{none});
  EXPECT_EQ(Since(AnalyticsService::Firebase)[0]["parameters"], Json::array());
  EXPECT_EQ(Since(AnalyticsService::Facebook)[0]["parameters"],
            Json::parse(R"({"Shop":"Browse"})"));
}

// The factories share one scratch record: each call clears it, fills in a value and hands back a
// copy. The test keeps earlier copies while making later ones, to show that neither affects the
// other.
TEST_F(AnalyticsDispatchTest, ParameterFactoriesGoThroughTheScratchRecord) {
  LaunchReady();
  kv a = analytics->kv("Level", 7);
  EXPECT_TRUE(a.IsLong);
  EXPECT_FALSE(a.IsString || a.IsDouble);
  EXPECT_EQ(a.valueLong, 7);
  // 0.25 has an exact binary form, so widening it from float to double leaves no rounding to allow
  // for.
  kv b = analytics->kv("Ratio", 0.25f);
  EXPECT_TRUE(b.IsDouble);
  EXPECT_FALSE(b.IsLong) << "the scratch record was cleared";
  EXPECT_DOUBLE_EQ(b.valueDouble, 0.25);
  // There is no boolean kind: the value is stored as text.
  EXPECT_EQ(analytics->kv("On", false).valueString, "False");
  kv c = analytics->kv("Name", "x");
  EXPECT_TRUE(c.IsString);
  // Clears the value and its type flags but keeps the key.
  c.ClearValues();
  EXPECT_EQ(c.key, "Name");
  EXPECT_FALSE(c.IsString || c.IsLong || c.IsDouble);
  EXPECT_EQ(c.valueString, "");
  EXPECT_EQ(a.key, "Level") << "copies are independent of the scratch record";
}

TEST_F(AnalyticsDispatchTest, ServicesThatAreOffOrNotReadyDropTheirShare) {
  // Every bit clear.
  {
    LaunchReady({.services = eAnalyticsServices::None});
    analytics->LogEvent("Shop", "Buy", "None", 0, {});
    EXPECT_TRUE(NothingSince());
  }
  // Firebase's dependencies missing: an error line, no Firebase share, no launch event.
  Relaunch();
  {
    LaunchReady({.firebaseStatus = DependencyStatus::UnavailableMissing});
    // The dependency check answers asynchronously, so its error line needs a step or two to
    // appear.
    Step(2);
    EXPECT_TRUE(logs->Contains(
        "Firebase-Init: Could not resolve all Firebase dependencies: UnavailableMissing"));
    // Start-up has already sent records to Facebook; the mark keeps them out of the counts below.
    Mark();
    analytics->LogEvent("Shop", "Buy", "None", 0, {});
    analytics->LogScreen("Menu");
    analytics->SetProperty("Mood", "happy");
    EXPECT_TRUE(Since(AnalyticsService::Firebase).empty());
    // Filtered by operation, because SetProperty also reaches Facebook, as a property update
    // rather than an event.
    EXPECT_EQ(Since(AnalyticsService::Facebook, "LogAppEvent").size(), 1u);
    // The launch event is sent with a delay, so its absence means something only after waiting.
    Advance(3.0);
    EXPECT_FALSE(LogStartsWith("Analytics.LogEvent: LogAppLaunchEvent"));
  }
  // No Google Analytics v4 component in the scene: the manager makes one on its own object,
  // so the service is served like the others instead of a null line at every event.
  Relaunch();
  {
    LaunchReady({.withGoogleAnalytics = false});
    ASSERT_NE(TessalySDKSlim::GoogleAnalyticsV4::instance(), nullptr);
    EXPECT_EQ(&TessalySDKSlim::GoogleAnalyticsV4::instance()->sceneObject(),
              &analytics->sceneObject());
    Mark();
    analytics->LogEvent("Shop", "Buy", "None", 0, {});
    EXPECT_FALSE(logs->Contains("Analytics:LogEvent, GoogleAnalyticsV4.instance is null"));
    EXPECT_EQ(Since(AnalyticsService::GoogleAnalytics).size(), 1u);
    EXPECT_EQ(Since(AnalyticsService::Firebase).size(), 1u);
    EXPECT_EQ(Since(AnalyticsService::GameAnalytics).size(), 1u);
  }
  // A switch cleared later silences its service from then on.
  Relaunch();
  {
    LaunchReady();
    // The bits are read at each event, so clearing one works without a new launch although
    // Facebook is already initialised.
    analytics->AnalyticsServices = eAnalyticsServices::ALL & ~eAnalyticsServices::Facebook;
    analytics->LogEvent("Shop", "Buy", "None", 0, {});
    EXPECT_TRUE(Since(AnalyticsService::Facebook).empty());
    EXPECT_EQ(Since(AnalyticsService::Firebase).size(), 1u);
  }
}

TEST_F(AnalyticsDispatchTest, InTheEditorOnlyTheLogLineAppears) {
  LaunchReady();
  // Switched on only after a complete launch: the services are ready, so it is the editor flag
  // that silences them. The log line is written regardless.
  world->app().isEditor = true;
  analytics->LogEvent("Shop", "Buy", "Coins", 1, std::vector<kv>{analytics->kv("Count", 1)});
  EXPECT_TRUE(logs->Contains("Analytics.LogEvent: Shop Buy Coins 1 FirebaseParams: 1"));
  EXPECT_TRUE(NothingSince());
}

TEST_F(AnalyticsDispatchTest, StartUpInitialisesEachSwitchedOnService) {
  // Launch stops before the asynchronous answers arrive, unlike LaunchReady, so the flags can be
  // seen both before and after.
  Launch({.facebookIds = {"fb1"}});
  EXPECT_TRUE(logs->Contains("FB INIT: False"));
  EXPECT_TRUE(analytics->gameAnalyticsReady()) << "synchronously";
  // Firebase and Facebook answer over the next frames; GameAnalytics is ready within the launch
  // itself.
  EXPECT_FALSE(analytics->firebaseReady());
  EXPECT_FALSE(analytics->facebookReady());
  // AppsFlyer has no id in this setup, so it is skipped and its flag stays false.
  EXPECT_TRUE(logs->Contains("AppsFlyer: id is Empty ()"));
  EXPECT_FALSE(analytics->appsFlyerReady());
  Step(2);
  EXPECT_TRUE(analytics->firebaseReady());
  EXPECT_TRUE(analytics->facebookReady());
  EXPECT_TRUE(logs->Contains("Firebase-Init: Available"));
  EXPECT_TRUE(logs->Contains("Firebase-OnFirebaseInitialized()"));

  auto init = All(AnalyticsService::GameAnalytics);
  ASSERT_FALSE(init.empty());
  EXPECT_EQ(init[0]["op"], "Initialize");
  // The possible values of custom dimension 01 are declared at initialisation; the version tag set
  // once the remote values arrive has to be one of them.
  EXPECT_EQ(init[0]["customDimensions01"],
            Json::parse(R"(["ConfigVersion_0.1","ConfigVersion_0.2","ConfigVersion_0.3"])"));
  auto facebook = All(AnalyticsService::Facebook);
  ASSERT_GE(facebook.size(), 2u);
  // The order matters: activation is reported only after the library has been initialised.
  EXPECT_EQ(facebook[0]["op"], "Init");
  EXPECT_EQ(facebook[1]["op"], "ActivateApp");
  auto crash = All(AnalyticsService::Crashlytics);
  ASSERT_EQ(crash.size(), 1u);
  EXPECT_EQ(crash[0]["op"], "SetUserId");
  EXPECT_EQ(crash[0]["id"].get<std::string>().size(), 32u) << "the device id";
}

TEST_F(AnalyticsDispatchTest, FacebookInitialisedElsewhereStaysOffButResumeStillReportsActivation) {
  auto& facebook = world->Service<engine::services::Facebook>();
  // Something else initialises the library first. The manager then skips its own initialisation,
  // so its Facebook share stays off for events and properties.
  facebook.Init();
  Step();
  ASSERT_TRUE(facebook.IsInitialized());
  Launch();
  // The arrival of the remote configuration sends records of its own; waiting for it first keeps
  // them behind the mark.
  StepUntil([&] { return remote->IsFirebaseRemoteCalled(); });
  Mark();
  EXPECT_FALSE(LogStartsWith("FB INIT:"));
  analytics->LogEvent("Shop", "Buy", "None", 0, {});
  analytics->SetProperty("Mood", "happy");
  EXPECT_TRUE(Since(AnalyticsService::Facebook).empty());
  // Only the resume reports activation, and it does so although events to Facebook are held back:
  // the two do not share the same condition.
  world->SetApplicationPaused(true);
  world->SetApplicationPaused(false);
  EXPECT_EQ(Since(AnalyticsService::Facebook, "ActivateApp").size(), 1u);
}

TEST_F(AnalyticsDispatchTest, FacebookInitCalledWithTheLibraryReadyOnlyReportsActivation) {
  LaunchReady();
  Mark();
  int called = 0;
  // With the library already initialised, the call neither initialises it again nor runs the
  // callback. The two steps give a late callback the chance to show itself.
  analytics->FacebookInit([&] { ++called; });
  EXPECT_TRUE(logs->Contains("FB INIT: True"));
  Step(2);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(Since(AnalyticsService::Facebook, "ActivateApp").size(), 1u);
  EXPECT_TRUE(Since(AnalyticsService::Facebook, "Init").empty());
}

// Properties for Facebook are kept in a dictionary where the first value of a key stays. The
// second call finds "Mood" there and sends nothing, while Firebase gets both values.
TEST_F(AnalyticsDispatchTest, SetPropertyReachesFirebaseEveryTimeAndFacebookOnlyWithTheFirstValue) {
  LaunchReady();
  analytics->SetProperty("Mood", "happy");
  analytics->SetProperty("Mood", "sad");
  auto firebase = Since(AnalyticsService::Firebase, "SetUserProperty");
  ASSERT_EQ(firebase.size(), 2u);
  EXPECT_EQ(firebase[0]["value"], "happy");
  EXPECT_EQ(firebase[1]["value"], "sad");
  auto updates = Since(AnalyticsService::Facebook, "UpdateUserProperties");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["properties"]["Mood"], "happy");
  // This entry was not set by the test; it came with the remote configuration during the launch.
  EXPECT_EQ(updates[0]["properties"]["ConfigVersion"], "0.1") << "the whole dictionary goes";
  auto ids = Since(AnalyticsService::Facebook, "SetUserId");
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0]["id"].get<std::string>().size(), 32u);
}

TEST_F(AnalyticsDispatchTest, FacebookAppIdsAreJoinedUpToTwo) {
  struct Case {
    std::vector<std::string> ids;
    std::string joined;
  };
  // No id gives an empty text, one gives itself, and of three the first two are joined with a
  // space and "333" is dropped.
  const std::vector<Case> cases = {{{}, ""}, {{"111"}, "111"}, {{"111", "222", "333"}, "111 222"}};
  for (const Case& c : cases) {
    // The ids are given at launch, so each case needs a fresh one.
    Relaunch();
    Launch({.facebookIds = c.ids});
    EXPECT_EQ(analytics->GetFacebookAppIds(), c.joined);
  }
}

TEST_F(AnalyticsDispatchTest, ScreensAndCriticalEventsGoOnlyWhereTheyBelong) {
  LaunchReady();
  analytics->LogScreen("Menu");
  EXPECT_TRUE(logs->Contains("Analytics.LogEvent Screen: Menu"));
  EXPECT_EQ(Since(AnalyticsService::Firebase)[0],
            Json::parse(R"({"op":"SetCurrentScreen","screenName":"Menu","screenClass":"Custom"})"));

  // Critical: Firebase whenever it is ready, Google Analytics v4 whatever its bit.
  Mark();
  // With every bit clear, the ordinary screen report below is dropped, so the single Firebase
  // record that follows must be the critical event.
  analytics->AnalyticsServices = eAnalyticsServices::None;
  analytics->LogScreen("Shop");
  analytics->LogEventCritical("Crash", "Boot", 2);
  auto firebase = Since(AnalyticsService::Firebase);
  ASSERT_EQ(firebase.size(), 1u);
  // Firebase loses the value 2, which only the Google Analytics record below carries.
  EXPECT_EQ(firebase[0], Json::parse(R"({"op":"LogEvent","name":"Critical",
                                         "parameterName":"Crash","parameterValue":"Boot"})"));
  auto google = Since(AnalyticsService::GoogleAnalytics);
  ASSERT_EQ(google.size(), 1u);
  EXPECT_EQ(google[0], Json::parse(R"({"op":"LogEvent","category":"Critical","action":"Crash",
                                       "label":"Boot","value":2})"));
  EXPECT_TRUE(Since(AnalyticsService::Facebook).empty());
  EXPECT_TRUE(Since(AnalyticsService::GameAnalytics).empty());
}

// Each change sends Firebase a screen and then an event, both naming the new state as "True" or
// "False". Facebook hears of the resume only.
TEST_F(AnalyticsDispatchTest, PauseAndResumeReportTheScreenAndEventAndResumeActivatesFacebook) {
  LaunchReady();
  world->SetApplicationPaused(true);
  auto firebase = Since(AnalyticsService::Firebase);
  ASSERT_EQ(firebase.size(), 2u);
  EXPECT_EQ(firebase[0]["screenName"], "OnApplicationPause_True");
  EXPECT_EQ(firebase[1], Json::parse(R"({"op":"LogEvent","name":"OnApplicationPause",
                                         "parameterName":"True","parameterValue":"None"})"));
  EXPECT_TRUE(Since(AnalyticsService::Facebook, "ActivateApp").empty()) << "pausing never does";

  Mark();
  world->SetApplicationPaused(false);
  firebase = Since(AnalyticsService::Firebase);
  ASSERT_EQ(firebase.size(), 2u);
  EXPECT_EQ(firebase[0]["screenName"], "OnApplicationPause_False");
  EXPECT_EQ(firebase[1]["parameterName"], "False");
  EXPECT_EQ(Since(AnalyticsService::Facebook, "ActivateApp").size(), 1u);
}

TEST_F(AnalyticsDispatchTest, RemoteValuesTagEveryServiceWithTheConfigurationVersion) {
  Launch();
  // The tagging happens when the remote values arrive, not at launch, hence the wait; All() then
  // looks at everything since the start.
  StepUntil([&] { return remote->IsFirebaseRemoteCalled(); });
  auto property = All(AnalyticsService::Firebase);
  bool tagged = false;
  // Searched rather than indexed, because the test makes no claim about where the tag falls among
  // Firebase's other records.
  for (const auto& r : property)
    if (r["op"] == "SetUserProperty" && r["name"] == "ConfigVersion" && r["value"] == "0.1")
      tagged = true;
  EXPECT_TRUE(tagged);
  auto design = All(AnalyticsService::GameAnalytics);
  // At least three: the initialisation, then the dimension and the event checked below.
  ASSERT_GE(design.size(), 3u);
  // The dimension comes just before the event, so the version event is already sent with the tag
  // in force.
  EXPECT_EQ(design[design.size() - 2],
            Json::parse(R"({"op":"SetCustomDimension01","value":"ConfigVersion_0.1"})"));
  EXPECT_EQ(design.back(),
            Json::parse(R"({"op":"NewDesignEvent","eventName":"ConfigVersion_0.1"})"))
      << "without a value";
  auto facebook = All(AnalyticsService::Facebook);
  EXPECT_EQ(facebook.back(), Json::parse(R"({"op":"LogAppEvent","name":"ConfigVersion",
                                             "valueToSum":null,"parameters":{"Version":"0.1"}})"));

  // Whatever the outcome, the handler runs on each announcement.
  Mark();
  // False stands for an update that failed. The tag goes out again all the same, so the handler is
  // neither limited to success nor to the first announcement.
  TessalySDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Raise(false);
  EXPECT_EQ(Since(AnalyticsService::Facebook, "LogAppEvent").size(), 1u);
}

}  // namespace
