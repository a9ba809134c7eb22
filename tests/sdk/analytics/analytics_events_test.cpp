// The analytics vocabulary: the launch event and its timing, the level events with their labels
// and parameters, the ad and AppsFlyer events, and the smaller events of the other parts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "analytics_fixture.h"

namespace {

using namespace analytics_fixture;
using TessalySDKSlim::kv;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

using AnalyticsEventsTest = AnalyticsWorld;

// A Firebase event's parameters as (name, value) pairs.
std::vector<std::pair<std::string, Json>> Params(const Json& record) {
  // The recorded parameters are iterated in file order, so the pairs keep that order and
  // ElementsAre checks the sequence as well as the contents.
  std::vector<std::pair<std::string, Json>> out;
  for (const auto& p : record["parameters"]) out.emplace_back(p["name"], p["value"]);
  return out;
}

// The Google Analytics v4 share of an event as "category|action|label|value".
std::string Gav4(const Json& r) {
  // A const Json is read with operator[], which requires the key to exist, so this suits event
  // records that carry all four fields. A SetUserProperty record has just a name and a value,
  // which is why tests that expect both kinds filter by "LogEvent" first. The value is read as a
  // whole number.
  return r["category"].get<std::string>() + "|" + r["action"].get<std::string>() + "|" +
         r["label"].get<std::string>() + "|" + std::to_string(r["value"].get<long long>());
}

// Counts captured lines that begin with the prefix; rfind with position 0 looks for a match at the
// start of the text and nowhere else. The separate "Analytics: LogAppLaunchEvent, ..." line has
// another beginning and is not counted.
int LaunchLines(const support::LogCapture& logs) {
  int n = 0;
  for (const auto& t : logs.texts())
    if (t.rfind("Analytics.LogEvent: LogAppLaunchEvent ", 0) == 0) ++n;
  return n;
}

// The launch event waits two seconds, counted from Firebase being ready if that service was asked
// for and from start-up if it was not.
TEST_F(AnalyticsEventsTest, LaunchEventComesTwoSecondsAfterFirebaseIsReadyOrAfterStartUp) {
  struct Case {
    eAnalyticsServices services;
    double firebaseSeconds;
    double expectedAt;
  };
  // With Firebase ready at 5.0 the event is due at 5.0 + 2.0 = 7.0. With the Firebase bit removed
  // the same five-second delay has no effect, and the event is due at 2.0.
  const std::vector<Case> cases = {
      {eAnalyticsServices::ALL, 5.0, 7.0},
      {eAnalyticsServices::ALL & ~eAnalyticsServices::Firebase, 5.0, 2.0},
  };
  for (const Case& c : cases) {
    Relaunch();
    Launch({.services = c.services, .firebaseSeconds = c.firebaseSeconds});
    // The moment is bracketed by 0.1 s on both sides: for 7.0 the log is read at 6.9, where the
    // line must be absent, and at 7.1, where it must be there.
    Advance(c.expectedAt - 0.1);
    EXPECT_EQ(LaunchLines(*logs), 0) << c.expectedAt;
    Advance(0.2);
    EXPECT_EQ(LaunchLines(*logs), 1) << c.expectedAt;
    // Five more seconds would show a repeating timer, so a count that is still 1 proves the event
    // fires a single time.
    Advance(5.0);
    EXPECT_EQ(LaunchLines(*logs), 1) << "once per start";
  }
}

// One launch is followed through four services, because each of them receives the same event in a
// shape of its own.
TEST_F(AnalyticsEventsTest, LaunchEventCarriesTheDetailsSixParametersAndTheUserProperties) {
  LaunchReady({.appsFlyerId = "devkey-1234567890ABCD"});
  // LaunchReady has already taken its mark, and the event comes two seconds after readiness, so
  // 2.1 s puts it inside what Since() returns.
  Advance(2.1);
  const std::string installed = store->DateInstalled();
  // The text shows the high score level counted from one, so a stored 0 appears as 1. The three
  // spaces after "FbIds:" are what remains when both ids are empty: the separators around them
  // stay.
  const std::string details =
      "GameLaunch: 1 HighScoreLevel: 1 TotalAttempts: 0 "
      "TotalVideosWatched: 0 FbIds:   Installed: " +
      installed + " (Days: 0) Name: Test Game Config: 0.1";
  EXPECT_EQ(analytics->m_GameLaunchDetails(), details);
  EXPECT_TRUE(logs->Contains("Analytics: LogAppLaunchEvent, " + details));

  auto firebase = Since(AnalyticsService::Firebase, "LogEvent");
  ASSERT_EQ(firebase.size(), 1u);
  EXPECT_EQ(firebase[0]["name"], "LogAppLaunchEvent");
  // Here HighScoreLevel is the stored 0, unlike the 1 in the details text. The order of the six
  // parameters is part of the check.
  EXPECT_THAT(Params(firebase[0]),
              ElementsAre(Pair("GameLaunchCount", 1), Pair("HighScoreLevel", 0),
                          Pair("TotalAttempts", 0), Pair("TotalVideosWatched", 0),
                          Pair("DateInstalled", installed), Pair("FacebookAppIds", "")));
  auto google = Since(AnalyticsService::GoogleAnalytics, "LogEvent");
  ASSERT_EQ(google.size(), 1u);
  // Google Analytics has no parameter list in this event, so the whole details text travels as the
  // action, with "None" as label and 0 as value.
  EXPECT_EQ(Gav4(google[0]), "LogAppLaunchEvent|" + details + "|None|0");
  // Google Analytics v4 gets the user properties as Firebase does.
  auto googleProperties = Since(AnalyticsService::GoogleAnalytics, "SetUserProperty");
  ASSERT_EQ(googleProperties.size(), 2u);
  EXPECT_EQ(googleProperties[0]["name"], "UDID");
  EXPECT_EQ(googleProperties[1],
            Json({{"op", "SetUserProperty"}, {"name", "DateInstalled"}, {"value", installed}}));
  // GameAnalytics gets the launch count as the last part of a colon-separated name, while the
  // numeric value stays 0.0.
  auto design = Since(AnalyticsService::GameAnalytics);
  ASSERT_EQ(design.size(), 1u);
  EXPECT_EQ(design[0], Json::parse(R"({"op":"NewDesignEvent",
      "eventName":"LogAppLaunchEvent:GameLaunchCount:1","value":0.0})"));
  // AppsFlyer values are strings, so the count is "1" here and the number 1 for Firebase.
  auto appsFlyer = Since(AnalyticsService::AppsFlyer);
  ASSERT_EQ(appsFlyer.size(), 1u);
  EXPECT_EQ(appsFlyer[0], Json::parse(R"({"op":"TrackEvent","name":"app_launch",
                                          "values":{"GameLaunchCount":"1"}})"));
  auto properties = Since(AnalyticsService::Firebase, "SetUserProperty");
  ASSERT_EQ(properties.size(), 2u);
  EXPECT_EQ(properties[0]["name"], "UDID");
  // Just the length of the id is fixed; its content is not compared.
  EXPECT_EQ(properties[0]["value"].get<std::string>().size(), 32u);
  EXPECT_EQ(properties[1],
            Json({{"op", "SetUserProperty"}, {"name", "DateInstalled"}, {"value", installed}}));
}

// Two switches are tried in three combinations. They control what is sent as an event, while the
// user properties and the details log line come out in all three.
TEST_F(AnalyticsEventsTest, LaunchSwitchesSilenceTheEventButNeverTheUserProperties) {
  struct Case {
    bool send;
    bool sendAppsFlyer;
    std::size_t events;
    std::size_t appLaunch;
  };
  // The first row shows how the switches depend on each other: with the general switch off,
  // AppsFlyer gets nothing even though its own switch is on. The second row turns off AppsFlyer
  // alone, so Firebase still records one event.
  const std::vector<Case> cases = {{false, true, 0, 0}, {true, false, 1, 0}, {false, false, 0, 0}};
  for (const Case& c : cases) {
    Relaunch();
    // The configure callback runs while the scene is being built, before the registry is reset, so
    // the switches are set before the launch event can come due.
    LaunchReady({.appsFlyerId = "devkey-1234567890ABCD", .configure = [&](AnalyticsManager& a) {
                   a.SendGameLaunchEvent = c.send;
                   a.SendGameLaunchEventAppsFlyer = c.sendAppsFlyer;
                 }});
    Advance(2.1);
    EXPECT_EQ(Since(AnalyticsService::Firebase, "LogEvent").size(), c.events);
    EXPECT_EQ(Since(AnalyticsService::AppsFlyer, "TrackEvent").size(), c.appLaunch);
    EXPECT_EQ(Since(AnalyticsService::Firebase, "SetUserProperty").size(), 2u);
    // The details line is written to the log even when no service is sent the event.
    EXPECT_TRUE(
        logs->Contains("Analytics: LogAppLaunchEvent, " + analytics->m_GameLaunchDetails()));
  }
}

// Three ids are configured and "333" must not appear: the text goes straight from the second id to
// "Installed:". The details can be read right after Launch, without waiting for a service.
TEST_F(AnalyticsEventsTest, LaunchDetailsShowTheFirstTwoFacebookIds) {
  Launch({.facebookIds = {"111", "222", "333"}});
  EXPECT_THAT(analytics->m_GameLaunchDetails(), HasSubstr(" FbIds: 111 222 Installed: "));
}

// The stored level stays 0 in both cases, and the flag decides whether one is added before it is
// reported.
TEST_F(AnalyticsEventsTest, LevelStartedReportsTheLevelOneBasedUnlessSwitchedOff) {
  struct Case {
    bool zeroBased;
    std::string label;
    int level;
  };
  // A zero-based level 0 is reported as 1; with the flag off it goes out unchanged as 0. The label
  // is text for Google Analytics and GameAnalytics, the level a number for Firebase.
  for (const Case& c : std::vector<Case>{{true, "1", 1}, {false, "0", 0}}) {
    Relaunch();
    LaunchReady(
        {.configure = [&](AnalyticsManager& a) { a.IsCurrentLevelZeroBased = c.zeroBased; }});
    // Setting the score also lifts the high score, which is why both Firebase parameters are 12
    // below.
    store->SetCurrentScore(12);
    game->LevelStarted();
    auto google = Since(AnalyticsService::GoogleAnalytics);
    ASSERT_EQ(google.size(), 1u);
    EXPECT_EQ(Gav4(google[0]), "LevelStarted|LevelId|" + c.label + "|0");
    auto firebase = Since(AnalyticsService::Firebase);
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_THAT(
        Params(firebase[0]),
        ElementsAre(Pair("CurrentScore", 12), Pair("HighScore", 12), Pair("CurrentLevel", c.level),
                    Pair("HighScoreLevel", c.level), Pair("CurrentLevelAttempts", 0)));
    // The op filter keeps the check to progression calls, whatever else GameAnalytics recorded for
    // the same step.
    auto progression = Since(AnalyticsService::GameAnalytics, "NewProgressionEvent");
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["status"], "Start");
    EXPECT_EQ(progression[0]["progression01"], c.label);
  }
}

// Levels are reported with one added, and INT_MAX + 1 does not fit in an int, so the result has to
// stay at the bound instead of wrapping to a negative number.
TEST_F(AnalyticsEventsTest, TheLastLevelIsReportedAtTheInt32BoundNotBelowZero) {
  LaunchReady();
  store->SetCurrentLevel(INT_MAX);
  game->LevelCompleted();
  auto google = Since(AnalyticsService::GoogleAnalytics);
  ASSERT_EQ(google.size(), 1u);
  EXPECT_EQ(Gav4(google[0]), "LevelCompleted|LevelId|2147483647|0");
  EXPECT_THAT(Params(Since(AnalyticsService::Firebase)[0]),
              ::testing::Contains(Pair("CurrentLevel", INT_MAX)));
  auto progression = Since(AnalyticsService::GameAnalytics, "NewProgressionEvent");
  ASSERT_EQ(progression.size(), 1u);
  EXPECT_EQ(progression[0]["progression01"], "2147483647");
  // The high score level follows the same rule as the current one: stored as INT_MAX, it is
  // reported as INT_MAX.
  EXPECT_EQ(analytics->HighScoreLevel(), INT_MAX);
}

// The same level is first completed and then lost, to compare the two reports and show which
// counters the failure adds.
TEST_F(AnalyticsEventsTest, CompletedAndFailedLevelsReportTheirLevelAndCounters) {
  LaunchReady();
  // A stored 5 is reported as 6. It also raises the high score level, so both parameters read 6.
  store->SetCurrentLevel(5);
  game->LevelCompleted();
  auto google = Since(AnalyticsService::GoogleAnalytics);
  ASSERT_EQ(google.size(), 1u);
  EXPECT_EQ(Gav4(google[0]), "LevelCompleted|LevelId|6|0");
  EXPECT_THAT(Params(Since(AnalyticsService::Firebase)[0]),
              ElementsAre(Pair("CurrentScore", 0), Pair("HighScore", 0), Pair("CurrentLevel", 6),
                          Pair("HighScoreLevel", 6), Pair("CurrentLevelAttempts", 0)));
  auto progression = Since(AnalyticsService::GameAnalytics, "NewProgressionEvent");
  ASSERT_EQ(progression.size(), 1u);
  EXPECT_EQ(progression[0]["status"], "Complete");
  EXPECT_EQ(progression[0]["progression01"], "6");

  // Forgets the completion's calls; without this the size checks below would find two events and
  // index 0 would still be LevelCompleted.
  Mark();
  game->GameOver(true);  // lost without continue: the counters already include this loss
  google = Since(AnalyticsService::GoogleAnalytics);
  ASSERT_EQ(google.size(), 1u);
  EXPECT_EQ(Gav4(google[0]), "LevelFailed|LevelId|6|0");
  // One loss moves the session, total and level attempt counters from 0 to 1, and the failure
  // event carries the two extra attempt parameters that the completion event lacks.
  EXPECT_THAT(Params(Since(AnalyticsService::Firebase)[0]),
              ElementsAre(Pair("CurrentScore", 0), Pair("HighScore", 0), Pair("CurrentLevel", 6),
                          Pair("HighScoreLevel", 6), Pair("GameOverSessionAttempts", 1),
                          Pair("TotalAttempts", 1), Pair("CurrentLevelAttempts", 1)));
  EXPECT_EQ(Since(AnalyticsService::GameAnalytics, "NewProgressionEvent")[0]["status"], "Fail");
}

// Follows a level through a first loss, a continue and a second loss, with a limit of one
// continue.
TEST_F(AnalyticsEventsTest, ContinuedLevelCountsTheContinueAndALaterLossIsReported) {
  LaunchReady();
  // The rest depends on this limit: with 0 the first GameOver(false) would end the level and
  // report a failure at once.
  ASSERT_EQ(game->MaxContinueAmount, 1) << "refreshed by the remote announcement";
  game->LevelStarted();
  Mark();
  game->GameOver(false);  // a continue is still possible: nothing reported
  EXPECT_TRUE(NothingSince());
  game->LevelContinue();
  auto firebase = Since(AnalyticsService::Firebase);
  ASSERT_EQ(firebase.size(), 1u);
  EXPECT_EQ(firebase[0]["name"], "LevelContinued");
  // The continue is counted before the event is built, so the amount already reads 1 of 1.
  EXPECT_THAT(Params(firebase[0]),
              ElementsAre(Pair("CurrentScore", 0), Pair("HighScore", 0), Pair("CurrentLevel", 1),
                          Pair("HighScoreLevel", 1), Pair("MaxContinueAmount", 1),
                          Pair("CurrContinueAmount", 1)));
  EXPECT_EQ(Gav4(Since(AnalyticsService::GoogleAnalytics)[0]), "LevelContinued|LevelId|1|0");
  // GameAnalytics has no progression call for a continue, so the attempt stays open there until it
  // is completed or failed.
  EXPECT_TRUE(Since(AnalyticsService::GameAnalytics, "NewProgressionEvent").empty());

  Mark();
  // The same call as before now ends the level, since the single continue is used up (1 of 1), and
  // the failure is reported.
  game->GameOver(false);
  EXPECT_EQ(Since(AnalyticsService::Firebase)[0]["name"], "LevelFailed");
}

// With the GameAnalytics bit removed, design events stop but progression events are still
// recorded.
TEST_F(AnalyticsEventsTest, LevelLoadedReportsNothingAndProgressionIgnoresTheGameAnalyticsBit) {
  LaunchReady({.services = eAnalyticsServices::ALL & ~eAnalyticsServices::GameAnalytics});
  // ResetLevel also runs the level-loaded step, so an empty record here covers both the reset and
  // the load.
  game->ResetLevel();
  EXPECT_TRUE(NothingSince());
  game->LevelStarted();
  EXPECT_TRUE(Since(AnalyticsService::GameAnalytics, "NewDesignEvent").empty());
  EXPECT_EQ(Since(AnalyticsService::GameAnalytics, "NewProgressionEvent").size(), 1u);
}

// Calls the small event methods directly and compares their Google Analytics form in one ordered
// list.
TEST_F(AnalyticsEventsTest, SmallerEventsUseTheirFixedNames) {
  LaunchReady();
  // The bool form turns its argument into "True" or "False"; the string form passes its text
  // through unchanged.
  analytics->LogRateUsEvent(true);
  analytics->LogRateUsEvent(false);
  analytics->LogRateUsEvent("Yes");
  analytics->LogOpenUrlEvent();
  analytics->LogOpenFromNotification("daily");
  store->SetCurrentLevel(2);
  // The level label comes from the store, not from the argument: a stored 2 becomes LevelId 3. The
  // passed pair reaches Firebase as its whole parameter list.
  analytics->LogLevelProgress(std::vector<kv>{analytics->kv("Stage", 2)});
  std::vector<std::string> seen;
  for (const auto& r : Since(AnalyticsService::GoogleAnalytics)) seen.push_back(Gav4(r));
  EXPECT_THAT(seen,
              ElementsAre("RateUs|True|None|0", "RateUs|False|None|0", "RateUs|Yes|None|0",
                          "OpenUrlAppPage|None|None|0", "LogOpenFromNotification|daily|None|0",
                          "LogLevelProgress|LevelId|3|0"));
  EXPECT_THAT(Params(Since(AnalyticsService::Firebase).back()), ElementsAre(Pair("Stage", 2)));
}

// Checks the start-up calls first, then how one banner and one rewarded video are spread over
// three services.
TEST_F(AnalyticsEventsTest, AppsFlyerStartsWithAMaskedKeyAndReceivesTheAdEvents) {
  const std::string key = "devkey-1234567890ABCD";
  Launch({.appsFlyerId = key});
  EXPECT_TRUE(logs->Contains(
      "AppsFlyer: Setting id to ****ABCD AppleId: 1234567 AndroidId: com.tessaly.revolverduel"));
  // No captured line may contain the whole key; the log line and the recorded calls show its last
  // four characters behind asterisks.
  for (const auto& t : logs->texts()) EXPECT_EQ(t.find(key), std::string::npos) << t;
  EXPECT_TRUE(analytics->IsAppsFlyerEnabled());
  // All() is used because these calls belong to the launch itself and no mark has been taken yet.
  // Their order matters: key, app id and user id come before Init.
  auto start = All(AnalyticsService::AppsFlyer);
  ASSERT_EQ(start.size(), 4u);
  EXPECT_EQ(start[0], Json::parse(R"({"op":"SetDeveloperKey","key":"****ABCD"})"));
  EXPECT_EQ(start[1], Json::parse(R"({"op":"SetAppId","appId":"com.tessaly.revolverduel"})"));
  EXPECT_EQ(start[2]["op"], "SetCustomerUserId");
  EXPECT_EQ(start[3], Json::parse(R"({"op":"Init","key":"****ABCD",
                                      "callbackReceiver":"AppsFlyerTrackerCallbacks"})"));

  // The ad events need Firebase ready to be recorded there, and the mark afterwards drops the
  // start-up calls, so the lists below start at index 0.
  StepUntil([&] { return analytics->firebaseReady() && remote->IsFirebaseRemoteCalled(); });
  Mark();
  analytics->LogBannerShownSuccess("Home");
  analytics->LogRewardVideoShownSuccess("Shop");
  std::vector<std::string> google;
  for (const auto& r : Since(AnalyticsService::GoogleAnalytics)) google.push_back(Gav4(r));
  // The success text differs by ad kind: "true" for a banner and "True" for a rewarded video.
  // Firebase has the same difference, while AppsFlyer gets "true" for both.
  EXPECT_THAT(google, ElementsAre("ad_show|banner|true|0", "ad_show|rewardVideo|True|0"));
  auto firebase = Since(AnalyticsService::Firebase);
  ASSERT_EQ(firebase.size(), 2u);
  EXPECT_THAT(Params(firebase[0]),
              ElementsAre(Pair("Type", "banner"), Pair("Place", "Home"), Pair("Success", "true")));
  EXPECT_THAT(Params(firebase[1]),
              ElementsAre(Pair("Type", "reward"), Pair("Place", "Shop"), Pair("Success", "True")));
  auto tracked = Since(AnalyticsService::AppsFlyer);
  // Each ad makes two AppsFlyer events, one named after its kind and then the common ad_show, so
  // two ads give four.
  ASSERT_EQ(tracked.size(), 4u);
  EXPECT_EQ(tracked[0], Json::parse(R"({"op":"TrackEvent","name":"ad_banner",
      "values":{"Network":"ironSource","Place":"Home"}})"));
  EXPECT_EQ(tracked[1], Json::parse(R"({"op":"TrackEvent","name":"ad_show",
      "values":{"Network":"ironSource","Type":"banner","Place":"Home","Success":"true"}})"));
  EXPECT_EQ(tracked[2], Json::parse(R"({"op":"TrackEvent","name":"ad_reward",
      "values":{"Network":"ironSource","Place":"Shop"}})"));
  EXPECT_EQ(tracked[3], Json::parse(R"({"op":"TrackEvent","name":"ad_show",
      "values":{"Network":"ironSource","Type":"reward","Place":"Shop","Success":"true"}})"));
}

// An empty id leaves AppsFlyer disabled, and this must not affect the other services.
TEST_F(AnalyticsEventsTest, WithoutAnAppsFlyerIdItsEventsAreDropped) {
  LaunchReady();
  EXPECT_FALSE(analytics->IsAppsFlyerEnabled());
  analytics->LogAppsFlyerEvent("custom", {{"a", "b"}});
  analytics->LogBannerShownSuccess("Home");
  // All() reaches back to the launch, so this also proves that no key, app id or Init call was
  // made.
  EXPECT_TRUE(All(AnalyticsService::AppsFlyer).empty());
  EXPECT_EQ(Since(AnalyticsService::GoogleAnalytics).size(), 1u) << "the others still hear it";
}

}  // namespace
